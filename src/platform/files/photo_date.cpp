#include "platform/files/photo_date.h"

#include "platform/files/heif_exif.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tavrel::platform {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads `count` digits at `at` into value; false when they are not all digits.
bool readNumber(std::string_view text, size_t& at, size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!isDigit(text[at + i]))
            return false;
        value = value * 10 + (text[at + i] - '0');
    }
    at += count;
    return true;
}

bool readSeparator(std::string_view text, size_t& at, std::string_view allowed)
{
    if (at >= text.size() || allowed.find(text[at]) == std::string_view::npos)
        return false;
    ++at;
    return true;
}

// Up to nine digits of a fraction of a second, as nanoseconds; stops at the first other
// character.
int fractionNanoseconds(std::string_view digits)
{
    int nanoseconds = 0;
    int scale = 100000000;
    for (char c : digits) {
        if (!isDigit(c))
            break;
        nanoseconds += (c - '0') * scale;
        scale /= 10;
        if (scale == 0)
            break;
    }
    return nanoseconds;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[size_t(month - 1)];
}

// exiv2 writes its complaints to standard error unless told not to, and its XMP toolkit
// must be set up once, with a lock, before threads use it.
std::mutex xmpMutex;

void lockXmp(void*, bool lock)
{
    if (lock)
        xmpMutex.lock();
    else
        xmpMutex.unlock();
}

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::LogMsg::setHandler(nullptr);
        Exiv2::XmpParser::initialize(lockXmp, nullptr);
        Exiv2::enableBMFF(true);
    });
}

std::string exifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    return found == exif.end() ? std::string() : found->toString();
}

std::string xmpText(const Exiv2::XmpData& xmp, const char* key)
{
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    return found == xmp.end() ? std::string() : found->toString();
}

// The date tags a photo program reads, in the order it prefers them, each with the tag
// holding its fraction of a second.
struct ExifDateTag {
    const char* date;
    const char* subSeconds;
};
constexpr std::array<ExifDateTag, 4> kExifDateTags = {{
    {"Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal"},
    {"Exif.Image.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal"},
    {"Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized"},
    {"Exif.Image.DateTime", "Exif.Photo.SubSecTime"},
}};
constexpr std::array<const char*, 3> kXmpDateTags = {
    "Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"};

std::optional<WallClock> dateFromExif(const Exiv2::ExifData& exif)
{
    if (!exif.empty()) {
        for (const ExifDateTag& tag : kExifDateTags) {
            if (auto date =
                    parseMetadataDate(exifText(exif, tag.date), exifText(exif, tag.subSeconds)))
                return date;
        }
    }
    return std::nullopt;
}

std::optional<WallClock> dateFromMetadata(Exiv2::Image& image)
{
    if (auto date = dateFromExif(image.exifData()))
        return date;
    const Exiv2::XmpData& xmp = image.xmpData();
    if (!xmp.empty()) {
        for (const char* key : kXmpDateTags) {
            if (auto date = parseMetadataDate(xmpText(xmp, key)))
                return date;
        }
    }
    return std::nullopt;
}

