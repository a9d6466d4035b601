/*
 * Reads and writes a pack file of finished pictures. Open maps the whole file read-only and hands
 * the mapping to a PicturePack, whose ReadIndex checks the header and every index entry before
 * building a name-to-pixels map. Picture then wraps pixels in place without copying, so each image
 * it returns depends on the mapping that the destructor removes. Write lays out the same format
 * from decoded images and replaces the file in one step.
 */
#include "platform/PicturePack.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file: a header, one index entry per picture, then the pixel rows of each
// picture. Numbers are in the byte order of the machine that wrote the file; a
// file from a machine of the other order fails the byte-order check and is
// not used.
struct FileHeader
{
    char magic[8];
    quint32 version;
    quint32 byteOrder;
    quint32 count;
    quint32 entrySize;
    // Must equal the mapped size, so a truncated or extended file is rejected.
    quint64 fileSize;
};

struct FileEntry
{
    char name[40]; // NUL-terminated, NUL-padded
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format;
    quint64 offset;
};

// The structs are copied to and from the file byte for byte, so their layout is the file format.
static_assert(sizeof(FileHeader) == 32 && sizeof(FileEntry) == 64);

constexpr char kMagic[8] = {'D', 'K', 'H', 'P', 'I', 'C', 'T', '\0'};
constexpr quint32 kVersion = 1;
constexpr quint32 kByteOrder = 0x01020304;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
// Pixel rows start on a cache line.
constexpr quint64 kAlignment = 64;
// Far beyond any picture of the program; a bound that keeps a damaged index
// from describing sizes whose products overflow.
constexpr quint32 kLargestSide = 16384;

// Rounds up to the next multiple of 64; for example, 100 becomes 128, and 128 stays 128.
quint64 Aligned(quint64 offset)
{
    return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

qint64 ModificationTimeNs(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

} // namespace

QString PicturePack::FileName()
{
    return QStringLiteral("pictures.pack");
}

std::unique_ptr<PicturePack> PicturePack::Open(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status = {};
    void* base = MAP_FAILED;
    // A file shorter than the header is never mapped, which lets ReadIndex copy the header without
    // a bounds check.
    if (::fstat(fd, &status) == 0 && status.st_size >= qint64(sizeof(FileHeader)))
        base = ::mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping keeps the file; the descriptor is not needed any more.
    ::close(fd);
    if (base == MAP_FAILED)
        return nullptr;
    // The pack owns the mapping from here on, so every failed return below unmaps it through the
    // destructor.
    std::unique_ptr<PicturePack> pack(
        new PicturePack(base, size_t(status.st_size), ModificationTimeNs(status)));
    if (!pack->ReadIndex())
        return nullptr;
    return pack;
}

std::optional<qint64> PicturePack::FileModifiedNs(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return ModificationTimeNs(status);
}

PicturePack::PicturePack(void* base, size_t size, qint64 modifiedNs)
    : mBase(base), mSize(size), mModifiedNs(modifiedNs)
{
}

PicturePack::~PicturePack()
{
    ::munmap(mBase, mSize);
}

bool PicturePack::ReadIndex()
{
    const auto* bytes = static_cast<const uchar*>(mBase);
    FileHeader header;
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
        header.byteOrder != kByteOrder || header.entrySize != sizeof(FileEntry) ||
        header.fileSize != mSize)
        return false;
    // The sum is computed in 64 bits, so a huge count cannot wrap past the size check.
    const quint64 indexEnd = sizeof(FileHeader) + quint64(header.count) * sizeof(FileEntry);
    if (indexEnd > mSize)
        return false;
    mEntries.reserve(header.count);
    for (quint32 i = 0; i < header.count; ++i) {
        FileEntry entry;
        std::memcpy(&entry, bytes + sizeof(FileHeader) + i * sizeof(FileEntry), sizeof entry);
        // The name must be non-empty and must end with a NUL inside its 40 bytes.
        const size_t nameLength = strnlen(entry.name, sizeof entry.name);
        if (nameLength == 0 || nameLength == sizeof entry.name)
            return false;
        // The side bounds keep bytesPerLine times height well within 64 bits. The last test
        // subtracts instead of adding, which is valid only because offset was already checked to
        // be at most mSize.
        if (entry.format != quint32(kFormat) || entry.width == 0 || entry.height == 0 ||
            entry.width > kLargestSide || entry.height > kLargestSide ||
            entry.bytesPerLine < entry.width * 4 || entry.bytesPerLine % 4 != 0 ||
            entry.bytesPerLine > kLargestSide * 8 || entry.offset % 4 != 0 ||
            entry.offset < indexEnd || entry.offset > mSize ||
            quint64(entry.bytesPerLine) * entry.height > mSize - entry.offset)
            return false;
        // A repeated name makes the whole pack invalid rather than leaving one of the two pictures
        // hidden.
        const bool added = mEntries
                               .emplace(QString::fromLatin1(entry.name, qsizetype(nameLength)),
                                        Entry{bytes + entry.offset, int(entry.width),
                                              int(entry.height), qsizetype(entry.bytesPerLine)})
                               .second;
        if (!added)
            return false;
    }
    return true;
}

