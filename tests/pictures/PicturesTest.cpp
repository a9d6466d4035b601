#include "TestRegistry.h"
#include "platform/PicturePack.h"
#include "platform/ResourceItems.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>

// Checks the pictures that the build draws into the bundle: every item has its
// file, the pictures of one card size agree in size and shape, and the card
// corners stay inside the boxes that a fanned card leaves uncovered.
namespace {

const QStringList kRanks = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const QStringList kSuits = {"C", "D", "H", "S"};
const QStringList kBackColours = {"red", "black", "green", "blue"};
const QStringList kPlaceholderTokens = {"Blank", "A", "2", "3", "4", "5", "6", "7", "8",
                                        "9",     "10", "J", "Q", "K", "O", "X", "R", "Redeal"};

// The picture file of an item, read as it lies in the bundle (no mask applied).
QImage Load(const QString& item)
{
    const QString file = ResourceItems::PictureFileName(item);
    if (file.isEmpty())
        return {};
    return QImage(QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES "/") + file);
}

QString FaceSuffix(const QString& px)
{
    return px == QLatin1String("110") ? QString() : QLatin1Char('_') + px;
}

QStringList FacesOfSize(const QString& px)
{
    QStringList faces;
    for (const QString& suit : kSuits)
        for (const QString& rank : kRanks)
            faces << QStringLiteral("card") + rank + suit + FaceSuffix(px);
    return faces;
}

QStringList BacksOfSize(const QString& px)
{
    QStringList backs;
    for (const QString& colour : kBackColours)
        backs << QStringLiteral("cardBack_") + colour + QLatin1Char('_') + px;
    return backs;
}

bool IsGrey(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p) || qAlpha(p) != 255)
                return false;
        }
    return true;
}

// The mask's grey level at every pixel: 255 is opaque.
QImage Grey(const QImage& image)
{
    return image.convertToFormat(QImage::Format_Grayscale8);
}

int Level(const QImage& grey, int x, int y)
{
    return grey.constScanLine(y)[x];
}

