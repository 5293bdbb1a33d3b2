/*
 * Turns a click on Command1 into one batch. The fields and the listed files are gathered into a
 * request, the session prepares it, and the controller runs it while the lock is held. The report
 * then decides whether the list is read again and which messages appear. The runner, the lock and
 * the session are reached through a BatchController held by reference, so it must outlive this
 * object's use of it.
 */
#include "main_window/rename_batch_button.h"

#include "engine/rename_batch.h"
#include "main_window/batch_controller.h"
#include "main_window/batch_lock.h"
#include "main_window/found_files_list.h"
#include "main_window/found_files_model.h"
#include "platform/desktop/message_box.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel::main_window {

engine::BatchRequest batchRequestFromFields(const MainWindowControls& c)
{
    engine::BatchRequest request;
    request.startText = c.text3->text();
    request.initialCode = c.text2->text();
    request.customExtensionChosen = c.option2->isChecked();
    request.customExtension = c.text4->text();
    request.copyMode = c.check1->isChecked();
    request.folder = c.file1->folder();
    request.names = c.file1->names();
    request.inodes = c.file1->inodes();
    request.leftOut = c.file1->leftOut();
    return request;
}

bool listIsStaleAfter(const engine::BatchReport& report)
{
    // The overflow stop renamed the files before it too: the list is read afresh then as
    // well. Only the refusal touched nothing.
    return report.end != engine::BatchEnd::CapacityRefused;
}

RenameBatchButton::RenameBatchButton(QWidget* form, const MainWindowControls& controls,
                                     BatchController& controller)
    : QObject(form), m_form(form), m_c(controls), m_controller(controller)
{
    // The button pointer is read here, so the controls must already be built when this object is
    // created.
    connect(m_c.command1, &QPushButton::clicked, this, &RenameBatchButton::onClicked);
}

BatchRunner& RenameBatchButton::runner()
{
    return m_controller.runner();
}

BatchLock& RenameBatchButton::lock()
{
    return m_controller.lock();
}

void RenameBatchButton::setFileLayerFactory(engine::BatchSession::FileLayerFactory factory)
{
    m_controller.setFileLayerFactory(std::move(factory));
}

void RenameBatchButton::onClicked()
{
    // A click during a batch is dropped before the start field or the lock is touched.
    if (m_controller.running())
        return;
    // An empty start field shows "000" from here on, also when the batch is refused.
    const QString startText = engine::preparedStartText(m_c.text3->text());
    // setText moves the cursor and drops the undo history, so an unchanged text is left alone.
    if (startText != m_c.text3->text())
        m_c.text3->setText(startText);

    // Read after the start field is rewritten, so the request carries the prepared text.
    engine::PreparedBatch batch = m_controller.session().prepare(batchRequestFromFields(m_c));
    if (batch.state == engine::PreparedBatch::State::Refused) {
        platform::showMessage(m_form, texts::capacityMessage(), platform::kStyleCritical);
        return;
    }
    // A batch without an undo journal goes on only when the user says so; Enter keeps
    // the safe answer.
    if (batch.state == engine::PreparedBatch::State::NoJournal &&
        !platform::askYesNo(m_form, texts::journalQuestion(batch.journalError),
                            platform::DefaultAnswer::No))
        return;

    // Taken only after the refusal and the question, so those early returns have nothing to
    // unlock.
    m_controller.lock().lock();
    const engine::BatchReport report = m_controller.runBatch(batch);
    // Without remembered bits the tag keeps its previous value.
    if (report.rememberedBits)
        setCommandTag(m_c.command1, QString::number(*report.rememberedBits));
    if (report.end == engine::BatchEnd::Overflow)
        platform::showMessage(m_form, texts::overflowMessage(), platform::kStyleCritical);
    // Relisting comes before the unlock, so the window is not handed back with the old names.
    if (listIsStaleAfter(report))
        m_c.file1->relist();
    m_controller.lock().unlock();

    if (const auto end = texts::endReport(report, batch.request.copyMode))
        platform::showMessageWithDetails(m_form, end->text, end->details,
                                         end->failed ? platform::kStyleWarning
                                                     : platform::kStyleInformation);
}

} // namespace tavrel::main_window
