// Draws every picture item of the application into the bundle's Resources
// folder as PNG files, then packs them, decoded and masked, into the picture
// pack that start-up maps instead of decoding the files. Runs at build time:
//
//   render_pictures --deck <standard.svgz> --out <Resources folder> [--sheet <png>]
//
// The card faces come from a scalable deck; everything else is drawn here. The
// files written must be exactly the picture files that the resource items name,
// or the program fails, so the two lists cannot drift apart. --sheet also
// writes a contact sheet of the results, read back through the resource items
// as the application sees them, for a person to look at.

#include "platform/PicturePack.h"
#include "platform/ResourceItems.h"
#include "tools/CardArt.h"
#include "tools/ChromeArt.h"

#include <QColor>
#include <QCommandLineParser>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <cstdio>

namespace {

const QList<int> kCardWidths = {60, 80, 110};
const QStringList kRanks = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const QString kSuits = QStringLiteral("CDHS");
const QStringList kBackColours = {"red", "black", "green", "blue"};
const QStringList kPlaceholderTokens = {"Blank", "A", "2", "3", "4", "5", "6", "7", "8",
                                        "9",     "10", "J", "Q", "K", "O", "X", "R", "Redeal"};
const QStringList kToolbarIcons = {"undo icon", "autoplay icon", "new icon", "rules icon",
                                   "game icon", "cardlargeicon", "cardmediumicon", "cardsmallicon"};

constexpr int kPngQuality = 90;

void Fail(const QString& message)
{
    std::fprintf(stderr, "render_pictures: %s\n", qPrintable(message));
}

// Writes each picture as "<base>.png" and remembers the file names written.
class Writer
{
public:
    explicit Writer(QString folder)
        : mFolder(std::move(folder))
    {
    }

    bool Write(const QString& base, const QImage& picture)
    {
        const QString file = base + QStringLiteral(".png");
        // Light compression: start-up decodes every card picture, and such files
        // decode about twice as fast as fully compressed ones.
        if (picture.isNull() ||
            !picture.save(mFolder + QLatin1Char('/') + file, "PNG", kPngQuality)) {
            Fail(QStringLiteral("cannot write %1").arg(file));
            mFailed = true;
            return false;
        }
        mWritten.insert(file);
        return true;
    }

    const QSet<QString>& Written() const { return mWritten; }
    bool Failed() const { return mFailed; }

private:
    QString mFolder;
    QSet<QString> mWritten;
    bool mFailed = false;
};

void RenderCards(QSvgRenderer& deck, Writer& out)
{
    for (int width : kCardWidths) {
        const CardArt art(deck, width);
        const QString px = art.CardSize().suffix;
        // The large faces carry no size suffix.
        const QString faceSuffix = width == 110 ? QString() : QLatin1Char('_') + px;
        out.Write(QStringLiteral("cardMask_") + px, art.Mask());
        for (QChar suit : kSuits)
            for (int rank = 1; rank <= 13; ++rank)
                out.Write(QStringLiteral("card_") + kRanks.at(rank - 1) + suit + faceSuffix,
                          art.Face(rank, suit));
        for (const QString& colour : kBackColours)
            out.Write(QStringLiteral("cardBack_") + colour + QLatin1Char('_') + px, art.Back(colour));
        for (const QString& token : kPlaceholderTokens)
            out.Write(QStringLiteral("placeholder") + token + QLatin1Char('_') + px,
                      art.Placeholder(token));
        const QImage marker = art.StackFullMarker();
        out.Write(QStringLiteral("stackFullMarker_") + px, marker);
        out.Write(QStringLiteral("stackFullMarkerMask_") + px, AlphaAsMask(marker));
    }
}

void RenderChrome(QSvgRenderer& deck, Writer& out)
{
    const ChromeArt art(deck);
    for (const QString& icon : kToolbarIcons) {
        const QImage picture = art.ToolbarIcon(icon);
        out.Write(icon, picture);
        out.Write(icon + (icon.contains(QLatin1Char(' ')) ? QStringLiteral(" mask") : QStringLiteral("mask")),
                  AlphaAsMask(picture));
    }
    out.Write(QStringLiteral("ui_statusbar_long"), art.StatusBar());
    const QImage finder = art.FinderIcon();
    out.Write(QStringLiteral("icon60shadow"), finder);
    out.Write(QStringLiteral("icon60shadowMask"), AlphaAsMask(finder));
    out.Write(QStringLiteral("about"), art.About());
}

// Every picture file that the resource items name must have been written, and
// nothing else.
bool MatchesResourceItems(const QSet<QString>& written)
{
    QSet<QString> expected;
    for (const QString& name : ResourceItems::PictureNames())
        expected.insert(ResourceItems::PictureFileName(name));
    bool ok = true;
    for (const QString& file : expected - written) {
        Fail(QStringLiteral("no picture drawn for the resource file \"%1\"").arg(file));
        ok = false;
    }
    for (const QString& file : written - expected) {
        Fail(QStringLiteral("drew \"%1\", which no resource item names").arg(file));
        ok = false;
    }
    return ok;
}

// Packs every picture item as the program would get it by decoding the files
// just written, so that the pack and the files can never disagree. Written
// after the files, which the program checks: a file newer than the pack is
// decoded instead.
bool WritePicturePack(const QString& folder)
{
    ResourceItems::SetResourcesFolder(folder);
    QStringList names = ResourceItems::PictureNames();
    names.sort();
    std::vector<std::pair<QString, QImage>> pictures;
    for (const QString& name : names) {
        QImage picture = ResourceItems::DecodePictureFile(name);
        if (picture.isNull()) {
            Fail(QStringLiteral("cannot read back the picture item %1").arg(name));
            return false;
        }
        pictures.emplace_back(name, std::move(picture));
    }
    if (!PicturePack::Write(folder + QLatin1Char('/') + PicturePack::FileName(), pictures)) {
        Fail(QStringLiteral("cannot write the picture pack"));
        return false;
    }
    return true;
}

// --- Contact sheet -----------------------------------------------------------

// The placeholder tint that the table uses for its default colour.
QColor PlaceholderTint(QColor table)
{
    float h = 0, s = 0, v = 0;
    table.getHsvF(&h, &s, &v);
    if (v > 0.8f) {
        s = s == 0 ? 0 : s + 0.1f;
        v -= 0.1f;
    } else {
        s = s == 0 ? 0 : s - 0.15f;
        v += 0.15f;
    }
    return QColor::fromHsvF(h, std::clamp(s, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
}

QImage Tinted(const QImage& shape, QColor tint)
{
    const QImage grey = shape.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < grey.width(); ++x)
            line[x] = qRgba(tint.red(), tint.green(), tint.blue(), grey.constScanLine(y)[x]);
    }
    return out;
}

class Sheet
{
public:
    explicit Sheet(QPainter& painter)
        : mPainter(painter)
    {
    }

