#include "preview_window/preview_window.h"

#include "platform/desktop/screen.h"
#include "preview_window/preview_model.h"
#include "preview_window/preview_table.h"
#include "texts/preview_texts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrel::preview_window {

PreviewWindow::PreviewWindow(engine::Preview preview, QWidget* parent, PreviewKeys keys)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QCoreApplication::translate("PreviewWindow", "Tavrel - Visualizar"));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(texts::previewSummary(preview), this);
    summary->setObjectName(QStringLiteral("PreviewSummary"));
    layout->addWidget(summary);
    if (const QString stopMessage = texts::previewStopMessage(preview); !stopMessage.isEmpty()) {
        // The refusal or the stop the batch would meet, as its message reads.
        auto* stop = new QLabel(stopMessage, this);
        stop->setObjectName(QStringLiteral("PreviewStop"));
        stop->setWordWrap(true);
        stop->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(stop);
    }
    auto* model = new PreviewModel(std::move(preview.rows), preview.copyMode, std::move(keys), this,
                                   preview.groupStarts);
    m_table = new PreviewTable(model, this);
    layout->addWidget(m_table, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton(QCoreApplication::translate("PreviewWindow", "Inicia"),
                                            QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("PreviewStart"));
    QPushButton* close = buttons->addButton(QCoreApplication::translate("PreviewWindow", "Fechar"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("PreviewClose"));
    // Enter in the table must not start a batch by accident.
    start->setAutoDefault(false);
    close->setAutoDefault(false);
    // Without a default button the button box makes Inicia the default when it shows.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The designed size, smaller on a screen (or at a scale factor) where it would not fit:
    // the buttons must stay on the screen.
    resize(platform::sizeInsideAvailableArea(this, QSize(680, 440)));
    m_table->setFocus();
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::moveInsideAvailableArea(this);
}

} // namespace tavrel::preview_window
