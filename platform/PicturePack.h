#pragma once

#include <QImage>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// The finished pictures of the resource items in one file, decoded ahead of
// time: each item's pixels as the program keeps them (premultiplied ARGB32,
// its mask applied), written by the picture renderer at build time.
//
// Start-up maps the file instead of decoding a PNG file per picture. Nothing
// is read or copied then: a picture's pages come from the file (or the disk
// cache) the first time it is drawn, and memory that was never drawn from
// costs nothing. The pictures handed out point into the mapping, which
// therefore stays until the pack goes; the pack holds no Qt object that needs
// a running application, so it may outlive the event loop.
class PicturePack
{
public:
    // The pack's file name in the Resources folder.
    static QString FileName();

    // Maps the pack at `path`. Nullptr when the file is missing or unreadable,
    // or is not a whole pack of this format and byte order: the caller then
    // decodes the picture files, as it would without a pack.
    static std::unique_ptr<PicturePack> Open(const QString& path);
    ~PicturePack();
    PicturePack(const PicturePack&) = delete;
    PicturePack& operator=(const PicturePack&) = delete;

    // The picture stored under `name`, its pixels read-only in the mapping, or
    // a null image. Copies made from it are ordinary pictures.
    QImage Picture(QStringView name) const;
    // The time the file was last written, in nanoseconds since the epoch.
    qint64 ModifiedNs() const { return mModifiedNs; }
    qsizetype Count() const { return qsizetype(mEntries.size()); }

    // The time a file was last written, in nanoseconds since the epoch, or
    // nothing when there is no such file. Looks at the file without opening it.
    static std::optional<qint64> FileModifiedNs(const QString& path);

    // Writes the pictures under their names as a pack at `path`. The file is
    // replaced only once it is complete, so a program that has the old one
    // mapped goes on reading the old one. False when a picture is null, a name
    // is too long, or the file cannot be written.
    static bool Write(const QString& path, const std::vector<std::pair<QString, QImage>>& pictures);

private:
    struct Entry
    {
        const uchar* pixels;
        int width;
        int height;
        qsizetype bytesPerLine;
    };

    PicturePack(void* base, size_t size, qint64 modifiedNs);
    bool ReadIndex();

    void* mBase;
    size_t mSize;
    qint64 mModifiedNs;
    std::unordered_map<QString, Entry> mEntries;
};
