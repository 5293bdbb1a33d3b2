/*
 * Builds the preview dialog and carries out the user's moves of files in it. A move from the table
 * becomes a new order of units, then a list of file names, which goes to the reorder callback; the
 * content it returns is shown in place of the old. That resets the model and with it the
 * selection, so the moved files are remembered by name and selected again. Until a callback is
 * set, nothing can be moved.
 */
#include "preview_window/preview_window.h"

#include "platform/desktop/screen.h"
#include "preview_window/preview_model.h"
#include "preview_window/preview_table.h"
#include "texts/preview_texts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QItemSelection>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrel::preview_window {
namespace {

QLabel* noteLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A line shown only when it has something to say.
void say(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

PreviewWindow::PreviewWindow(engine::Preview preview, QWidget* parent, PreviewKeys keys)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QCoreApplication::translate("PreviewWindow", "Tavrel - Visualizar"));
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("PreviewSummary"));
    layout->addWidget(m_summary);
    // The refusal or the stop the batch would meet, as its message reads.
    m_stop = noteLabel(this, "PreviewStop");
    layout->addWidget(m_stop);
    // Why the files came back in another order than the one the user moved them into.
    m_note = noteLabel(this, "PreviewNote");
    layout->addWidget(m_note);
    // The model starts empty and showContent fills it, so the first plan and later ones take the
    // same path. Copy mode is the exception: it is set here, and setPlan does not change it.
    m_model = new PreviewModel({}, preview.copyMode, {}, this);
    m_table = new PreviewTable(m_model, this);
    layout->addWidget(m_table, 1);
    showContent({std::move(preview), std::move(keys), {}});

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton(QCoreApplication::translate("PreviewWindow", "Inicia"),
                                            QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("PreviewStart"));
    QPushButton* close = buttons->addButton(QCoreApplication::translate("PreviewWindow", "Fechar"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("PreviewClose"));
    // Enter in the table must not start a batch by accident.
    start->setAutoDefault(false);
    // In a dialog, push buttons are auto-default, so one with the focus would answer Enter; both
    // give that up, and the default set below decides.
    close->setAutoDefault(false);
    // Without a default button the button box makes Inicia the default when it shows.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_table, &PreviewTable::moveRequested, this, &PreviewWindow::moveSelected);
    connect(m_table, &PreviewTable::dropRequested, this, &PreviewWindow::dropSelectedBefore);

    // The designed size, smaller on a screen (or at a scale factor) where it would not fit:
    // the buttons must stay on the screen.
    resize(platform::sizeInsideAvailableArea(this, QSize(680, 440)));
    m_table->setFocus();
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Repeated at each show, not just the first.
    platform::moveInsideAvailableArea(this);
}

void PreviewWindow::setReorder(Reorder reorder)
{
    // Stored first, because the argument is empty once moved from. An empty callback turns moving
    // off in both the model, which allows the drag, and the table, which takes keys and drops.
    m_reorder = std::move(reorder);
    m_model->setMovable(bool(m_reorder));
    m_table->setMovable(bool(m_reorder));
}

void PreviewWindow::showContent(PreviewContent content)
{
    // The texts are read from the whole preview before its rows are moved into the model; after
    // that they would find the rows gone.
    m_summary->setText(texts::previewSummary(content.preview));
    say(m_stop, texts::previewStopMessage(content.preview));
    say(m_note, content.note);
    m_model->setPlan(std::move(content.preview.rows), std::move(content.keys),
                     content.preview.groupStarts);
}

std::vector<int> PreviewWindow::chosenUnits() const
{
    std::vector<int> units;
    // Several selected rows can belong to one unit: a group's row and two of its members give the
    // same index three times. The sort brings the repeats together for unique to remove.
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        units.push_back(m_model->unitOfRow(index.row()));
    if (units.empty() && m_table->currentIndex().isValid())
        units.push_back(m_model->unitOfRow(m_table->currentIndex().row()));
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    return units;
}

void PreviewWindow::moveSelected(UnitMove move)
{
    // Chosen units and unit count must come from the same layout, so both are read before
    // reorderUnits replaces it.
    const std::vector<int> chosen = chosenUnits();
    reorderUnits(chosen, movedUnits(m_model->unitCount(), chosen, move));
}

void PreviewWindow::dropSelectedBefore(int unit)
{
    const std::vector<int> chosen = chosenUnits();
    reorderUnits(chosen, unitsDroppedBefore(m_model->unitCount(), chosen, unit));
}

void PreviewWindow::reorderUnits(const std::vector<int>& chosen, const std::vector<int>& order)
{
    // The order holds each unit once, so a sorted one is the order already shown, as when the top
    // unit is moved up. Stopping here keeps the callback from running for nothing.
    if (!m_reorder || chosen.empty() || std::is_sorted(order.begin(), order.end()))
        return;
    // Unit indexes lose their meaning once the new plan is shown, so each moved unit is remembered
    // by its first file's name.
    QSet<QByteArray> moved;
    for (const int unit : chosen)
        moved.insert(m_model->firstNameOfUnit(unit));
    // The names are gathered from the old layout before showContent replaces it.
    showContent(m_reorder(m_model->namesInUnitOrder(order)));

    // The moved files stay selected, the first of them current and in sight.
    QItemSelection selection;
    QModelIndex first;
    // The new layout is searched rather than the requested order trusted, since the callback may
    // return the files in another one. A unit whose first file has changed is not found again.
    for (int unit = 0; unit < m_model->unitCount(); ++unit) {
        if (!moved.contains(m_model->firstNameOfUnit(unit)))
            continue;
        const auto [top, bottom] = m_model->rowsOfUnit(unit);
        // The range spans all columns because selectedRows, which chosenUnits reads, gives only
        // rows selected in full.
        selection.select(m_model->index(top, 0),
                         m_model->index(bottom, m_model->columnCount() - 1));
        if (!first.isValid())
            first = m_model->index(top, 0);
    }
    if (!first.isValid())
        return;
    // NoUpdate moves the current cell without touching the selection; the next call then replaces
    // the selection in one step.
    m_table->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_table->scrollTo(first);
}

} // namespace tavrel::preview_window
