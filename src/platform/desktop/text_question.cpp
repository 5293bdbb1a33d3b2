#include "platform/desktop/text_question.h"

#include "platform/app_info.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace tavrel::platform {
namespace {

std::function<std::optional<QString>(const TextQuestion&)>& answerSlot()
{
    static std::function<std::optional<QString>(const TextQuestion&)> handler;
    return handler;
}

} // namespace

std::optional<QString> askText(QWidget* parent, const TextQuestion& question)
{
    if (const auto& handler = answerSlot())
        return handler(question);
    // Transient for the window it is raised from, without minimise or maximise buttons.
    QInputDialog dialog(parent ? parent->window() : nullptr,
                        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setObjectName(QStringLiteral("TextQuestion"));
    dialog.setWindowTitle(QString::fromUtf8(kAppInfo.title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(question.label);
    dialog.setTextValue(question.text);
    dialog.setOkButtonText(question.acceptText);
    dialog.setCancelButtonText(QCoreApplication::translate("MessageBox", "Cancelar"));
    // The field exists once the mode is set; it takes no more than the name can hold.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(question.maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void setTextAnswerHandler(std::function<std::optional<QString>(const TextQuestion&)> handler)
{
    answerSlot() = std::move(handler);
}

} // namespace tavrel::platform