// Reads up to `limit` bytes from the start of the file; fewer when it is shorter.
bool readHead(int fd, qint64 limit, std::vector<unsigned char>& head)
{
    head.resize(static_cast<size_t>(limit));
    size_t filled = 0;
    while (filled < head.size()) {
        const ssize_t got =
            ::pread(fd, head.data() + filled, head.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    head.resize(filled);
    return true;
}

quint32 littleEndian32(const unsigned char* bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 |
           quint32(bytes[3]) << 24;
}

bool readAt(int fd, qint64 offset, unsigned char* into, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got =
            ::pread(fd, into + filled, count - filled, off_t(offset + qint64(filled)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        filled += size_t(got);
    }
    return true;
}

bool isWebp(const std::vector<unsigned char>& head)
{
    return head.size() >= 12 && std::memcmp(head.data(), "RIFF", 4) == 0 &&
           std::memcmp(head.data() + 8, "WEBP", 4) == 0;
}

// A WebP keeps its EXIF and XMP in chunks after the picture's: its chunks are walked by
// their headers, and a WebP of only its header and metadata chunks is made, reading at
// most kPhotoHeadBytes of them.
std::vector<unsigned char> webpMetadata(int fd, qint64 fileSize)
{
    std::vector<unsigned char> kept = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    qint64 offset = 12;
    qint64 budget = kPhotoHeadBytes;
    for (int chunks = 0; chunks < 4096 && offset + 8 <= fileSize; ++chunks) {
        unsigned char header[8];
        if (!readAt(fd, offset, header, sizeof header))
            break;
        const qint64 size = littleEndian32(header + 4);
        const qint64 padded = size + (size & 1);
        const bool metadata = std::memcmp(header, "VP8X", 4) == 0 ||
                              std::memcmp(header, "EXIF", 4) == 0 ||
                              std::memcmp(header, "XMP ", 4) == 0;
        if (metadata) {
            if (padded > budget || offset + 8 + padded > fileSize)
                break;
            budget -= padded;
            const size_t at = kept.size();
            kept.resize(at + 8 + size_t(padded));
            std::memcpy(kept.data() + at, header, sizeof header);
            if (!readAt(fd, offset + 8, kept.data() + at + 8, size_t(padded)))
                break;
        }
        offset += 8 + padded;
    }
    const quint32 riffSize = quint32(kept.size() - 8);
    for (int i = 0; i < 4; ++i)
        kept[size_t(4 + i)] = static_cast<unsigned char>(riffSize >> (8 * i));
    return kept;
}

// The date of a HEIF file's Exif item, found by the file's boxes through `read`.
std::optional<WallClock> heifDate(const ReadAt& read, quint64 fileSize)
{
    const std::optional<std::vector<unsigned char>> tiff = heifExifItem(read, fileSize);
    return tiff ? photoDateFromExif(tiff->data(), tiff->size()) : std::nullopt;
}

} // namespace

std::optional<WallClock> photoDateFromExif(const unsigned char* tiff, size_t size)
{
    if (tiff == nullptr || size == 0)
        return std::nullopt;
    prepareExiv2();
    try {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, tiff, static_cast<uint32_t>(size));
        return dateFromExif(exif);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<WallClock> parseMetadataDate(std::string_view text, std::string_view subSeconds)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    WallClock when;
    size_t at = 0;
    if (!readNumber(text, at, 4, when.year))
        return std::nullopt;
    // A date alone (XMP allows one, even a year and month alone) counts from its start.
    when.month = when.day = 1;
    if (readSeparator(text, at, ":-")) {
        if (!readNumber(text, at, 2, when.month))
            return std::nullopt;
        if (readSeparator(text, at, ":-")) {
            if (!readNumber(text, at, 2, when.day))
                return std::nullopt;
            if (readSeparator(text, at, " T")) {
                if (!readNumber(text, at, 2, when.hour) || !readSeparator(text, at, ":") ||
                    !readNumber(text, at, 2, when.minute))
                    return std::nullopt;
                if (readSeparator(text, at, ":")) {
                    if (!readNumber(text, at, 2, when.second))
                        return std::nullopt;
                    if (at < text.size() && (text[at] == '.' || text[at] == ','))
                        when.nanosecond = fractionNanoseconds(text.substr(at + 1));
                }
            }
        }
    }
    if (when.year == 0 || when.month < 1 || when.month > 12 || when.day < 1 ||
        when.day > daysInMonth(when.year, when.month) || when.hour > 23 || when.minute > 59 ||
        when.second > 60)
        return std::nullopt;
    while (!subSeconds.empty() && subSeconds.front() == ' ')
        subSeconds.remove_prefix(1);
    if (when.nanosecond == 0 && !subSeconds.empty())
        when.nanosecond = fractionNanoseconds(subSeconds);
    return when;
}

std::optional<WallClock> photoDateFromBytes(const unsigned char* data, size_t size)
{
    if (data == nullptr || size == 0)
        return std::nullopt;
    prepareExiv2();
    try {
        // The factory reads the bytes where they are (a MemIo over them), never a file.
        auto image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
        if (image.get() != nullptr) {
            // A head that ends inside the file's data (a large colour profile, the
            // picture itself) ends the read with an error, after the metadata before that
            // point was taken in: that metadata still counts.
            try {
                image->readMetadata();
            } catch (...) {
            }
            if (auto date = dateFromMetadata(*image))
                return date;
        }
    } catch (...) {
    }
    // exiv2 finds no Exif in some HEIF files (the grid images phones write): their
    // Exif item is looked for by the file's own boxes.
    if (!isHeif(data, size))
        return std::nullopt;
    const ReadAt inMemory = [data, size](quint64 offset, unsigned char* into, size_t count) {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(into, data + offset, count);
        return true;
    };
    return heifDate(inMemory, size);
}

std::optional<WallClock> readPhotoDate(int folderFd, const char* name)
{
    const int fd =
        ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<WallClock> date;
    std::vector<unsigned char> head;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Most pictures hold their date in the first 64 KiB (a JPEG's EXIF segment is at
        // most that long); only a file without a date there is read further.
        // A HEIF file keeps its Exif where its item locations say: not read further as
        // a head, but found by them.
        for (qint64 limit : {kPhotoFirstHeadBytes, kPhotoHeadBytes}) {
            if (!readHead(fd, std::min<qint64>(limit, st.st_size), head))
                break;
            date = photoDateFromBytes(head.data(), head.size());
            if (date || qint64(head.size()) < limit || isHeif(head.data(), head.size()))
                break;
        }
        const bool wholeFileRead = qint64(head.size()) >= st.st_size;
        if (!date && !wholeFileRead && isWebp(head)) {
            const std::vector<unsigned char> metadata = webpMetadata(fd, st.st_size);
            date = photoDateFromBytes(metadata.data(), metadata.size());
        }
        if (!date && !wholeFileRead && isHeif(head.data(), head.size())) {
            const ReadAt inFile = [fd](quint64 offset, unsigned char* into, size_t count) {
                return offset <= quint64(std::numeric_limits<qint64>::max()) &&
                       readAt(fd, qint64(offset), into, count);
            };
            date = heifDate(inFile, quint64(st.st_size));
        }
    }
    ::close(fd);
    return date;
}

} // namespace tavrel::platform
