#include "main_window/batch_work/rename_batch_button.h"

#include "engine/batch_risks.h"
#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "main_window/batch_work/batch_controller.h"
#include "main_window/batch_work/batch_lock.h"
#include "main_window/batch_work/form_fields.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "platform/desktop/message_box.h"
#include "platform/files/current_folder.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"
#include "texts/form_refusals.h"
#include "texts/risk_texts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel::main_window {

void bringListUpToDate(const MainWindowControls& c)
{
    c.dir1->refreshIfStale();
    c.file1->bringUpToDate();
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
    connect(m_c.command1, &QPushButton::clicked, this, &RenameBatchButton::onClicked);
}

void RenameBatchButton::onClicked()
{
    if (m_controller.running())
        return;
    // The open folder went away: nothing is listed, nothing to do.
    if (m_c.dir1->isGone())
        return;
    // The batch runs on the folder as it is now: changes the watch has seen but the list
    // does not show yet are read first.
    bringListUpToDate(m_c);
    std::optional<engine::BatchRequest> request = batchRequestFromFields(m_c);
    if (!request) {
        // The field shows why already; the click says it once more and touches nothing.
        platform::showMessage(m_form, texts::codeFieldRefusal(), platform::kStyleCritical);
        return;
    }
    // A batch in the home folder itself or a system folder, or one that renames hidden
    // files, goes on only when the user says so; Enter keeps the safe answer. A batch the
    // capacity refuses is refused first, without the question.
    if (const engine::BatchRisks risks = engine::assessRisks(*request, platform::homeFolder());
        risks.any() && engine::capacityAccepted(request->start, request->numberCount()) &&
        !platform::askYesNo(m_form, texts::riskQuestion(risks, *request),
                            platform::DefaultAnswer::No))
        return;
    engine::PreparedBatch batch = m_controller.session().prepare(std::move(*request));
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

    m_controller.lock().lock();
    const engine::BatchReport report = m_controller.runBatch(batch);
    if (report.rememberedBits)
        setCommandTag(m_c.command1, QString::number(*report.rememberedBits));
    if (report.end == engine::BatchEnd::Overflow)
        platform::showMessage(m_form, texts::overflowMessage(), platform::kStyleCritical);
    if (listIsStaleAfter(report))
        m_c.file1->relist();
    m_controller.lock().unlock();

    if (const auto end = texts::endReport(report, batch.request.copyMode))
        platform::showMessageWithDetails(m_form, end->text, end->details,
                                         end->failed ? platform::kStyleWarning
                                                     : platform::kStyleInformation);
}

} // namespace tavrel::main_window
