/*
 * Checks what was entered for a batch and turns it into the request the batch runs on. Each
 * field's check returns a refusal or nothing; refusal() runs them in a fixed order, and request()
 * builds only from a form that passes. A start continued from the folder's names has to be taken
 * before request() is called, since it works by rewriting the start text.
 */
#include "engine/batch_form.h"

#include "engine/file_pattern.h"

namespace tavrel::engine {
namespace {

// The size counts UTF-16 units, so a character outside the basic plane counts as two. A text
// exactly at the limit passes: with a limit of 10, 10 units are accepted and 11 refused.
std::optional<FormRefusal> tooLong(FormField field, QStringView text, int limit)
{
    if (text.size() > limit)
        return FormRefusal{field, FormProblem::TooLong, limit};
    return std::nullopt;
}

// A text within its limit that holds no "/".
std::optional<FormRefusal> slashlessRefusal(FormField field, QStringView text, int limit)
{
    if (auto refused = tooLong(field, text, limit))
        return refused;
    if (text.contains(u'/'))
        return FormRefusal{field, FormProblem::HoldsSlash};
    return std::nullopt;
}

} // namespace

std::optional<FormRefusal> patternRefusal(QStringView pattern)
{
    return slashlessRefusal(FormField::Pattern, pattern, BatchForm::kPatternLimit);
}

std::optional<FormRefusal> codeRefusal(QStringView code)
{
    // Every new name would leave the folder, or fail: refused before any file is tried.
    return slashlessRefusal(FormField::InitialCode, code, BatchForm::kCodeLimit);
}

std::optional<FormRefusal> startRefusal(QStringView startText)
{
    if (auto refused = tooLong(FormField::Start, startText, BatchForm::kStartLimit))
        return refused;
    // An empty start is accepted because it stands for the default, which startTextOrDefault puts
    // in its place.
    if (!startText.isEmpty() && !StartNumber::fromText(startText))
        return FormRefusal{FormField::Start, FormProblem::NotDigits};
    return std::nullopt;
}

std::optional<FormRefusal> extensionRefusal(QStringView extension)
{
    return tooLong(FormField::CustomExtension, extension, BatchForm::kExtensionLimit);
}

QString startTextOrDefault(const QString& startText)
{
    return startText.isEmpty() ? BatchForm::defaultStart() : startText;
}

QString BatchForm::effectivePattern() const
{
    return trimmedPattern(pattern);
}

std::optional<FormRefusal> BatchForm::refusal() const
{
    // The first refusal ends the check, so a form with both a bad code and a bad start reports the
    // code.
    if (auto refused = patternRefusal(pattern))
        return refused;
    if (auto refused = codeRefusal(initialCode))
        return refused;
    if (auto refused = startRefusal(startText))
        return refused;
    // A custom extension that is not chosen is not used: its text is kept, not judged.
    if (customExtensionChosen) {
        if (auto refused = extensionRefusal(customExtension))
            return refused;
        // Companions are refused with any chosen custom extension, even an empty one.
        if (companions)
            return FormRefusal{FormField::Companions, FormProblem::NeedOwnEndings};
    }
    return std::nullopt;
}

std::optional<StartNumber> BatchForm::start() const
{
    return StartNumber::fromText(startTextOrDefault(startText));
}

std::optional<BatchRequest> BatchForm::request(const QByteArray& folder,
                                               const FoundFiles& found) const
{
    if (refusal())
        return std::nullopt;
    BatchRequest request;
    // The dereference relies on refusal() having passed: a typed start has then been parsed once
    // already, and an empty one needs the default text to be a valid number.
    request.start = *start();
    request.initialCode = initialCode;
    request.customExtensionChosen = customExtensionChosen;
    request.customExtension = customExtension;
    request.copyMode = copyMode;
    request.folder = folder;
    request.names = found.names();
    request.inodes = found.inodes();
    request.leftOut = found.leftOut;
    // Without companions the group data is not handed over, even if the search found some.
    if (companions) {
        request.groupStarts = found.groupStarts;
        request.stemLengths = found.stemLengths;
    }
    return request;
}

FolderSeries BatchForm::takeStartFromFolder(const QByteArray& folder)
{
    // The series is looked up by the code, so initialCode must be set before this call. In a state
    // other than Continues the start text stays as it was, and the caller can tell from the
    // returned series.
    FolderSeries series = readFolderSeries(folder, initialCode);
    if (series.state == FolderSeries::State::Continues)
        startText = series.next.text();
    return series;
}

} // namespace tavrel::engine
