// The Exif of a HEIF file (a phone's HEIC, an AVIF): an item of the file, named in the
// `meta` box's item list and placed by its item locations, in the file or in the box's
// own data. exiv2 0.27 misses it in the grid images phones write, and a bounded head of
// the file misses it where the item lies after the picture; here the boxes are walked
// by their headers and only the `meta` box and the item itself are read.
#pragma once

#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace tavrel::platform {

// The most that is read of a `meta` box and of the Exif item (a camera's JPEG holds
// at most 64 KiB of Exif; a phone's `meta` box of a tiled picture a few KiB).
inline constexpr size_t kHeifMetaBytes = 1024 * 1024;
inline constexpr size_t kHeifExifBytes = 1024 * 1024;

// Reads count bytes at offset into `into`; false when they cannot all be read.
using ReadAt = std::function<bool(quint64 offset, unsigned char* into, size_t count)>;

// Whether the bytes start with a HEIF file's `ftyp` box (brands heic, mif1, avif, ...).
bool isHeif(const unsigned char* head, size_t size);

// The Exif item of a HEIF file of fileSize bytes, from its TIFF header on, or nothing:
// not a HEIF file, no Exif item, or boxes and locations that do not hold together
// (past their box or the file, sizes beyond the limits above, data kept by reference).
// Every read goes through `read` and asks for at most kHeifMetaBytes.
std::optional<std::vector<unsigned char>> heifExifItem(const ReadAt& read, quint64 fileSize);

} // namespace tavrel::platform