void AddSizeColumns()
{
    QTest::addColumn<QString>("px");
    QTest::addColumn<int>("shadow"); // corner box width
    QTest::addColumn<int>("curve");  // corner box height
    QTest::newRow("small") << "60" << 3 << 5;
    QTest::newRow("medium") << "80" << 4 << 8;
    QTest::newRow("large") << "110" << 5 << 10;
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureItemHasItsFile()
    {
        const QStringList names = ResourceItems::PictureNames();
        QCOMPARE(names.size(), 251);
        QStringList missing;
        for (const QString& name : names)
            if (Load(name).isNull())
                missing << ResourceItems::PictureFileName(name);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // The pack that start-up reads instead of the files holds, for every
    // item, exactly what decoding its files gives, and was written after them
    // (a file newer than the pack would be decoded instead).
    void picturePackMatchesTheFiles()
    {
        const QString folder = QStringLiteral(DECKHAVEN_BUNDLE_RESOURCES);
        const std::unique_ptr<PicturePack> pack =
            PicturePack::Open(folder + QLatin1Char('/') + PicturePack::FileName());
        QVERIFY(pack);
        const QStringList names = ResourceItems::PictureNames();
        QCOMPARE(pack->Count(), names.size());
        ResourceItems::SetResourcesFolder(folder);
        for (const QString& name : names) {
            const QImage decoded = ResourceItems::DecodePictureFile(name);
            QVERIFY2(!decoded.isNull() && pack->Picture(name) == decoded, qPrintable(name));
            const std::optional<qint64> modified = PicturePack::FileModifiedNs(
                folder + QLatin1Char('/') + ResourceItems::PictureFileName(name));
            QVERIFY2(modified && *modified <= pack->ModifiedNs(), qPrintable(name));
        }
        ResourceItems::SetResourcesFolder(QString());
    }

    void cardPicturesOfOneSizeShareItsPixelSize_data() { AddSizeColumns(); }
    void cardPicturesOfOneSizeShareItsPixelSize()
    {
        QFETCH(QString, px);
        const QImage mask = Load(QStringLiteral("cardMask_") + px);
        QCOMPARE(mask.width(), px.toInt());
        // Taller than wide, as playing cards are.
        QVERIFY(mask.height() > mask.width() * 5 / 4 && mask.height() < mask.width() * 3 / 2);

        QStringList items = FacesOfSize(px) + BacksOfSize(px);
        for (const QString& token : kPlaceholderTokens)
            items << QStringLiteral("placeholder") + token + QLatin1Char('_') + px;
        items << QStringLiteral("stackFullMarker_") + px << QStringLiteral("stackFullMarkerMask_") + px;
        for (const QString& item : items)
            QVERIFY2(Load(item).size() == mask.size(), qPrintable(item));
    }

    // Outside its four corner boxes a card is wholly opaque; inside them its
    // rounding may only use the part that both a vertical fan (boxes `shadow`
    // wide, `curve` high) and a horizontal fan (`curve` wide, `shadow` high)
    // leave uncovered. Otherwise the table shows beside a fanned card.
    void cardMaskCornersFitTheCornerBoxes_data() { AddSizeColumns(); }
    void cardMaskCornersFitTheCornerBoxes()
    {
        QFETCH(QString, px);
        QFETCH(int, shadow);
        QFETCH(int, curve);
        const QImage file = Load(QStringLiteral("cardMask_") + px);
        QVERIFY(IsGrey(file));
        const QImage mask = Grey(file);
        const int w = mask.width();
        const int h = mask.height();
        const int box = qMin(shadow, curve);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool inCorner = (x < box || x >= w - box) && (y < box || y >= h - box);
                if (!inCorner && Level(mask, x, y) != 255)
                    QFAIL(qPrintable(QStringLiteral("not opaque at %1,%2").arg(x).arg(y)));
            }
        // The corners are rounded, not square.
        QVERIFY(Level(mask, 0, 0) < 128);
        QVERIFY(Level(mask, w - 1, h - 1) < 128);
    }

    // Faces and backs are drawn to their mask: nothing opaque outside it, and a
    // dark edge along it so that cards stand apart.
    void facesAndBacksKeepToTheirMask_data() { AddSizeColumns(); }
    void facesAndBacksKeepToTheirMask()
    {
        QFETCH(QString, px);
        const QImage mask = Grey(Load(QStringLiteral("cardMask_") + px));
        const int w = mask.width();
        const int h = mask.height();
        for (const QString& item : FacesOfSize(px) + BacksOfSize(px)) {
            const QImage picture = Load(item).convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (qAlpha(picture.pixel(x, y)) > Level(mask, x, y) + 1)
                        QFAIL(qPrintable(QStringLiteral("%1 is opaque outside its mask at %2,%3")
                                             .arg(item)
                                             .arg(x)
                                             .arg(y)));
            for (QPoint edge : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
                QVERIFY2(qGray(picture.pixel(edge)) < 80, qPrintable(item));
        }
    }

    // Placeholders and mask files are read as masks: plain grey levels. A
    // masked picture has colour wherever its mask lets it show.
    void masksAreGreyAndMatchTheirPictures()
    {
        QStringList shapes;
        for (const QString& px : {QStringLiteral("60"), QStringLiteral("80"), QStringLiteral("110")})
            for (const QString& token : kPlaceholderTokens)
                shapes << QStringLiteral("placeholder") + token + QLatin1Char('_') + px;
        for (const QString& shape : shapes) {
            const QImage image = Load(shape);
            QVERIFY2(IsGrey(image), qPrintable(shape));
            // The outline reaches the edge; the middle of a blank one is empty.
            QCOMPARE(Level(Grey(image), image.width() / 2, 0), 255);
        }
        const QImage blank = Grey(Load(QStringLiteral("placeholderBlank_80")));
        QCOMPARE(Level(blank, blank.width() / 2, blank.height() / 2), 0);
        const QImage ace = Grey(Load(QStringLiteral("placeholderA_80")));
        QVERIFY(ace != blank);

        const QList<QPair<QString, QString>> masked = {
            {"stackFullMarker_60", "stackFullMarkerMask_60"},
            {"stackFullMarker_110", "stackFullMarkerMask_110"},
            {"undoicon", "undoiconmask"},
            {"cardsmallicon", "cardsmalliconmask"},
            {"icon60shadow", "icon60shadowMask"},
        };
        for (const auto& [item, maskItem] : masked) {
            const QImage picture = Load(item).convertToFormat(QImage::Format_ARGB32);
            const QImage maskFile = Load(maskItem);
            QVERIFY2(IsGrey(maskFile), qPrintable(maskItem));
            const QImage mask = Grey(maskFile);
            QCOMPARE(mask.size(), picture.size());
            int shown = 0;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) {
                    QVERIFY2(qAbs(qAlpha(picture.pixel(x, y)) - Level(mask, x, y)) <= 1,
                             qPrintable(item));
                    shown += Level(mask, x, y) > 0;
                }
            QVERIFY2(shown > 0 && shown < mask.width() * mask.height(), qPrintable(item));
        }
    }

    void windowPicturesHaveTheirCanvasSizes()
    {
        QCOMPARE(Load(QStringLiteral("ui_statusbar_long")).size(), QSize(780, 31));
        QCOMPARE(Load(QStringLiteral("icon60shadow")).size(), QSize(60, 60));
        QCOMPARE(Load(QStringLiteral("about")).size(), QSize(300, 450));
        for (const char* icon : {"undoicon", "autoplayicon", "newicon", "rulesicon", "gameicon",
                                    "cardlargeicon", "cardmediumicon", "cardsmallicon"})
            QCOMPARE(Load(QLatin1String(icon)).size(), QSize(32, 32));
    }
};

DECKHAVEN_TEST(PicturesTest)
#include "PicturesTest.moc"
