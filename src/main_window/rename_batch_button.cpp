#include "rename_batch_button.h"

#include "batch_window_adapter.h"
#include "linux_file_operations.h"
#include "rename_batch.h"

#include <QPushButton>

namespace tavrel::main_window {

RenameBatchButton::RenameBatchButton(QWidget* form, const MainWindowControls& controls,
                                     FolderBrowsing& browsing)
    : QObject(form), m_form(form), m_c(controls), m_browsing(browsing)
{
    connect(m_c.command1, &QPushButton::clicked, this, &RenameBatchButton::onClicked);
}

void RenameBatchButton::onClicked()
{
    BatchWindowAdapter window(m_form, m_c, m_browsing);
    // A fresh file layer per batch: it opens File1's folder anew.
    platform::LinuxFileOperations files;
    engine::runRenameBatch(window, files);
}

} // namespace tavrel::main_window
