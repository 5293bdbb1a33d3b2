// Modal message boxes addressed by a style number, as the program's messages are.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace tavrel::platform {

// Style 16 is the stop icon with one OK button; 32, 48 and 64 give the question,
// warning and information icons. Only the OK button is offered.
inline constexpr int kStyleCritical = 16;
inline constexpr int kStyleQuestion = 32;
inline constexpr int kStyleWarning = 48;
inline constexpr int kStyleInformation = 64;

struct MessageRecord {
    QString text;
    int style;
    QString caption;
    QString details; // the text behind the box's details button; empty for none
};

// Shows a modal message box over the window of parent and waits for its OK button. An
// empty caption shows the application title. A word too wide for the box (a long file
// name) is cut in its middle; the whole text is then in the box's details.
void showMessage(QWidget* parent, const QString& text, int style, const QString& caption = {});

// As showMessage, with a longer text the user can unfold and copy (the details).
void showMessageWithDetails(QWidget* parent, const QString& text, const QString& details,
                            int style);

// Which answer Enter gives to a question.
enum class DefaultAnswer { Yes, No };

// Asks a question with the buttons Sim and Não; Sim is the default button (Enter) unless
// asked otherwise, and Não the answer to Esc. True for Sim.
bool askYesNo(QWidget* parent, const QString& text,
              DefaultAnswer defaultAnswer = DefaultAnswer::Yes);

// For tests: when set, messages go to the handler instead of a dialog.
void setMessageHandler(std::function<void(const MessageRecord&)> handler);
// For tests: when set, questions go to the handler, which gives the answer.
void setAnswerHandler(std::function<bool(const MessageRecord&)> handler);

} // namespace tavrel::platform
