#include "main_window/batch_work/form_fields.h"

#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace tavrel::main_window {

engine::BatchForm batchFormFromFields(const MainWindowControls& c)
{
    engine::BatchForm form;
    form.pattern = c.file1->pattern();
    form.initialCode = c.text2->text();
    form.startText = c.text3->text();
    form.customExtensionChosen = c.option2->isChecked();
    form.customExtension = c.text4->text();
    form.copyMode = c.check1->isChecked();
    form.order = c.file1->order();
    // The list shows the groups the batch numbers: off while a custom extension is chosen.
    form.companions = c.file1->companions();
    return form;
}

std::optional<engine::BatchRequest> batchRequestFromFields(const MainWindowControls& c)
{
    return batchFormFromFields(c).request(c.file1->folder(), c.file1->found());
}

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
