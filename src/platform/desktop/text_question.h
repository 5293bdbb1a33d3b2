// A modal question that asks for one line of text (a name), raised over a window as the
// message boxes are: the application title for its caption, a label, the field, and a
// button that takes the text beside one that cancels.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace tavrel::platform {

struct TextQuestion {
    QString label;
    QString acceptText; // the caption of the button that takes the text
    int maxLength = 0;  // the most characters the field takes
    QString text;       // the text the field starts with
};

// Shows the question and waits; the text as typed, or nothing when cancelled.
std::optional<QString> askText(QWidget* parent, const TextQuestion& question);

// For tests: when set, questions go to the handler, which gives the answer.
void setTextAnswerHandler(std::function<std::optional<QString>(const TextQuestion&)> handler);

} // namespace tavrel::platform
