// Pictures with metadata for the tests of the order by date taken: small files made by
// exiv2 itself (its blank JPEG, PNG and TIFF), with the EXIF and XMP tags given.
#pragma once

#include <QByteArray>
#include <exiv2/exiv2.hpp>
#include <string>
#include <utility>
#include <vector>

using PhotoTags = std::vector<std::pair<std::string, std::string>>;

// Writes a picture of the exiv2 image type (Exiv2::ImageType::jpeg, png, tiff) at path,
// holding the tags ("Exif.*" or "Xmp.*" keys); false when it could not be written.
inline bool writePhoto(const QByteArray& path, int imageType, const PhotoTags& tags = {})
{
    try {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::create(imageType, path.toStdString());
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
