#include "main_window/batch_work/fields_from_form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tavrel::main_window {

void fillFieldsFromForm(const MainWindowControls& c, const engine::BatchForm& form)
{
    c.text1->setText(form.effectivePattern());
    c.text2->setText(form.initialCode);
    c.text3->setText(engine::startTextOrDefault(form.startText));
    c.text4->setText(form.customExtension);
    (form.customExtensionChosen ? c.option2 : c.option1)->setChecked(true);
    // Text4 follows the choice also where no handler is connected yet (at the start).
    c.text4->setEnabled(form.customExtensionChosen);
    c.check1->setChecked(form.copyMode);
}

} // namespace tavrel::main_window
