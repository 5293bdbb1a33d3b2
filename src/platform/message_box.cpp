/*
 * Shows modal messages and yes/no questions, or hands them to a replacement handler when one is
 * set. Each public call packs its text, style and caption into a MessageRecord; messages go
 * through show(), while questions build their own box because they need an answer back. The two
 * handlers live in separate slots, so replacing one leaves the other kind of dialog on screen.
 */
#include "message_box.h"

#include "app_info.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavrel::platform {
namespace {

// A function-local static is built on first use, so a handler can be set even while other static
// objects are still being initialised.
std::function<void(const MessageRecord&)>& handlerSlot()
{
    static std::function<void(const MessageRecord&)> handler;
    return handler;
}

std::function<bool(const MessageRecord&)>& answerSlot()
{
    static std::function<bool(const MessageRecord&)> handler;
    return handler;
}

QMessageBox::Icon iconForStyle(int style)
{
    // Only bits 4 to 6 choose the icon: style 0x34 (52) masks to 48 and gives Warning, whatever
    // its low bits say.
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

void show(QWidget* parent, const MessageRecord& message)
{
    // An empty std::function tests false, so without a handler the real box appears.
    if (const auto& handler = handlerSlot()) {
        handler(message);
        return;
    }
    QMessageBox box(iconForStyle(message.style), message.caption, message.text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // The text can be selected and copied, so a user can pass a message on.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    box.exec();
}

QString captionOrTitle(const QString& caption)
{
    return caption.isEmpty() ? QString::fromUtf8(kAppInfo.title) : caption;
}

} // namespace

void showMessage(QWidget* parent, const QString& text, int style, const QString& caption)
{
    show(parent, {text, style, captionOrTitle(caption), {}});
}

void showMessageWithDetails(QWidget* parent, const QString& text, const QString& details, int style)
{
    show(parent, {text, style, captionOrTitle({}), details});
}

bool askYesNo(QWidget* parent, const QString& text)
{
    const MessageRecord question{text, kStyleQuestion, captionOrTitle({}), {}};
    if (const auto& handler = answerSlot())
        return handler(question);
    QMessageBox box(QMessageBox::Question, question.caption, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Escape counts as a click on this button, so dismissing the question returns false.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void setMessageHandler(std::function<void(const MessageRecord&)> handler)
{
    // Passing an empty function brings the dialogs back.
    handlerSlot() = std::move(handler);
}

void setAnswerHandler(std::function<bool(const MessageRecord&)> handler)
{
    answerSlot() = std::move(handler);
}

} // namespace tavrel::platform
