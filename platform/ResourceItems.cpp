#include "platform/ResourceItems.h"

#include "platform/CardSize.h"
#include "platform/PicturePack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct PictureItem
{
    QString file;
    QString mask; // item name of the mask, or empty
    std::unique_ptr<QImage> picture;
};

struct TextItem
{
    bool loaded = false;
    QString text;
};

const QStringList kRanks = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
const QStringList kSuits = {"C", "D", "H", "S"};
const QStringList kPlaceholderTokens = {"Blank", "A",  "2", "3", "4", "5", "6", "7", "8",
                                        "9",     "10", "J", "Q", "K", "O", "X", "R", "Redeal"};
const QStringList kBackColours = {"red", "black", "green", "blue"};

// The card sizes, small to large.
constexpr int kSizes[] = {CardSize::Small, CardSize::Medium, CardSize::Large};

// The large faces carry no size suffix in their names.
QString FaceSuffix(int size)
{
    return size == CardSize::Large ? QString() : QLatin1Char('_') + CardSize::PixelSuffix(size);
}

struct Registry
{
    QString folder;
    bool folderSet = false;
    // The folder's picture pack, looked for at the first picture request.
    std::unique_ptr<PicturePack> pack;
    bool packOpened = false;
    // Packs of an earlier folder, kept with the pictures that point into them.
    // Declared before the pictures, so that they are unmapped after them.
    std::vector<std::unique_ptr<PicturePack>> retiredPacks;
    std::unordered_map<QString, PictureItem> pictures;
    // Pictures of an earlier folder: cards and backs may still point at them.
    std::vector<std::unique_ptr<QImage>> retired;
    QHash<QString, TextItem> texts;

    Registry() { Build(); }

    void Add(const QString& item, const QString& base, const QString& mask = {})
    {
        pictures.emplace(item, PictureItem{base + QStringLiteral(".png"), mask, nullptr});
    }

    void Build()
    {
        for (const int size : kSizes) {
            const QString px = CardSize::PixelSuffix(size);
            const QString cardMask = QStringLiteral("cardMask_") + px;
            Add(cardMask, cardMask);
            for (const QString& suit : kSuits)
                for (const QString& rank : kRanks)
                    Add(QStringLiteral("card") + rank + suit + FaceSuffix(size),
                        QStringLiteral("card_") + rank + suit + FaceSuffix(size), cardMask);
            for (const QString& colour : kBackColours) {
                const QString back = QStringLiteral("cardBack_") + colour + '_' + px;
                Add(back, back, cardMask);
            }
            for (const QString& token : kPlaceholderTokens) {
                const QString placeholder = QStringLiteral("placeholder") + token + '_' + px;
                Add(placeholder, placeholder);
            }
            const QString markerMask = QStringLiteral("stackFullMarkerMask_") + px;
            Add(markerMask, markerMask);
            Add(QStringLiteral("stackFullMarker_") + px, QStringLiteral("stackFullMarker_") + px,
                markerMask);
        }
        // Item names drop the blanks of their file names.
        for (const QString& icon :
             {QStringLiteral("undo icon"), QStringLiteral("autoplay icon"),
              QStringLiteral("new icon"), QStringLiteral("rules icon"), QStringLiteral("game icon"),
              QStringLiteral("cardlargeicon"), QStringLiteral("cardmediumicon"),
              QStringLiteral("cardsmallicon")}) {
            const QString mask =
                icon + (icon.contains(' ') ? QStringLiteral(" mask") : QStringLiteral("mask"));
            const QString maskItem = QString(mask).remove(' ');
            Add(maskItem, mask);
            Add(QString(icon).remove(' '), icon, maskItem);
        }
        Add(QStringLiteral("ui_statusbar_long"), QStringLiteral("ui_statusbar_long"));
        Add(QStringLiteral("icon60shadowMask"), QStringLiteral("icon60shadowMask"));
        Add(QStringLiteral("icon60shadow"), QStringLiteral("icon60shadow"),
            QStringLiteral("icon60shadowMask"));
        Add(QStringLiteral("about"), QStringLiteral("about"));
    }

    QString Folder()
    {
        if (!folderSet) {
            folder = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../Resources"));
            folderSet = true;
        }
        return folder;
    }

    QString FilePath(const QString& file) { return Folder() + QLatin1Char('/') + file; }

    PicturePack* Pack()
    {
        if (!packOpened) {
            packOpened = true;
            pack = PicturePack::Open(FilePath(PicturePack::FileName()));
        }
        return pack.get();
    }

    // True when the item's file exists and the pack was written after it: the
    // pack then holds what decoding the file would give. A file that is gone
    // counts as a missing picture, as it does without a pack.
    bool PackIsCurrentFor(const PicturePack& current, const QString& file)
    {
        const std::optional<qint64> modified = PicturePack::FileModifiedNs(FilePath(file));
        return modified && *modified <= current.ModifiedNs();
    }

