// The date reader on arbitrary bytes: whatever a file holds, reading its date taken
// ends, without a crash or a leak, with a valid wall clock or nothing. The bytes go
// through exiv2 as a file's head would.
#include "fuzz_check.h"
#include "platform/files/photo_date.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(tavrel::platform::kPhotoHeadBytes))
        return 0;
    const auto date = tavrel::platform::photoDateFromBytes(data, size);
    if (date) {
        FUZZ_CHECK(date->month >= 1 && date->month <= 12);
        FUZZ_CHECK(date->day >= 1 && date->day <= 31);
        FUZZ_CHECK(date->hour >= 0 && date->hour <= 23);
        FUZZ_CHECK(date->minute >= 0 && date->minute <= 59);
        FUZZ_CHECK(date->second >= 0 && date->second <= 60);
        FUZZ_CHECK(date->nanosecond >= 0 && date->nanosecond < 1000000000);
    }
    return 0;
}
