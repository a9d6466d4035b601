/*
 * Writes small sample pictures into a pack inside a fresh temporary folder and opens it again. The
 * tests check that pixels come back in premultiplied ARGB and point into the file's mapping. They
 * also cover the file's modification time, refusal of a pack whose bytes were altered, and refusal
 * to write input the format cannot hold. Path() names a file that exists only after Write has
 * succeeded.
 */
#include "platform/PicturePack.h"
#include "TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {

// Pictures of the kinds the resource items hold: opaque, with a see-through
// edge, a grey mask, and widths that are no multiple of the row alignment.
std::vector<std::pair<QString, QImage>> SamplePictures()
{
    // The last pixel (6,4) gets its own colour so that picturesPointIntoTheMapping can read it
    // back.
    QImage opaque(7, 5, QImage::Format_RGB32);
    opaque.fill(QColor(200, 30, 40));
    opaque.setPixel(6, 4, qRgb(1, 2, 3));

    // The alpha 0 and alpha 128 pixels make premultiplication matter: the stored image equals the
    // ARGB32_Premultiplied conversion, not the original.
    QImage edged(3, 9, QImage::Format_ARGB32);
    edged.fill(qRgba(10, 120, 250, 255));
    edged.setPixel(0, 0, qRgba(255, 255, 255, 0));
    edged.setPixel(2, 8, qRgba(90, 60, 30, 128));

    QImage mask(5, 3, QImage::Format_Grayscale8);
    mask.fill(Qt::white);
    mask.setPixel(4, 2, qRgb(0, 0, 0));
    return {{QStringLiteral("card10H_80"), opaque},
            {QStringLiteral("cardBack_blue_60"), edged},
            {QStringLiteral("cardMask_110"), mask}};
}

// A byte-level change to a written pack: the header's fields lie at 0 (magic),
// 8 (version), 12 (byte order), 16 (count), 20 (entry size) and 24 (file size);
// entry i starts at 32 + 64 * i with its name (40 bytes), width (40), height
// (44), bytes per line (48), format (52) and offset (56).
using Damage = void (*)(QByteArray&);

