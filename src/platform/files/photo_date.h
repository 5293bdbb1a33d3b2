// The date a picture was taken, from the metadata a camera or a photo program writes
// in it (EXIF, XMP), read with exiv2 from a bounded head of the file.
#pragma once

#include "platform/files/file_facts.h"

#include <QtGlobal>
#include <optional>
#include <string_view>

namespace tavrel::platform {

// How much of a file is read for its metadata: a camera's JPEG or TIFF-based raw holds it
// near the start. The first part first; the rest of the head only when that held no date.
inline constexpr qint64 kPhotoFirstHeadBytes = 64 * 1024;
inline constexpr qint64 kPhotoHeadBytes = 256 * 1024;

// The date taken of the file with that name in the folder, or nothing: no such date,
// metadata that cannot be read, or not a regular file (a FIFO is never waited on, a link
// is not followed). Only the head is read, but for a WebP, whose metadata follows the
// picture (its chunks are walked and its metadata chunks alone read), and a HEIF file
// (HEIC, AVIF), whose Exif item is read where its `meta` box places it.
std::optional<WallClock> readPhotoDate(int folderFd, const char* name);

// The same, from bytes already in memory (a file's head).
std::optional<WallClock> photoDateFromBytes(const unsigned char* data, size_t size);

// The date taken of Exif data alone, from its TIFF header on (a HEIF file's Exif item).
std::optional<WallClock> photoDateFromExif(const unsigned char* tiff, size_t size);

// A date as EXIF ("2024:05:01 12:34:56") or XMP ("2024-05-01T12:34:56.5+02:00") writes
// it, with the fraction of a second in subSeconds (EXIF's SubSec digits) when given.
// The wall-clock fields as written: a zone, when there is one, is left aside. Nothing
// for a date that is blank, zero or out of range.
std::optional<WallClock> parseMetadataDate(std::string_view text, std::string_view subSeconds = {});

} // namespace tavrel::platform
