// The start number of a test's batch, written as the start field holds it ("000").
#pragma once

#include "engine/start_number.h"

// A text the field could not hold throws: the test fails at once.
inline tavrel::engine::StartNumber startAt(QStringView text)
{
    return tavrel::engine::StartNumber::fromText(text).value();
}
