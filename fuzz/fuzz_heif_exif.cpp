// The Exif item reader of HEIF files on arbitrary bytes taken as a whole file: it ends
// without a crash or a leak, asks only for bytes inside the file and never for more than
// its limit at once, and what it finds is within the limit and starts with a TIFF
// header, from which the date read is a valid wall clock or nothing.
#include "fuzz_check.h"
#include "platform/files/heif_exif.h"
#include "platform/files/photo_date.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace tavrel::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ReadAt read = [&](quint64 offset, unsigned char* into, size_t count) {
        FUZZ_CHECK(count <= kHeifMetaBytes);
        FUZZ_CHECK(offset <= size && count <= size - offset);
        std::memcpy(into, data + offset, count);
        return true;
    };
    const auto item = heifExifItem(read, size);
    if (!item)
        return 0;
    FUZZ_CHECK(item->size() >= 8 && item->size() <= kHeifExifBytes);
    FUZZ_CHECK(std::memcmp(item->data(), "II*\0", 4) == 0 ||
               std::memcmp(item->data(), "MM\0*", 4) == 0);
    if (const auto date = photoDateFromExif(item->data(), item->size())) {
        FUZZ_CHECK(date->month >= 1 && date->month <= 12);
        FUZZ_CHECK(date->day >= 1 && date->day <= 31);
        FUZZ_CHECK(date->hour >= 0 && date->hour <= 23);
        FUZZ_CHECK(date->nanosecond >= 0 && date->nanosecond < 1000000000);
    }
    return 0;
}
