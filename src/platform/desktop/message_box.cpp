#include "platform/desktop/message_box.h"

#include "platform/app_info.h"

#include <QCoreApplication>
#include <QFontMetrics>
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

// The window the box is raised from: a box raised from the about window opens over the
// about window, which belongs to the main window in turn, so that it is never hidden
// behind the window that raised it.
QWidget* ownerWindow(QWidget* widget)
{
    return widget ? widget->window() : nullptr;
}

// The widest a word of a message may be: a longer one (a long file name) has no blank to
// wrap at and would run past the box's edge, so its middle gives way to "…".
constexpr int kWidestWordPixels = 420;

// The text with every word too wide for the box cut in its middle.
QString withLongWordsElided(const QString& text, const QFontMetrics& metrics)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        QStringList words = line.split(u' ');
        for (QString& word : words) {
            if (metrics.horizontalAdvance(word) > kWidestWordPixels)
                word = metrics.elidedText(word, Qt::ElideMiddle, kWidestWordPixels);
        }
        line = words.join(u' ');
    }
    return lines.join(u'\n');
}

// Sets the box's text; a word cut to fit keeps its whole text in the details, where it
// can be read and copied.
void setFittingText(QMessageBox& box, const QString& text, const QString& details)
{
    const QString shown = withLongWordsElided(text, QFontMetrics(box.font()));
    box.setText(shown);
    if (!details.isEmpty())
        box.setDetailedText(details);
    else if (shown != text)
        box.setDetailedText(text);
}

// What every message box of the program shares: it is transient for the window it is
// raised from (so a window manager keeps it above that window and iconifies them together), it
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
    QMessageBox box(iconForStyle(message.style), message.caption, QString(), QMessageBox::Ok);
    prepareMessageBox(box, parent);
    setFittingText(box, message.text, message.details);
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
    QMessageBox box(QMessageBox::Question, question.caption, QString(), QMessageBox::NoButton);
    prepareMessageBox(box, parent);
    setFittingText(box, text, {});
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton* yes =
        box.addButton(QCoreApplication::translate("MessageBox", "Sim"), QMessageBox::YesRole);
    QPushButton* no =
        box.addButton(QCoreApplication::translate("MessageBox", "Não"), QMessageBox::NoRole);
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
