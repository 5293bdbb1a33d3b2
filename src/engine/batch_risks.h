// What in a batch deserves a question before it runs, one stray click being enough to
// start it: renaming the files of the user's home folder itself or of a system folder,
// where programs find their files by name, or renaming hidden files, which are the
// settings of programs. Copies leave every name as it was and raise no question.
#pragma once

#include "engine/batch_request.h"

#include <QByteArray>
#include <vector>

namespace tavrel::engine {

enum class BatchPlace {
    Ordinary,
    HomeFolder,   // the user's home folder itself (not a folder inside it)
    SystemFolder, // "/", "/etc", "/usr" and the like, or a folder inside one
};

struct BatchRisks {
    BatchPlace place = BatchPlace::Ordinary;
    std::vector<QByteArray> hiddenNames; // listed hidden files the batch would rename

    bool any() const { return place != BatchPlace::Ordinary || !hiddenNames.empty(); }
};

// The folder is the request's, named as the kernel opens it; so must the home folder be.
BatchRisks assessRisks(const BatchRequest& request, const QByteArray& homeFolder);

// Whether the folder is one of the system's own, or lies inside one.
bool isSystemFolder(const QByteArray& folder);

} // namespace tavrel::engine
