// How whoever runs a batch watches it and stops it: the batch reports its progress after
// every file and every step of a copy, and asks between them whether to go on.
#pragma once

#include <QtGlobal>

namespace tavrel::engine {

struct BatchProgress {
    int filesDone = 0;
    int fileCount = 0;
    qint64 bytesDone = 0;  // copy mode only
    qint64 bytesTotal = 0; // copy mode only: the size of every listed file
    // Numbers the file under way has skipped so far because their names were taken.
    qint64 numbersSkipped = 0;
};

class BatchControl {
public:
    virtual ~BatchControl() = default;
    // Read between files and between the steps of a copy, from the batch's thread.
    virtual bool cancelRequested() = 0;
    virtual void progressed(const BatchProgress& progress) = 0;
};

} // namespace tavrel::engine