    // The item's finished picture from the pack, or a null image when there is
    // no pack, the pack lacks the item, or its file (or its mask's file) is
    // missing or newer than the pack.
    QImage PackedPicture(const QString& name, const PictureItem& item)
    {
        PicturePack* current = Pack();
        if (!current || !PackIsCurrentFor(*current, item.file))
            return {};
        if (!item.mask.isEmpty()) {
            const auto mask = pictures.find(item.mask);
            if (mask == pictures.end() || !PackIsCurrentFor(*current, mask->second.file))
                return {};
        }
        return current->Picture(name);
    }
};

Registry& Items()
{
    static Registry registry;
    return registry;
}

// The mask's grey level becomes the picture's alpha; where the mask does not
// reach, the picture stays as it was loaded. Returns straight (not premultiplied)
// ARGB.
QImage Masked(const QImage& picture, const QImage& mask)
{
    QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = qMin(straight.width(), mask.width());
    const int height = qMin(straight.height(), mask.height());
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(straight.scanLine(y));
        const auto* alpha = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = (line[x] & RGB_MASK) | (uint(qGray(alpha[x])) << 24);
    }
    return straight;
}

// A picture as loaded from its file, with its mask when it has one, in the
// format every item keeps.
QImage Finished(const QImage& loaded, const QImage* mask)
{
    const QImage masked = mask ? Masked(loaded, *mask) : loaded;
    return masked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

namespace ResourceItems {

QString Text(const QString& name)
{
    Registry& items = Items();
    TextItem& item = items.texts[name];
    if (!item.loaded) {
        // One try per run: a file that is missing now stays missing.
        item.loaded = true;
        QFile file(items.FilePath(name + QStringLiteral(".txt")));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            item.text = QString::fromUtf8(file.readAll());
    }
    return item.text;
}

const QImage* Picture(const QString& name)
{
    Registry& items = Items();
    auto found = items.pictures.find(name);
    if (found == items.pictures.end())
        return nullptr;
    PictureItem& item = found->second;
    if (item.picture)
        return item.picture.get();

    QImage picture = items.PackedPicture(name, item);
    if (!picture.isNull()) {
        // The mask item is loaded on the way, as when the files are decoded.
        if (!item.mask.isEmpty())
            Picture(item.mask);
    } else {
        const QImage loaded(items.FilePath(item.file));
        if (loaded.isNull())
            return nullptr;
        // A missing mask leaves the picture as it is.
        picture = Finished(loaded, item.mask.isEmpty() ? nullptr : Picture(item.mask));
    }
    item.picture = std::make_unique<QImage>(std::move(picture));
    return item.picture.get();
}

QPixmap Pixmap(const QString& name)
{
    const QImage* picture = Picture(name);
    // Converting an opaque picture to the screen's opaque format would copy it.
    return picture ? QPixmap::fromImage(*picture, Qt::NoFormatConversion) : QPixmap();
}

QImage DecodePictureFile(const QString& name)
{
    Registry& items = Items();
    const auto found = items.pictures.find(name);
    if (found == items.pictures.end())
        return {};
    const PictureItem& item = found->second;
    const QImage loaded(items.FilePath(item.file));
    if (loaded.isNull())
        return {};
    QImage mask;
    if (!item.mask.isEmpty())
        mask = DecodePictureFile(item.mask);
    return Finished(loaded, mask.isNull() ? nullptr : &mask);
}

const QStringList& PreloadOrder()
{
    static const QStringList order = [] {
        QStringList names;
        // The faces from large to small, the rest from small to large.
        for (const int size : {CardSize::Large, CardSize::Medium, CardSize::Small})
            for (const QString& suit : kSuits)
                for (const QString& rank : kRanks)
                    names << QStringLiteral("card") + rank + suit + FaceSuffix(size);
        for (const int size : kSizes)
            for (const QString& token : kPlaceholderTokens)
                names << QStringLiteral("placeholder") + token + '_' + CardSize::PixelSuffix(size);
        for (const int size : kSizes)
            names << QStringLiteral("stackFullMarker_") + CardSize::PixelSuffix(size);
        for (const QString& colour : kBackColours)
            for (const int size : kSizes)
                names << QStringLiteral("cardBack_") + colour + '_' + CardSize::PixelSuffix(size);
        return names;
    }();
    return order;
}

QString PictureFileName(const QString& name)
{
    Registry& items = Items();
    auto found = items.pictures.find(name);
    return found == items.pictures.end() ? QString() : found->second.file;
}

QStringList PictureNames()
{
    QStringList names;
    for (const auto& [name, item] : Items().pictures)
        names << name;
    return names;
}

QString ResourcesFolder()
{
    return Items().Folder();
}

void SetResourcesFolder(const QString& folder)
{
    Registry& items = Items();
    items.folder = folder;
    items.folderSet = true;
    items.texts.clear();
    for (auto& [name, item] : items.pictures) {
        if (item.picture)
            items.retired.push_back(std::move(item.picture));
    }
    if (items.pack)
        items.retiredPacks.push_back(std::move(items.pack));
    items.packOpened = false;
}

} // namespace ResourceItems
