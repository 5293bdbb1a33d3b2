#include "platform/desktop/message_box.h"

#include "platform/app_info.h"

#include <QMessageBox>
#include <QPushButton>

namespace tavrel::platform {
namespace {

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

// The program's first window above widget: a box raised from the about window belongs
// to the main window, which owns the about window.
QWidget* ownerWindow(QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

// What every message box of the program shares: it is transient for the main window
// (so a window manager keeps it above that window and iconifies the two together), it
// asks for no minimise or maximise button, and its text can be selected and copied, so
// a user can pass a message on. QMessageBox sets its own fixed size (minimum = maximum)
// when it is shown, so no window manager offers to resize or maximise it.
void prepareMessageBox(QMessageBox& box, QWidget* parent)
{
    box.setParent(ownerWindow(parent), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void show(QWidget* parent, const MessageRecord& message)
{
    if (const auto& handler = handlerSlot()) {
        handler(message);
        return;
    }
    QMessageBox box(iconForStyle(message.style), message.caption, message.text, QMessageBox::Ok);
    prepareMessageBox(box, parent);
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

bool askYesNo(QWidget* parent, const QString& text, DefaultAnswer defaultAnswer)
{
    const MessageRecord question{text, kStyleQuestion, captionOrTitle({}), {}};
    if (const auto& handler = answerSlot())
        return handler(question);
    QMessageBox box(QMessageBox::Question, question.caption, text, QMessageBox::NoButton);
    prepareMessageBox(box, parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(defaultAnswer == DefaultAnswer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void setMessageHandler(std::function<void(const MessageRecord&)> handler)
{
    handlerSlot() = std::move(handler);
}

void setAnswerHandler(std::function<bool(const MessageRecord&)> handler)
{
    answerSlot() = std::move(handler);
}

} // namespace tavrel::platform
