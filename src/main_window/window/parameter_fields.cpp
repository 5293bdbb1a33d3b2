#include "main_window/window/parameter_fields.h"

#include "engine/batch_form.h"
#include "main_window/window/refused_field_look.h"
#include "texts/form_refusals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tavrel::main_window {

ParameterFields::ParameterFields(const MainWindowControls& controls, QObject* parent)
    : QObject(parent), m_c(controls)
{
    // textChanged covers typing, deleting, pasting and texts set by code alike.
    connect(m_c.text3, &QLineEdit::textChanged, this, &ParameterFields::guardStartNumber);
    connect(m_c.text2, &QLineEdit::textChanged, this, &ParameterFields::showCodeRefused);
    connect(m_c.option1, &QRadioButton::toggled, this,
            &ParameterFields::onOriginalExtensionToggled);
    connect(m_c.option2, &QRadioButton::toggled, this, &ParameterFields::onCustomExtensionToggled);
    // Text4 gets no key handler: Enter there moves nothing.
    for (QLineEdit* field : {m_c.text1, m_c.text2, m_c.text3})
        field->installEventFilter(this);
    m_c.command1->installEventFilter(this);
}

void ParameterFields::guardStartNumber()
{
    // Only plain decimal digits count as a start number; anything else, the empty text
    // included, is replaced as a whole. Setting "000" raises this handler once more,
    // nested, and that run finds a number and stops.
    if (!engine::StartNumber::fromText(m_c.text3->text()))
        m_c.text3->setText(engine::BatchForm::defaultStart());
}

void ParameterFields::showCodeRefused()
{
    // A "/" would take every new name out of the folder: the field says so until it is
    // gone, and Inicia refuses the batch meanwhile.
    showFieldRefused(m_c.text2, engine::codeRefusal(m_c.text2->text()).has_value(),
                     texts::codeFieldRefusal());
}

bool ParameterFields::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Return and the keypad's Enter are the same key here, with or without Shift,
        // Ctrl or Alt.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        // The walk ends on Command1, and Enter presses the focused button, as Space does.
        // A held key's repeats press nothing: one Enter runs one batch.
        if (watched == m_c.command1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (!keyEvent->isAutoRepeat() && m_c.command1->isEnabled())
                m_c.command1->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = nullptr;
            if (watched == m_c.text1)
                next = m_c.text2;
            else if (watched == m_c.text2)
                next = m_c.text3;
            else if (watched == m_c.text3)
                next = m_c.command1;
            if (next)
                next->setFocus();
        }
    }
    // The key is never consumed: the field goes on handling it as usual. Command1 is no
    // default button, so the key reaching the window clicks nothing; the Enter that
    // moved the focus onto Command1 is not the one that presses it.
    return false;
}

void ParameterFields::onOriginalExtensionToggled(bool selected)
{
    // Disabling keeps the typed extension for a later return to Option2.
    if (selected)
        m_c.text4->setEnabled(false);
}

void ParameterFields::onCustomExtensionToggled(bool selected)
{
    if (!selected)
        return;
    m_c.text4->setEnabled(true);
    m_c.text4->setFocus();
    // Selected with an arrow key, Option2 takes the focus back right after this
    // handler; once that key is done, hand the focus on to Text4 again.
    QTimer::singleShot(0, this, [this] {
        if (m_c.option2->isChecked() && m_c.text4->isEnabled() &&
            QApplication::focusWidget() == m_c.option2)
            m_c.text4->setFocus();
    });
}

} // namespace tavrel::main_window