void PutU32(QByteArray& bytes, int at, quint32 value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// The same for 64-bit fields. Here that is entry 0's offset at 32 + 56 = 88.
void PutU64(QByteArray& bytes, int at, quint64 value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

} // namespace

// Lets a plain function pointer serve as a QTest data column, so each row carries its own damage.
Q_DECLARE_METATYPE(Damage)

// The file of decoded pictures that start-up maps instead of decoding each
// picture file.
class PicturePackTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new empty folder, and the one before is removed when the old QTemporaryDir
    // is destroyed.
    void init() { mFolder = std::make_unique<QTemporaryDir>(); }

    void picturesComeBackAsWrittenInTheItemsFormat()
    {
        const auto pictures = SamplePictures();
        QVERIFY(PicturePack::Write(Path(), pictures));
        const std::unique_ptr<PicturePack> pack = PicturePack::Open(Path());
        QVERIFY(pack);
        // The cast makes both sides of QCOMPARE the same type.
        QCOMPARE(pack->Count(), qsizetype(pictures.size()));
        for (const auto& [name, picture] : pictures) {
            const QImage stored = pack->Picture(name);
            QCOMPARE(stored.format(), QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(stored, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
        // A name that was never written gives a null image rather than a failure.
        QVERIFY(pack->Picture(QStringLiteral("cardAC")).isNull());
    }

    // The pictures are the file's pages, not copies: asking twice gives the
    // same pixels, and they stay valid as long as the pack.
    void picturesPointIntoTheMapping()
    {
        QVERIFY(PicturePack::Write(Path(), SamplePictures()));
        const std::unique_ptr<PicturePack> pack = PicturePack::Open(Path());
        QVERIFY(pack);
        const QImage first = pack->Picture(QStringLiteral("card10H_80"));
        const QImage second = pack->Picture(QStringLiteral("card10H_80"));
        // Equal constBits means both images wrap the same memory and no copy was made.
        QCOMPARE(first.constBits(), second.constBits());
        // Rewriting the file on disk does not disturb a mapped pack.
        QVERIFY(PicturePack::Write(
            Path(), {{QStringLiteral("card10H_80"), QImage(2, 2, QImage::Format_RGB32)}}));
        // The rewritten file holds only a 2×2 picture, so reading (6,4) as (1,2,3) shows that
        // first still sees the old 7×5 pixels.
        QCOMPARE(first.pixel(6, 4), qRgb(1, 2, 3));
    }

    void modificationTimeIsTheFilesOwn()
    {
        QVERIFY(PicturePack::Write(Path(), SamplePictures()));
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 1700000000 s becomes 1.7e18 ns, which fits in qint64 (its limit is about 9.2e18).
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1700000000);
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();
        const std::unique_ptr<PicturePack> pack = PicturePack::Open(Path());
        QVERIFY(pack);
        QCOMPARE(pack->ModifiedNs(), qint64(1700000000) * 1000000000);
        QCOMPARE(PicturePack::FileModifiedNs(Path()), std::optional<qint64>(pack->ModifiedNs()));
        // A missing file gives nullopt, not zero.
        QCOMPARE(PicturePack::FileModifiedNs(mFolder->filePath(QStringLiteral("none"))),
                 std::nullopt);
    }

    void missingFileGivesNoPack() { QVERIFY(!PicturePack::Open(Path())); }

    void damagedPackIsRefused_data()
    {
        QTest::addColumn<Damage>("damage");
        // 20 bytes stops partway through the header, before the entry size and file size fields.
        QTest::newRow("cut inside the header") << Damage([](QByteArray& b) { b.truncate(20); });
        QTest::newRow("cut inside the pixels") << Damage([](QByteArray& b) { b.chop(64); });
        // The file size field at 24 no longer matches the 64 extra bytes.
        QTest::newRow("longer than it says") << Damage([](QByteArray& b) { b.append(64, '\0'); });
        QTest::newRow("other magic") << Damage([](QByteArray& b) { b[0] = 'X'; });
        QTest::newRow("other version") << Damage([](QByteArray& b) { PutU32(b, 8, 2); });
        QTest::newRow("other byte order")
            << Damage([](QByteArray& b) { PutU32(b, 12, 0x04030201); });
        // A count of 1000000 would need an index of 32 + 64 × 1000000 bytes, far longer than the
        // file.
        QTest::newRow("index past the end")
            << Damage([](QByteArray& b) { PutU32(b, 16, 1000000); });
        QTest::newRow("other entry size") << Damage([](QByteArray& b) { PutU32(b, 20, 48); });
        // Fills entry 0's whole 40-byte name field with 'a', so no terminating zero is left inside
        // it.
        QTest::newRow("name without its end")
            << Damage([](QByteArray& b) { std::memset(b.data() + 32, 'a', 40); });
        QTest::newRow("empty name") << Damage([](QByteArray& b) { b[32] = '\0'; });
        // Entry 1 starts at 32 + 64 = 96; copying entry 0's name there duplicates it.
        QTest::newRow("same name twice")
            << Damage([](QByteArray& b) { std::memcpy(b.data() + 96, b.constData() + 32, 40); });
        QTest::newRow("no width") << Damage([](QByteArray& b) { PutU32(b, 72, 0); });
        // The narrowest sample is 3 pixels wide, or 12 bytes at 4 per pixel, so 4 bytes per line
        // is too short for any entry 0.
        QTest::newRow("rows narrower than the width")
            << Damage([](QByteArray& b) { PutU32(b, 80, 4); });
        QTest::newRow("other pixel format")
            << Damage([](QByteArray& b) { PutU32(b, 84, QImage::Format_RGB32); });
        // Offset 40 lies inside the header and index, not in the pixel area.
        QTest::newRow("pixels inside the index")
            << Damage([](QByteArray& b) { PutU64(b, 88, 40); });
        // Leaves 16 bytes for entry 0's pixels, while the smallest sample (5×3×4) needs 60.
        QTest::newRow("pixels past the end")
            << Damage([](QByteArray& b) { PutU64(b, 88, quint64(b.size()) - 16); });
        // An offset near 2^64 plus any pixel length wraps past zero, so the range check has to
        // catch the overflow.
        QTest::newRow("offset that wraps around")
            << Damage([](QByteArray& b) { PutU64(b, 88, ~quint64(0) - 3); });
    }
    void damagedPackIsRefused()
    {
        QFETCH(Damage, damage);
        QVERIFY(PicturePack::Write(Path(), SamplePictures()));
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        // The undamaged file passes, so the refusal below is the damage's.
        QVERIFY(PicturePack::Open(Path()));
        damage(bytes);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // The same bytes were accepted just before, so this refusal comes from the damage alone.
        QVERIFY(!PicturePack::Open(Path()));
    }

    void writeRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QImage>("picture");
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QTest::newRow("null picture") << "cardAC" << QImage();
        QTest::newRow("empty name") << "" << picture;
        // 40 characters fill the 40-byte name field and leave no room for its terminating zero.
        QTest::newRow("name too long") << QString(40, QLatin1Char('n')) << picture;
    }
    void writeRefusesWhatItCannotStore()
    {
        QFETCH(QString, name);
        QFETCH(QImage, picture);
        QVERIFY(!PicturePack::Write(Path(), {{name, picture}}));
        // A refused write leaves no file, not even a partial one.
        QVERIFY(!QFile::exists(Path()));
    }

private:
    QString Path() const { return mFolder->filePath(PicturePack::FileName()); }

    std::unique_ptr<QTemporaryDir> mFolder;
};

DECKHAVEN_TEST(PicturePackTest)
#include "PicturePackTest.moc"
