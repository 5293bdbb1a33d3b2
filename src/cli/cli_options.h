// The options of tavrel-cli: what the user asked for, read from the arguments, with the
// rules of the window's fields applied.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavrel::cli {

// The exit statuses.
inline constexpr int kStatusDone = 0;
inline constexpr int kStatusSomeFailed = 1;
inline constexpr int kStatusUsage = 2;
inline constexpr int kStatusRefused = 3;

// The window's field limits.
inline constexpr int kPatternLimit = 40;  // Text1
inline constexpr int kCodeLimit = 30;     // Text2
inline constexpr int kStartLimit = 5;     // Text3
inline constexpr int kExtensionLimit = 5; // Text4

struct CliOptions {
    QByteArray folder; // absolute, exact bytes
    QString pattern;   // blanks trimmed at the ends
    QString code = QStringLiteral("MPQ");
    QString start = QStringLiteral("000");
    bool customExtension = false;
    QString extension;
    bool copy = false;
    QString order = QStringLiteral("alfabetica");
    bool reverse = false;
    bool dryRun = false;
    bool undo = false;
    bool yes = false;
    bool noUndo = false;
    bool json = false;
    bool quiet = false;
};

struct ParsedOptions {
    bool proceed = false; // false: end at once with status, printing output and error
    int status = kStatusDone;
    QByteArray output;
    QByteArray error;
    CliOptions options;
};

// Reads the arguments as the program received them, its name first.
ParsedOptions parseOptions(const QList<QByteArray>& arguments);

QByteArray helpText();
QByteArray versionText();

} // namespace tavrel::cli
