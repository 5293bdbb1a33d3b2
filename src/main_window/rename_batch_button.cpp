#include "rename_batch_button.h"

#include "batch_lock.h"
#include "batch_runner.h"
#include "end_report.h"
#include "file_list.h"
#include "folder_browsing.h"
#include "found_files_list.h"
#include "linux_file_operations.h"
#include "message_box.h"
#include "name_scheme.h"
#include "rename_batch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel::main_window {
namespace {

// The fields as they stand when Inicia is clicked: nothing can change them while the
// window is locked, so the batch reads them once.
engine::BatchRequest requestFromFields(const MainWindowControls& c)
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

} // namespace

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
    engine::BatchRequest request = requestFromFields(m_c);

    if (!engine::capacityAccepted(request.startText, static_cast<int>(request.names.size()))) {
        platform::showMessage(m_form, engine::capacityMessage(), platform::kStyleCritical);
        m_lock->unlock();
        return;
    }

    m_running = true;
    m_lock->lock();
    // A fresh file layer per batch: it opens File1's folder anew.
    const std::unique_ptr<platform::FileOperations> files =
        m_fileLayer ? m_fileLayer() : std::make_unique<platform::LinuxFileOperations>();
    const engine::BatchReport report = m_runner->run(request, *files);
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
