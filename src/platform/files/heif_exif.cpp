#include "platform/files/heif_exif.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace tavrel::platform {
namespace {

constexpr quint32 fourcc(const char (&text)[5])
{
    return quint32(quint8(text[0])) << 24 | quint32(quint8(text[1])) << 16 |
           quint32(quint8(text[2])) << 8 | quint32(quint8(text[3]));
}

quint64 bigEndian(const unsigned char* bytes, size_t count)
{
    quint64 value = 0;
    for (size_t i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// How many top-level boxes are looked at before `meta` (a HEIF file has `ftyp`, `meta`
// and `mdat`, sometimes a few free or vendor boxes between them).
constexpr int kTopLevelBoxes = 64;
// How many pieces the Exif item may come in; a writer puts it in one.
constexpr quint64 kExifExtents = 1024;

// Bytes in memory read front to back; every read fails, reading nothing, past the end.
class Cursor {
public:
    Cursor(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    size_t left() const { return m_size - m_at; }
    size_t at() const { return m_at; }
    bool skip(quint64 count)
    {
        if (count > left())
            return false;
        m_at += size_t(count);
        return true;
    }
    // A big-endian number of `count` bytes (0 to 8; 0 reads a zero).
    bool number(size_t count, quint64& value)
    {
        if (count > 8 || count > left())
            return false;
        value = bigEndian(m_data + m_at, count);
        m_at += count;
        return true;
    }
    bool number32(quint64& value) { return number(4, value); }
    bool number16(quint64& value) { return number(2, value); }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// A box inside bytes in memory: its type and where its body lies.
struct Box {
    quint32 type = 0;
    size_t body = 0;
    size_t end = 0;
};

// The box at `at` inside [at, end), or nothing when its header or its size does not fit.
// A size of 0 runs to the end.
std::optional<Box> boxAt(const unsigned char* data, size_t at, size_t end)
{
    if (end < at || end - at < 8)
        return std::nullopt;
    quint64 size = bigEndian(data + at, 4);
    Box box;
    box.type = quint32(bigEndian(data + at + 4, 4));
    size_t header = 8;
    if (size == 1) {
        if (end - at < 16)
            return std::nullopt;
        size = bigEndian(data + at + 8, 8);
        header = 16;
    } else if (size == 0) {
        size = end - at;
    }
    if (size < header || size > end - at)
        return std::nullopt;
    box.body = at + header;
    box.end = at + size_t(size);
    return box;
}

// The children of a box's body [from, end), each in turn until `visit` returns false or
// a child does not fit.
template <typename Visit>
void forEachBox(const unsigned char* data, size_t from, size_t end, Visit visit)
{
    size_t at = from;
    while (const std::optional<Box> box = boxAt(data, at, end)) {
        if (!visit(*box))
            return;
        at = box->end;
    }
}

// The id of the first Exif item of an item list (`iinf`): its entries (`infe`) of
// version 2 and 3 name their item's type.
std::optional<quint32> exifItemId(const unsigned char* data, const Box& list)
{
    Cursor cursor(data + list.body, list.end - list.body);
    quint64 fullBox = 0, count = 0;
    if (!cursor.number32(fullBox) || !cursor.number(fullBox >> 24 == 0 ? 2 : 4, count))
        return std::nullopt;
    std::optional<quint32> found;
    forEachBox(data, list.body + cursor.at(), list.end, [&](const Box& entry) {
        if (entry.type != fourcc("infe"))
            return true;
        Cursor fields(data + entry.body, entry.end - entry.body);
        quint64 versionAndFlags = 0, id = 0, protection = 0, type = 0;
        if (!fields.number32(versionAndFlags))
            return true;
        const quint64 version = versionAndFlags >> 24;
        if (version < 2 || !fields.number(version == 2 ? 2 : 4, id) ||
            !fields.number16(protection) || !fields.number32(type))
            return true;
        if (type == fourcc("Exif")) {
            found = quint32(id);
            return false;
        }
        return true;
    });
    return found;
}

// Where an item lies, as its item location says.
struct ItemPlace {
    quint64 method = 0; // 0: in the file, 1: in the `meta` box's `idat`
    quint64 base = 0;
    std::vector<std::pair<quint64, quint64>> extents; // offset from the base, length
};

bool validFieldSize(quint64 size)
{
    return size == 0 || size == 4 || size == 8;
}

// The place of an item in the item locations (`iloc`, versions 0 to 2); nothing when
// the item is not there, its data lies in another file or is built from other items.
std::optional<ItemPlace> itemPlace(const unsigned char* data, const Box& locations, quint32 item)
{
    Cursor cursor(data + locations.body, locations.end - locations.body);
    quint64 versionAndFlags = 0, sizes = 0, count = 0;
    if (!cursor.number32(versionAndFlags) || !cursor.number16(sizes))
        return std::nullopt;
    const quint64 version = versionAndFlags >> 24;
    if (version > 2)
        return std::nullopt;
    const quint64 offsetSize = sizes >> 12 & 15, lengthSize = sizes >> 8 & 15;
    const quint64 baseSize = sizes >> 4 & 15, indexSize = version == 0 ? 0 : sizes & 15;
    if (!validFieldSize(offsetSize) || !validFieldSize(lengthSize) || !validFieldSize(baseSize) ||
        !validFieldSize(indexSize) || !cursor.number(version < 2 ? 2 : 4, count))
        return std::nullopt;
    const quint64 extentSize = indexSize + offsetSize + lengthSize;
    for (quint64 i = 0; i < count; ++i) {
        ItemPlace place;
        quint64 id = 0, reference = 0, extentCount = 0;
        if (!cursor.number(version < 2 ? 2 : 4, id) ||
            (version > 0 && !cursor.number16(place.method)) || !cursor.number16(reference) ||
            !cursor.number(size_t(baseSize), place.base) || !cursor.number16(extentCount))
            return std::nullopt;
        place.method &= 15;
        if (id != item) {
            if (!cursor.skip(extentCount * extentSize))
                return std::nullopt;
            continue;
        }
        if (reference != 0 || place.method > 1 || extentCount == 0 || extentCount > kExifExtents)
            return std::nullopt;
        for (quint64 e = 0; e < extentCount; ++e) {
            quint64 index = 0, offset = 0, length = 0;
            if (!cursor.number(size_t(indexSize), index) ||
                !cursor.number(size_t(offsetSize), offset) ||
                !cursor.number(size_t(lengthSize), length))
                return std::nullopt;
            place.extents.emplace_back(offset, length);
        }
        return place;
    }
    return std::nullopt;
}

// The item's bytes, gathered from its extents: in the file through `read`, or in the
// `idat` box. An extent of length 0 runs to the end of where it lies.
std::optional<std::vector<unsigned char>> itemBytes(const ItemPlace& place, const ReadAt& read,
                                                    quint64 fileSize, const unsigned char* idat,
                                                    size_t idatSize)
{
    const quint64 sourceSize = place.method == 0 ? fileSize : idatSize;
    if (place.method == 1 && idat == nullptr)
        return std::nullopt;
    std::vector<unsigned char> bytes;
    for (const auto& [offset, length] : place.extents) {
        if (offset > std::numeric_limits<quint64>::max() - place.base)
            return std::nullopt;
        const quint64 start = place.base + offset;
        if (start > sourceSize)
            return std::nullopt;
        const quint64 count = length == 0 ? sourceSize - start : length;
        if (count > sourceSize - start || count > kHeifExifBytes - bytes.size())
            return std::nullopt;
        const size_t at = bytes.size();
        bytes.resize(at + size_t(count));
        if (count == 0)
            continue; // an empty extent: nothing to copy, and no buffer to copy into
        if (place.method == 1)
            std::memcpy(bytes.data() + at, idat + start, size_t(count));
        else if (!read(start, bytes.data() + at, size_t(count)))
            return std::nullopt;
    }
    return bytes;
}

// An Exif item starts with the offset of its TIFF header (after it, usually past an
// "Exif\0\0" prefix as a JPEG's segment has); the TIFF part is what the parser takes.
std::optional<std::vector<unsigned char>> tiffPart(std::vector<unsigned char> item)
{
    if (item.size() < 4)
        return std::nullopt;
    const quint64 skip = bigEndian(item.data(), 4);
    if (skip > item.size() - 4)
        return std::nullopt;
    size_t start = 4 + size_t(skip);
    if (item.size() - start >= 6 && std::memcmp(item.data() + start, "Exif\0\0", 6) == 0)
        start += 6;
    if (item.size() - start < 8 || (std::memcmp(item.data() + start, "II*\0", 4) != 0 &&
                                    std::memcmp(item.data() + start, "MM\0*", 4) != 0))
        return std::nullopt;
    item.erase(item.begin(), item.begin() + std::ptrdiff_t(start));
    return item;
}

// The Exif item named and placed by the `meta` box (its body, after its version).
std::optional<std::vector<unsigned char>> exifFromMeta(const std::vector<unsigned char>& meta,
                                                       const ReadAt& read, quint64 fileSize)
{
    std::optional<Box> list, locations, idat;
    forEachBox(meta.data(), 4, meta.size(), [&](const Box& box) {
        if (box.type == fourcc("iinf") && !list)
            list = box;
        else if (box.type == fourcc("iloc") && !locations)
            locations = box;
        else if (box.type == fourcc("idat") && !idat)
            idat = box;
        return true;
    });
    if (!list || !locations)
        return std::nullopt;
    const std::optional<quint32> item = exifItemId(meta.data(), *list);
    if (!item)
        return std::nullopt;
    const std::optional<ItemPlace> place = itemPlace(meta.data(), *locations, *item);
    if (!place)
        return std::nullopt;
    std::optional<std::vector<unsigned char>> bytes =
        itemBytes(*place, read, fileSize, idat ? meta.data() + idat->body : nullptr,
                  idat ? idat->end - idat->body : 0);
    if (!bytes)
        return std::nullopt;
    return tiffPart(std::move(*bytes));
}

} // namespace

bool isHeif(const unsigned char* head, size_t size)
{
    const std::optional<Box> box = boxAt(head, 0, size);
    if (!box || box->type != fourcc("ftyp") || box->end - box->body < 8)
        return false;
    static constexpr std::array<quint32, 9> kBrands = {
        fourcc("mif1"), fourcc("msf1"), fourcc("heic"), fourcc("heix"), fourcc("heim"),
        fourcc("heis"), fourcc("avif"), fourcc("avis"), fourcc("miaf")};
    const auto known = [](quint64 brand) {
        return std::find(kBrands.begin(), kBrands.end(), quint32(brand)) != kBrands.end();
    };
    // The major brand, the minor version, then the compatible brands.
    if (known(bigEndian(head + box->body, 4)))
        return true;
    for (size_t at = box->body + 8; at + 4 <= box->end; at += 4) {
        if (known(bigEndian(head + at, 4)))
            return true;
    }
    return false;
}

std::optional<std::vector<unsigned char>> heifExifItem(const ReadAt& read, quint64 fileSize)
{
    quint64 offset = 0;
    for (int boxes = 0; boxes < kTopLevelBoxes && fileSize - offset >= 8; ++boxes) {
        unsigned char header[16];
        if (!read(offset, header, 8))
            return std::nullopt;
        quint64 size = bigEndian(header, 4);
        const quint32 type = quint32(bigEndian(header + 4, 4));
        quint64 headerSize = 8;
        if (size == 1) {
            if (fileSize - offset < 16 || !read(offset + 8, header + 8, 8))
                return std::nullopt;
            size = bigEndian(header + 8, 8);
            headerSize = 16;
        } else if (size == 0) {
            size = fileSize - offset;
        }
        if (size < headerSize || size > fileSize - offset)
            return std::nullopt;
        if (boxes == 0) {
            // Only a file that starts as HEIF does is walked any further.
            if (type != fourcc("ftyp") || size - headerSize > 4096)
                return std::nullopt;
            std::vector<unsigned char> head(static_cast<size_t>(size));
            if (!read(0, head.data(), head.size()) || !isHeif(head.data(), head.size()))
                return std::nullopt;
        }
        if (type == fourcc("meta")) {
            const quint64 bodySize = size - headerSize;
            if (bodySize < 4 || bodySize > kHeifMetaBytes)
                return std::nullopt;
            std::vector<unsigned char> meta(static_cast<size_t>(bodySize));
            if (!read(offset + headerSize, meta.data(), meta.size()))
                return std::nullopt;
            return exifFromMeta(meta, read, fileSize);
        }
        offset += size;
    }
    return std::nullopt;
}

} // namespace tavrel::platform