    void Put(const QImage* picture, int gap = 6)
    {
        if (!picture) {
            mPainter.fillRect(QRect(mX, mY, 20, 20), Qt::magenta);
            mX += 20 + gap;
            return;
        }
        mPainter.drawImage(mX, mY, *picture);
        mRowHeight = std::max(mRowHeight, picture->height());
        mX += picture->width() + gap;
    }
    void Put(const QImage& picture, int gap = 6) { Put(&picture, gap); }
    void Skip(int width) { mX += width; }
    void NewRow(int gap = 10)
    {
        mY += mRowHeight + gap;
        mX = kMargin;
        mRowHeight = 0;
    }
    QPoint At() const { return {mX, mY}; }
    void Advance(int width, int height)
    {
        mX += width;
        mRowHeight = std::max(mRowHeight, height);
    }

private:
    static constexpr int kMargin = 10;
    QPainter& mPainter;
    int mX = kMargin;
    int mY = kMargin;
    int mRowHeight = 0;
};

// A vertically fanned stack drawn the way the table draws one: every card but
// the bottom one leaves out its two top corner boxes, and each covered card
// shows only its visible band.
void DrawFan(QPainter& painter, QPoint origin, const QList<const QImage*>& cards, int step,
             int shadow, int curve)
{
    for (int i = 0; i < cards.size(); ++i) {
        const QImage* card = cards.at(i);
        if (!card)
            continue;
        const int x = origin.x();
        const int y = origin.y() + i * step;
        const int w = card->width();
        const int h = i + 1 < cards.size() ? step + curve : card->height();
        if (i == 0) {
            painter.drawImage(QPoint(x, y), *card, QRect(0, 0, w, h));
        } else {
            painter.drawImage(QPoint(x + shadow, y), *card, QRect(shadow, 0, w - 2 * shadow, curve));
            painter.drawImage(QPoint(x, y + curve), *card, QRect(0, curve, w, h - curve));
        }
    }
}

bool WriteContactSheet(const QString& resources, const QString& path)
{
    ResourceItems::SetResourcesFolder(resources);
    const QColor table(0x26, 0x40, 0x0D);
    const QColor tint = PlaceholderTint(table);

    QImage sheet(2160, 1720, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(table);
    QPainter painter(&sheet);
    Sheet place(painter);
    const auto item = [](const QString& name) { return ResourceItems::Picture(name); };

    const QStringList sample = {"AS", "KH", "QC", "JD", "10D", "7H", "3C", "9S"};
    const QList<QPair<int, int>> offsets = {{3, 5}, {4, 8}, {5, 10}}; // shadow, corner curve
    for (int i = 0; i < kCardWidths.size(); ++i) {
        const QString px = QString::number(kCardWidths.at(i));
        const QString faceSuffix = px == QLatin1String("110") ? QString() : QLatin1Char('_') + px;
        for (const QString& card : sample)
            place.Put(item(QStringLiteral("card") + card + faceSuffix));
        place.Skip(10);
        for (const QString& colour : kBackColours)
            place.Put(item(QStringLiteral("cardBack_") + colour + QLatin1Char('_') + px));
        place.Skip(10);
        // The marker over the top card of a full foundation.
        const QPoint at = place.At();
        place.Put(item(QStringLiteral("cardKH") + faceSuffix));
        if (const QImage* marker = item(QStringLiteral("stackFullMarker_") + px))
            painter.drawImage(at, *marker);
        place.Skip(10);
        // A fanned stack: face-down cards, then face-up ones.
        const QPoint fanAt = place.At();
        const QString back = QStringLiteral("cardBack_blue_") + px;
        const QList<const QImage*> fan = {item(back), item(back),
                                          item(QStringLiteral("card9S") + faceSuffix),
                                          item(QStringLiteral("card8H") + faceSuffix),
                                          item(QStringLiteral("card7C") + faceSuffix)};
        const int step = kCardWidths.at(i) / 4;
        DrawFan(painter, fanAt, fan, step, offsets.at(i).first, offsets.at(i).second);
        const QImage* first = fan.first();
        if (first)
            place.Advance(first->width(), step * (fan.size() - 1) + first->height());
        place.NewRow();
        for (const QString& token : kPlaceholderTokens) {
            const QImage* shape = item(QStringLiteral("placeholder") + token + QLatin1Char('_') + px);
            place.Put(shape ? Tinted(*shape, tint) : QImage());
        }
        place.NewRow(18);
    }

    for (const QString& icon : kToolbarIcons) {
        const QImage* picture = item(QString(icon).remove(QLatin1Char(' ')));
        place.Put(picture, 4);
        if (picture)
            place.Put(picture->scaled(picture->size() * 3), 14);
    }
    const QImage* finder = item(QStringLiteral("icon60shadow"));
    place.Put(finder);
    if (finder)
        place.Put(finder->scaled(finder->size() * 3));
    place.NewRow();
    place.Put(item(QStringLiteral("ui_statusbar_long")));
    place.NewRow();
    const QPoint aboutAt = place.At();
    const QImage* about = item(QStringLiteral("about"));
    place.Put(about);
    if (about) {
        // Where the about box puts its labels.
        painter.setPen(QColor(255, 0, 255, 160));
        for (int y : {288, 309, 417, 450})
            painter.drawLine(aboutAt.x() + 305, aboutAt.y() + y, aboutAt.x() + 320, aboutAt.y() + y);
    }
    painter.end();
    if (!sheet.save(path)) {
        Fail(QStringLiteral("cannot write the contact sheet %1").arg(path));
        return false;
    }
    return true;
}

void LoadFonts()
{
    // The about picture's lettering; drawn as outlines, so only the font matters.
    for (const char* file : {"DejaVuSerif-Bold.ttf", "DejaVuSans.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/") +
                                          QLatin1String(file));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption deckOption(QStringLiteral("deck"), QStringLiteral("The card deck (SVG)."),
                                        QStringLiteral("file"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The Resources folder."),
                                       QStringLiteral("folder"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Also write a contact sheet here."),
                                         QStringLiteral("png"));
    parser.addOptions({deckOption, outOption, sheetOption});
    parser.process(app);
    if (!parser.isSet(deckOption) || !parser.isSet(outOption)) {
        Fail(QStringLiteral("--deck and --out are required"));
        return 2;
    }

    QSvgRenderer deck(parser.value(deckOption));
    if (!deck.isValid() || !deck.elementExists(QStringLiteral("card_back"))) {
        Fail(QStringLiteral("cannot read the card deck %1").arg(parser.value(deckOption)));
        return 1;
    }
    const QString folder = parser.value(outOption);
    if (!QDir().mkpath(folder)) {
        Fail(QStringLiteral("cannot make the folder %1").arg(folder));
        return 1;
    }
    LoadFonts();

    Writer out(folder);
    RenderCards(deck, out);
    RenderChrome(deck, out);
    if (out.Failed() || !MatchesResourceItems(out.Written()) || !WritePicturePack(folder))
        return 1;
    if (parser.isSet(sheetOption) && !WriteContactSheet(folder, parser.value(sheetOption)))
        return 1;
    return 0;
}
