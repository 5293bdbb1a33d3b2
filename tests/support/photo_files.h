// Pictures with metadata for the tests of the order by date taken: small files made by
// exiv2 itself (its blank JPEG, PNG and TIFF), with the EXIF and XMP tags given.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <exiv2/exiv2.hpp>
#include <string>
#include <utility>
#include <vector>

using PhotoTags = std::vector<std::pair<std::string, std::string>>;

// A TIFF of one grey pixel, little-endian, with the tags a reader needs and no other:
// exiv2 makes no TIFF from nothing, only adds tags to one.
inline QByteArray minimalTiff()
{
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    const auto append16 = [&](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto append32 = [&](quint32 v) {
        append16(quint16(v & 0xffff));
        append16(quint16(v >> 16));
    };
    // Tag, type (3 = SHORT, 4 = LONG), count 1, value.
    const quint32 pixelAt = 8 + 2 + 8 * 12 + 4;
    const quint16 entries[][2] = {{256, 3}, {257, 3}, {258, 3}, {259, 3},
                                  {262, 3}, {273, 4}, {278, 3}, {279, 4}};
    const quint32 values[] = {1, 1, 8, 1, 1, pixelAt, 1, 1};
    append16(8);
    for (int i = 0; i < 8; ++i) {
        append16(entries[i][0]);
        append16(entries[i][1]);
        append32(1);
        append32(values[i]);
    }
    append32(0);
    tiff.append('\x80');
    return tiff;
}

// Writes a picture of the exiv2 image type (Exiv2::ImageType::jpeg, png, tiff) at path,
// holding the tags ("Exif.*" or "Xmp.*" keys); false when it could not be written.
inline bool writePhoto(const QByteArray& path, int imageType, const PhotoTags& tags = {})
{
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        if (imageType == Exiv2::ImageType::tiff) {
            QFile file(QString::fromLocal8Bit(path));
            if (!file.open(QIODevice::WriteOnly) || file.write(minimalTiff()) < 0)
                return false;
        }
        Exiv2::Image::AutoPtr image =
            imageType == Exiv2::ImageType::tiff
                ? Exiv2::ImageFactory::open(path.toStdString())
                : Exiv2::ImageFactory::create(imageType, path.toStdString());
        if (imageType == Exiv2::ImageType::tiff)
            image->readMetadata();
        for (const auto& [key, value] : tags) {
            if (key.rfind("Xmp.", 0) == 0)
                image->xmpData()[key] = value;
            else
                image->exifData()[key] = value;
        }
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
