/*
 * Tests how ResourceItems reads text and pictures from a resources folder that each test fills
 * itself. Text is read once and kept, even when its file was missing at the first request, while a
 * missing picture is looked for again on each request. Pictures get their size's mask as alpha,
 * and item names map to file names by fixed rules. When a picture pack is newer than both the
 * picture and mask files and holds the item, it answers instead of the files. init gives each
 * test, and each data row, a new empty folder, and cleanup clears the folder setting again.
 */
#include "platform/ResourceItems.h"
#include "TestRegistry.h"
#include "platform/PicturePack.h"
#include "shell/Globals.h"

#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

void WriteText(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // QVERIFY in a void helper only records the failure and leaves the helper; the file closes at
    // the end of scope, so its content is on disk before the next read.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A card-shaped mask: white inside, black in the four corner pixels.
QImage CornerMask(int width, int height)
{
    // Grayscale8 makes white read as 255 and black as 0, so the four corners are where the tests
    // expect alpha 0.
    QImage mask(width, height, QImage::Format_Grayscale8);
    mask.fill(Qt::white);
    for (QPoint corner :
         {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1), QPoint(width - 1, height - 1)})
        mask.setPixel(corner, qRgb(0, 0, 0));
    return mask;
}

QImage Solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Sets a file's modification time to `seconds` from now.
void Touch(const QString& path, int seconds)
{
    QFile file(path);
    // setFileTime works on an open file, hence ReadWrite. A negative `seconds` backdates the file,
    // as WriteRedFaceAndBluePack does with -60, to place it before a pack written afterwards.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                             QFileDevice::FileModificationTime));
}

} // namespace

class ResourceItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Replacing the unique_ptr deletes the previous folder and its files, so no file from an
        // earlier test can be found.
        mFolder = std::make_unique<QTemporaryDir>();
        ResourceItems::SetResourcesFolder(mFolder->path());
    }

    // Leaves the items pointing at no folder once mFolder's folder is gone.
    void cleanup() { ResourceItems::SetResourcesFolder(QString()); }

    // Cards and backs keep the pictures they were given when a test points the
    // items at another folder.
    void picturesOfAnEarlierFolderStayValid()
    {
        QVERIFY(Solid(6, 8, Qt::red).save(Path("about.png")));
        const QImage* before = ResourceItems::Picture("about");
        QVERIFY(before);
        QTemporaryDir other;
        ResourceItems::SetResourcesFolder(other.path());
        QVERIFY(Solid(6, 8, Qt::blue).save(other.filePath("about.png")));
        const QImage* after = ResourceItems::Picture("about");
        // The new folder yields a new object, and `before` still reads red below, so switching
        // folders does not free or overwrite earlier pictures.
        QVERIFY(after && after != before);
        QCOMPARE(after->pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(before->pixelColor(0, 0), QColor(Qt::red));
    }

    void textIsReadOnceAndKept()
    {
        WriteText(Path("RulesSpider.txt"), "Build <b>down</b>.");
        QCOMPARE(ResourceItems::Text("RulesSpider"), QStringLiteral("Build <b>down</b>."));
        // The second request must not go back to the file.
        WriteText(Path("RulesSpider.txt"), "changed");
        QCOMPARE(ResourceItems::Text("RulesSpider"), QStringLiteral("Build <b>down</b>."));
    }

    void textMissingAtFirstRequestStaysEmpty()
    {
        QCOMPARE(ResourceItems::Text("HelpUndo"), QString());
        WriteText(Path("HelpUndo.txt"), "late");
        // Unlike pictures, which are looked for again (see
        // missingPictureIsRetriedAndMaskedWhenItAppears), the empty answer for missing text is
        // kept.
        QCOMPARE(ResourceItems::Text("HelpUndo"), QString());
    }

    void textIsUtf8()
    {
        // These bytes are the UTF-8 form of U+2013, the en dash in the expected string.
        WriteText(Path("HelpRank.txt"), "Ace \xE2\x80\x93 King");
        QCOMPARE(ResourceItems::Text("HelpRank"), QStringLiteral("Ace \u2013 King"));
    }

    void maskedPictureCarriesItsMask()
    {
        // The item has no size suffix and uses cardMask_110. Mask and face are both 11x15, so the
        // corners (0,0) and (10,14) become transparent while the centre (5,7) stays opaque red.
        QVERIFY(CornerMask(11, 15).save(Path("cardMask_110.png")));
        QVERIFY(Solid(11, 15, Qt::red).save(Path("card_AC.png")));

        const QImage* face = ResourceItems::Picture("cardAC");
        QVERIFY(face);
        QCOMPARE(face->size(), QSize(11, 15));
        QCOMPARE(qAlpha(face->pixel(0, 0)), 0);
        QCOMPARE(qAlpha(face->pixel(10, 14)), 0);
        QCOMPARE(face->pixel(5, 7), qRgb(255, 0, 0));
        // Every user shares the one picture object.
        QCOMPARE(ResourceItems::Picture("cardAC"), face);
    }

    void missingPictureIsRetriedAndMaskedWhenItAppears()
    {
        QVERIFY(CornerMask(6, 8).save(Path("cardMask_60.png")));
        // Asking twice before the file exists shows that a miss is not kept; the third request,
        // after the save, finds the picture and masks it with cardMask_60.
        QCOMPARE(ResourceItems::Picture("card10H_60"), nullptr);
        QCOMPARE(ResourceItems::Picture("card10H_60"), nullptr);
        QVERIFY(Solid(6, 8, Qt::blue).save(Path("card_10H_60.png")));
        const QImage* face = ResourceItems::Picture("card10H_60");
        QVERIFY(face);
        QCOMPARE(qAlpha(face->pixel(0, 0)), 0);
        QCOMPARE(face->pixel(3, 3), qRgb(0, 0, 255));
    }

    void pictureWithoutItsMaskFileStaysOpaque()
    {
        // No mask file is in the folder, so the corner keeps full alpha.
        QVERIFY(Solid(8, 10, Qt::green).save(Path("cardBack_green_80.png")));
        const QImage* back = ResourceItems::Picture("cardBack_green_80");
        QVERIFY(back);
        QCOMPARE(qAlpha(back->pixel(0, 0)), 255);
    }

    void itemNamesFollowTheirFiles_data()
    {
        // An empty file means the name is not a known item. A case without its own row gets ""
        // here.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        // Rows show an underscore put between "card" and the rank, the size suffix kept, and a
        // blank put before "icon" and "mask" in "undoicon" names but not in "cardlargeiconmask".
        QTest::newRow("large face") << "cardAC"
                                    << "card_AC.png";
        QTest::newRow("medium ten") << "card10H_80"
                                    << "card_10H_80.png";
        QTest::newRow("small king") << "cardKS_60"
                                    << "card_KS_60.png";
        QTest::newRow("back") << "cardBack_blue_60"
                              << "cardBack_blue_60.png";
        QTest::newRow("placeholder") << "placeholderRedeal_60"
                                     << "placeholderRedeal_60.png";
        QTest::newRow("icon with blank") << "undoicon"
                                         << "undo icon.png";
        QTest::newRow("icon mask") << "undoiconmask"
                                   << "undo icon mask.png";
        QTest::newRow("card size icon") << "cardlargeiconmask"
                                        << "cardlargeiconmask.png";
        QTest::newRow("finder icon") << "icon60shadow"
                                     << "icon60shadow.png";
        QTest::newRow("unknown") << "card_AC"
                                 << "";
    }
    void itemNamesFollowTheirFiles()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QCOMPARE(ResourceItems::PictureFileName(item), file);
    }

    void preloadAsksForTheFamiliesInOrder()
    {
        const QStringList& order = ResourceItems::PreloadOrder();
        // 225 = 52 faces in each of three sizes (0-51 unsuffixed, 52-103 _80, 104-155 _60), then
        // 18 placeholders per size (156-209), 3 stack-full markers (210-212) and 12 backs
        // (213-224). With 13 cards per suit, index 12 is KC and 13 is AD.
        QCOMPARE(order.size(), 225);
        QCOMPARE(order.first(), QStringLiteral("cardAC"));
        QCOMPARE(order.at(12), QStringLiteral("cardKC"));
        QCOMPARE(order.at(13), QStringLiteral("cardAD"));
        QCOMPARE(order.at(52), QStringLiteral("cardAC_80"));
        QCOMPARE(order.at(104), QStringLiteral("cardAC_60"));
        QCOMPARE(order.at(156), QStringLiteral("placeholderBlank_60"));
        QCOMPARE(order.at(173), QStringLiteral("placeholderRedeal_60"));
        QCOMPARE(order.at(174), QStringLiteral("placeholderBlank_80"));
        QCOMPARE(order.at(210), QStringLiteral("stackFullMarker_60"));
        QCOMPARE(order.at(212), QStringLiteral("stackFullMarker_110"));
        QCOMPARE(order.at(213), QStringLiteral("cardBack_red_60"));
        QCOMPARE(order.last(), QStringLiteral("cardBack_blue_110"));
        for (const QString& name : order)
            QVERIFY2(!ResourceItems::PictureFileName(name).isEmpty(), qPrintable(name));
    }

    void preloadLoadsWhatIsThere()
    {
        QVERIFY(CornerMask(6, 8).save(Path("cardMask_60.png")));
        QVERIFY(Solid(6, 8, Qt::white).save(Path("card_QD_60.png")));
        // The file is removed right after preloading, so a picture found afterwards must have been
        // loaded by the preload. QH_60 never had a file and stays missing.
        Globals::PreloadPictures();
        QFile::remove(Path("card_QD_60.png"));
        QVERIFY(ResourceItems::Picture("cardQD_60"));
        QCOMPARE(ResourceItems::Picture("cardQH_60"), nullptr);
    }

    // The files hold a red face under a corner mask; the pack, when there is
    // one, holds a blue face for the same item, so the colour tells where a
    // picture came from.
    void pictureComesFromAPackWrittenAfterItsFiles()
    {
        // The pack is written after the files are backdated by 60 seconds, so it is newer than
        // both and holds cardAC.
        WriteRedFaceAndBluePack();
        const QImage* face = ResourceItems::Picture("cardAC");
        QVERIFY(face);
        // Blue can only come from the pack; the file is red.
        QCOMPARE(face->pixel(5, 7), qRgb(0, 0, 255));
        QCOMPARE(ResourceItems::Picture("cardAC"), face);
        // The mask item was loaded on the way, as when decoding: it no longer
        // needs its file.
        QVERIFY(QFile::remove(Path("cardMask_110.png")));
        // Found although its file is gone.
        QVERIFY(ResourceItems::Picture("cardMask_110"));
        // Decoding the files is never answered from the pack.
        QCOMPARE(ResourceItems::DecodePictureFile("cardAC").pixel(5, 7), qRgb(255, 0, 0));
    }

    void filesAreDecodedWhenThePackCannotStandInForThem_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no pack") << "no pack";
        QTest::newRow("picture file newer than the pack") << "picture newer";
        QTest::newRow("mask file newer than the pack") << "mask newer";
        QTest::newRow("item not in the pack") << "not packed";
        QTest::newRow("damaged pack") << "damaged";
    }
    void filesAreDecodedWhenThePackCannotStandInForThem()
    {
        QFETCH(QString, situation);
        // Each row starts from the state in which the pack answers, then breaks one condition. A
        // red centre with a transparent corner proves the face was decoded from the files and
        // masked.
        WriteRedFaceAndBluePack();
        const QString pack = Path(PicturePack::FileName());
        if (situation == QLatin1String("no pack")) {
            QVERIFY(QFile::remove(pack));
        } else if (situation == QLatin1String("picture newer")) {
            Touch(Path("card_AC.png"), 60);
        } else if (situation == QLatin1String("mask newer")) {
            Touch(Path("cardMask_110.png"), 60);
        } else if (situation == QLatin1String("not packed")) {
            // Rewrites the pack, now newer than the files, with only the mask item, so cardAC is
            // absent from it.
            QVERIFY(PicturePack::Write(pack, {{"cardMask_110", CornerMask(11, 15)}}));
        } else {
            QFile file(pack);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Truncating the pack to 40 bytes leaves it unreadable as a pack.
            QVERIFY(file.resize(40));
        }
        const QImage* face = ResourceItems::Picture("cardAC");
        QVERIFY(face);
        QCOMPARE(face->pixel(5, 7), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(face->pixel(0, 0)), 0);
    }

    // A picture whose file is gone is missing, pack or no pack, and is found
    // (decoded) once its file is back.
    void packedPictureWithoutItsFileIsMissing()
    {
        WriteRedFaceAndBluePack();
        QVERIFY(QFile::remove(Path("card_AC.png")));
        // The pack alone does not make the item found.
        QCOMPARE(ResourceItems::Picture("cardAC"), nullptr);
        QVERIFY(Solid(11, 15, Qt::red).save(Path("card_AC.png")));
        // Dates the restored file clearly after the pack, so the pack cannot stand in and the red
        // file is decoded.
        Touch(Path("card_AC.png"), 60);
        const QImage* face = ResourceItems::Picture("cardAC");
        QVERIFY(face);
        QCOMPARE(face->pixel(5, 7), qRgb(255, 0, 0));
    }

private:
    QString Path(const QString& file) const { return mFolder->filePath(file); }

    void WriteRedFaceAndBluePack()
    {
        // The mask is saved as a file and also packed: the pack answers for an item only when it
        // holds the item and is newer than both its picture and mask files.
        QVERIFY(CornerMask(11, 15).save(Path("cardMask_110.png")));
        QVERIFY(Solid(11, 15, Qt::red).save(Path("card_AC.png")));
        Touch(Path("cardMask_110.png"), -60);
        Touch(Path("card_AC.png"), -60);
        QVERIFY(PicturePack::Write(
            Path(PicturePack::FileName()),
            {{"cardAC", Solid(11, 15, Qt::blue)}, {"cardMask_110", CornerMask(11, 15)}}));
    }

    // Held by pointer so that init can replace the folder for every test.
    std::unique_ptr<QTemporaryDir> mFolder;
};

DECKHAVEN_TEST(ResourceItemsTest)
#include "ResourceItemsTest.moc"