QImage PicturePack::Picture(QStringView name) const
{
    const auto found = mEntries.find(name.toString());
    if (found == mEntries.end())
        return {};
    const Entry& entry = found->second;
    // The pixels stay in the read-only mapping; nothing is copied here.
    return QImage(entry.pixels, entry.width, entry.height, entry.bytesPerLine, kFormat);
}

bool PicturePack::Write(const QString& path,
                        const std::vector<std::pair<QString, QImage>>& pictures)
{
    std::vector<FileEntry> entries;
    std::vector<QImage> converted;
    // Pixel data starts after the header and the index, aligned; for three pictures, 32 + 3 × 64 =
    // 224 rounds up to 256.
    quint64 offset = Aligned(sizeof(FileHeader) + pictures.size() * sizeof(FileEntry));
    for (const auto& [name, picture] : pictures) {
        const QByteArray latin = name.toLatin1();
        FileEntry entry = {};
        if (picture.isNull() || latin.isEmpty() || latin.size() >= qsizetype(sizeof entry.name) ||
            picture.width() > int(kLargestSide) || picture.height() > int(kLargestSide))
            return false;
        std::memcpy(entry.name, latin.constData(), size_t(latin.size()));
        // Converted images are kept until their rows are written after the index.
        converted.push_back(picture.convertToFormat(kFormat));
        entry.width = quint32(picture.width());
        entry.height = quint32(picture.height());
        // Rows are packed with no padding: four bytes per premultiplied ARGB32 pixel.
        entry.bytesPerLine = entry.width * 4;
        entry.format = quint32(kFormat);
        entry.offset = offset;
        offset = Aligned(offset + quint64(entry.bytesPerLine) * entry.height);
        entries.push_back(entry);
    }

    FileHeader header = {};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.byteOrder = kByteOrder;
    header.count = quint32(entries.size());
    header.entrySize = sizeof(FileEntry);
    // The final offset includes the padding after the last picture, and it matches the size that
    // padTo(offset) below makes the file.
    header.fileSize = offset;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Writes zeros from the current position up to `position`, which the offsets computed above
    // never place behind it.
    const auto padTo = [&file](quint64 position) {
        const QByteArray zeros(qsizetype(position - quint64(file.pos())), '\0');
        file.write(zeros);
    };
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (const FileEntry& entry : entries)
        file.write(reinterpret_cast<const char*>(&entry), sizeof entry);
    for (size_t i = 0; i < entries.size(); ++i) {
        padTo(entries[i].offset);
        for (int y = 0; y < converted[i].height(); ++y)
            file.write(reinterpret_cast<const char*>(converted[i].constScanLine(y)),
                       entries[i].bytesPerLine);
    }
    // The file must end exactly at header.fileSize, or ReadIndex rejects it.
    padTo(offset);
    // QSaveFile puts the file in place only here; a failed write makes commit return false and
    // leaves the old file untouched.
    return file.commit();
}
