// What the user gives for a batch, in the window's fields or in tavrel-cli's options:
// the designed defaults and limits of every field, the rules that refuse a value, and
// the request a valid form makes for a folder's found files. Both front ends fill this
// form; each puts its refusals into its own words.
#pragma once

#include "engine/batch_request.h"
#include "engine/file_order.h"
#include "engine/folder_series.h"
#include "engine/found_files.h"
#include "engine/start_number.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace tavrel::engine {

enum class FormField { Pattern, InitialCode, Start, CustomExtension, Companions };

enum class FormProblem {
    TooLong,    // more characters than the field holds (limit says how many)
    HoldsSlash, // a "/" would reach outside the folder
    NotDigits,  // the start is not 1 to 5 plain decimal digits
    // Companions with one custom extension for all: the members of a group would all
    // get the same name.
    NeedOwnEndings,
};

// Where the batch's first number comes from: the start field as typed, or the number
// after the highest of the folder's names made of the initial code and digits.
enum class StartMode { Typed, ContinueFolder };

struct FormRefusal {
    FormField field = FormField::Pattern;
    FormProblem problem = FormProblem::TooLong;
    int limit = 0; // for TooLong

    friend bool operator==(const FormRefusal&, const FormRefusal&) = default;
};

struct BatchForm {
    // The most characters each field holds: Text1 to Text4.
    static constexpr int kPatternLimit = 40;
    static constexpr int kCodeLimit = 30;
    static constexpr int kStartLimit = StartNumber::kMostDigits;
    static constexpr int kExtensionLimit = 5;

    // The designed texts the fields start with.
    static QString defaultPattern() { return QStringLiteral("*.*"); }
    static QString defaultCode() { return QStringLiteral("MPQ"); }
    static QString defaultStart() { return QStringLiteral("000"); }
    static QString defaultCustomExtension() { return QStringLiteral("MPQ"); }

    QString pattern = defaultPattern(); // as typed; its blanks at the ends do not count
    QString initialCode = defaultCode();
    QString startText = defaultStart(); // empty: the default start
    bool customExtensionChosen = false;
    QString customExtension = defaultCustomExtension();
    bool copyMode = false;
    OrderChoice order;
    // Companion files share one number with the file they go with.
    bool companions = false;
    StartMode startMode = StartMode::Typed;

    // The pattern as it is matched: the blanks at its ends taken off.
    QString effectivePattern() const;
    // The first field that breaks its rule, in the fields' order; nothing when every
    // field may be used.
    std::optional<FormRefusal> refusal() const;
    // The start the batch counts from; nothing while the start is refused.
    std::optional<StartNumber> start() const;

    // The batch this form asks for on the found files of the folder (found with their
    // companions when the form asks for those); nothing while a field is refused
    // (refusal() says which).
    std::optional<BatchRequest> request(const QByteArray& folder, const FoundFiles& found) const;

    // The start that continues the folder's numbering, written into the start text when
    // the folder has a series to continue; the series found says which start was taken.
    FolderSeries takeStartFromFolder(const QByteArray& folder);
};

// Each field's rule on its own, for the front ends that check a field as it is typed.
std::optional<FormRefusal> patternRefusal(QStringView pattern);
std::optional<FormRefusal> codeRefusal(QStringView code);
std::optional<FormRefusal> startRefusal(QStringView startText);
std::optional<FormRefusal> extensionRefusal(QStringView extension);

// The start text a batch reads: the default in place of an empty one.
QString startTextOrDefault(const QString& startText);

} // namespace tavrel::engine
