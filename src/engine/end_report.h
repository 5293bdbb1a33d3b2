// The message that ends a batch in which files failed: how many, why for the first few,
// and the whole list for the box's details.
#pragma once

#include "engine/batch_request.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tavrel::engine {

struct EndReport {
    QString text;    // the count line, then "name: reason" for the first few
    QString details; // "name: reason" for every file that failed, one a line
};

// How many failed files the text names one by one.
inline constexpr int kFailuresNamed = 5;

// "N de M <what>", then the first few lines, and all of them as the details; nothing
// for no lines.
std::optional<EndReport> failureReport(const QStringList& lines, qsizetype total,
                                       const QString& what);

// Nothing when every file got its new name or its copy, or kept its name by the rule for
// names held by entries the look-up does not count. A cancel, or the overflow stop, that
// left files undone is the user's doing or has its own message: those files are not
// counted; files undone because the folder could no longer be looked into are.
std::optional<EndReport> endReport(const BatchReport& report, bool copyMode);

} // namespace tavrel::engine
