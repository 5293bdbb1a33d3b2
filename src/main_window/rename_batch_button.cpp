#include "main_window/rename_batch_button.h"

#include "engine/end_report.h"
#include "engine/error_reasons.h"
#include "engine/journal_store.h"
#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "main_window/batch_lock.h"
#include "main_window/batch_runner.h"
#include "main_window/file_list.h"
#include "main_window/folder_browsing.h"
#include "main_window/found_files_list.h"
#include "platform/desktop/message_box.h"
#include "platform/files/linux_file_operations.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace tavrel::main_window {
namespace {

bool touchedAnything(const engine::BatchReport& report)
{
    return std::any_of(report.files.begin(), report.files.end(), [](const engine::FileReport& f) {
        return f.outcome == engine::FileOutcome::Renamed ||
               f.outcome == engine::FileOutcome::Copied;
    });
}

} // namespace

engine::BatchRequest batchRequestFromFields(const MainWindowControls& c)
{
    engine::BatchRequest request;
    request.startText = c.text3->text();
    request.initialCode = c.text2->text();
    request.customExtensionChosen = c.option2->isChecked();
    request.customExtension = c.text4->text();
    request.copyMode = c.check1->isChecked();
    request.folder = c.file1->folder();
    const int count = c.list1->count();
    request.names.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        request.names.push_back(c.list1->item(i).bytes);
    return request;
}

RenameBatchButton::RenameBatchButton(QWidget* form, const MainWindowControls& controls,
                                     FolderBrowsing& browsing)
    : QObject(form), m_form(form), m_c(controls), m_browsing(browsing), m_lock(new BatchLock(form)),
      m_runner(new BatchRunner(form))
{
    connect(m_c.command1, &QPushButton::clicked, this, &RenameBatchButton::onClicked);
}

void RenameBatchButton::onClicked()
{
    if (m_running)
        return;
    // An empty start field shows "000" from here on, also when the batch is refused.
    const QString startText = engine::preparedStartText(m_c.text3->text());
    if (startText != m_c.text3->text())
        m_c.text3->setText(startText);
    engine::BatchRequest request = batchRequestFromFields(m_c);

    if (!engine::capacityAccepted(request.startText, static_cast<int>(request.names.size()))) {
        platform::showMessage(m_form, engine::capacityMessage(), platform::kStyleCritical);
        m_lock->unlock();
        return;
    }

    // The undo journal is ready before any file is touched; a batch without one goes on
    // only when the user says so.
    const engine::JournalStore store;
    int journalError = 0;
    const std::unique_ptr<engine::JournalWriter> journal =
        store.startJournal(request.folder, request.copyMode, journalError);
    if (!journal && !platform::askYesNo(m_form, QStringLiteral("Não foi possível preparar o "
                                                               "desfazer: ") +
                                                    engine::errorReason(journalError) +
                                                    QStringLiteral(". Continuar mesmo assim?")))
        return;

    m_running = true;
    m_lock->lock();
    // A fresh file layer per batch: it opens File1's folder anew.
    const std::unique_ptr<platform::FileOperations> files =
        m_fileLayer ? m_fileLayer() : std::make_unique<platform::LinuxFileOperations>();
    const engine::BatchReport report = m_runner->run(request, *files, journal.get());
    if (journal) {
        // A batch that touched nothing leaves nothing to undo.
        if (!touchedAnything(report))
            platform::removeFilePath(journal->path());
        store.keepNewest();
    }
    if (report.rememberedBits)
        setCommandTag(m_c.command1, QString::number(*report.rememberedBits));
    if (report.end == engine::BatchEnd::Overflow)
        platform::showMessage(m_form, engine::overflowMessage(), platform::kStyleCritical);
    if (report.relists()) {
        m_c.file1->refresh();
        m_browsing.rebuildFoundFiles();
    }
    m_lock->unlock();
    m_running = false;

    if (const auto failures = engine::endReport(report, request.copyMode))
        platform::showMessageWithDetails(m_form, failures->text, failures->details,
                                         platform::kStyleInformation);
}

} // namespace tavrel::main_window
