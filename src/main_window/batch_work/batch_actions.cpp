#include "main_window/batch_work/batch_actions.h"

#include "main_window/batch_work/batch_controller.h"
#include "main_window/batch_work/batch_lock.h"
#include "main_window/batch_work/form_fields.h"
#include "main_window/batch_work/preset_menu.h"
#include "main_window/batch_work/rename_batch_button.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/browsing/order_setting.h"
#include "platform/desktop/message_box.h"
#include "preview_window/preview_window.h"
#include "texts/batch_messages.h"
#include "texts/end_reports.h"
#include "texts/form_refusals.h"
#include "texts/manual_order_texts.h"
#include "texts/preview_texts.h"
#include "texts/series_texts.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace tavrel::main_window {

BatchActions::BatchActions(QWidget* form, const MainWindowControls& controls,
                           BatchController& batches)
    : QObject(form), m_form(form), m_c(controls), m_batches(batches),
      m_presets(new PresetMenu(form, controls, *this)),
      m_companionsChosen(controls.file1->companions())
{
    // A custom extension would give every member of a group the same name.
    connect(m_c.option2, &QRadioButton::toggled, this, &BatchActions::applyCompanions);
    m_c.list1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_c.list1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showMenu(m_c.list1->viewport()->mapToGlobal(at)); });
    m_c.list1->installEventFilter(this);

    auto* undoKey = new QShortcut(QKeySequence::Undo, form);
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, &BatchActions::undo);
    // A text field with typing to undo takes Ctrl+Z for that; in a field with nothing
    // to undo, and everywhere else in the window, it undoes the last batch.
    for (QLineEdit* field : {m_c.text1, m_c.text2, m_c.text3, m_c.text4})
        field->installEventFilter(this);
}

bool BatchActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo)) {
        if (const auto* field = qobject_cast<QLineEdit*>(watched);
            field && field->isUndoAvailable())
            return false;
        // Left to the window's shortcut.
        event->ignore();
        return true;
    }
    if (watched == m_c.list1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu ||
            (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
            const QModelIndex current = m_c.list1->currentIndex();
            const QPoint at = current.isValid() ? m_c.list1->visualRect(current).center()
                                                : m_c.list1->viewport()->rect().topLeft();
            showMenu(m_c.list1->viewport()->mapToGlobal(at));
            return true;
        }
    }
    return false;
}

void BatchActions::showMenu(const QPoint& at)
{
    QMenu menu(m_form);
    menu.setObjectName(QStringLiteral("List1Menu"));
    QAction* preview =
        menu.addAction(QCoreApplication::translate("MainWindow", "Visualizar nomes novos…"));
    preview->setEnabled(m_c.list1->count() > 0);
    QAction* undo =
        menu.addAction(QCoreApplication::translate("MainWindow", "Desfazer o último lote"));
    undo->setEnabled(canUndo());
    addOrderMenu(menu);
    addCompanionsChoice(menu);
    QAction* continued =
        menu.addAction(QCoreApplication::translate("MainWindow", "Continuar a numeração da pasta"));
    continued->setObjectName(QStringLiteral("ContinueNumbering"));
    connect(continued, &QAction::triggered, this, &BatchActions::continueNumbering);
    m_presets->addTo(menu);
    Q_EMIT menuShown(&menu);
    QAction* chosen = menu.exec(at);
    if (chosen == preview)
        this->preview();
    else if (chosen == undo)
        this->undo();
}

void BatchActions::addCompanionsChoice(QMenu& menu)
{
    QAction* companions = menu.addAction(
        QCoreApplication::translate("MainWindow", "Arquivos companheiros com o mesmo número"));
    companions->setObjectName(QStringLiteral("CompanionsChoice"));
    companions->setCheckable(true);
    companions->setChecked(m_companionsChosen);
    if (m_c.option2->isChecked()) {
        companions->setEnabled(false);
        companions->setToolTip(texts::companionsWithCustomExtension());
        menu.setToolTipsVisible(true);
    }
    connect(companions, &QAction::triggered, this, &BatchActions::chooseCompanions);
}

void BatchActions::chooseCompanions(bool on)
{
    m_companionsChosen = on;
    storeCompanionsChoice(on);
    applyCompanions();
}

void BatchActions::takeChoices(engine::OrderChoice order, bool companions)
{
    m_companionsChosen = companions;
    applyCompanions();
    m_c.file1->setOrder(order);
}

void BatchActions::applyCompanions()
{
    m_c.file1->setCompanions(m_companionsChosen && !m_c.option2->isChecked());
}

void BatchActions::continueNumbering()
{
    engine::BatchForm form = batchFormFromFields(m_c);
    const engine::FolderSeries series = form.takeStartFromFolder(m_c.file1->folder());
    switch (series.state) {
    case engine::FolderSeries::State::Continues:
        m_c.text3->setText(form.startText);
        break;
    case engine::FolderSeries::State::None:
        platform::showMessage(m_form, texts::noSeriesMessage(), platform::kStyleInformation);
        break;
    case engine::FolderSeries::State::Ended:
        platform::showMessage(m_form, texts::seriesEndedMessage(series),
                              platform::kStyleInformation);
        break;
    }
}

void BatchActions::addOrderMenu(QMenu& menu)
{
    QMenu* orders = menu.addMenu(QCoreApplication::translate("MainWindow", "Ordem dos números"));
    orders->setObjectName(QStringLiteral("OrderMenu"));
    const engine::OrderChoice current = m_c.file1->order();
    auto* group = new QActionGroup(orders);
    group->setExclusive(true);
    // The order set by hand, while in force, stands in for the order of the table it
    // will come back to; choosing any order, or the reversal, ends it.
    const bool manual = m_c.file1->hasManualOrder();
    for (const engine::OrderInfo& info : engine::orderTable()) {
        const engine::FileOrder order = info.order;
        QAction* action = orders->addAction(engine::orderLabel(order));
        action->setCheckable(true);
        action->setChecked(!manual && order == current.order);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, order] {
            chooseOrder({order, m_c.file1->order().reversed});
        });
    }
    // The manual order is made in the preview, not chosen here: the entry says how.
    QAction* manualOrder = orders->addAction(engine::manualOrderLabel());
    manualOrder->setObjectName(QStringLiteral("ManualOrder"));
    manualOrder->setCheckable(true);
    manualOrder->setChecked(manual);
    manualOrder->setEnabled(manual);
    if (!manual) {
        manualOrder->setToolTip(texts::manualOrderHint());
        orders->setToolTipsVisible(true);
    }
    group->addAction(manualOrder);
    orders->addSeparator();
    QAction* reversed = orders->addAction(engine::reversedOrderLabel());
    reversed->setCheckable(true);
    reversed->setChecked(!manual && current.reversed);
    connect(reversed, &QAction::triggered, this, [this](bool on) {
        chooseOrder({m_c.file1->order().order, on});
    });
}

void BatchActions::chooseOrder(engine::OrderChoice choice)
{
    // A reading of the dates that the user cancels keeps the order in force.
    if (m_c.file1->setOrder(choice))
        storeOrderChoice(choice);
}

std::optional<preview_window::PreviewContent> BatchActions::previewOfList() const
{
    std::optional<engine::BatchRequest> request = batchRequestFromFields(m_c);
    if (!request)
        return std::nullopt;
    // The key of each file in the order the numbers follow, so that a surprise in the
    // order shows before the batch.
    preview_window::PreviewKeys keys;
    const engine::FileOrder order = m_c.file1->order().order;
    if (engine::needsFacts(order)) {
        keys.header = engine::orderLabel(order);
        keys.keys.reserve(static_cast<size_t>(m_c.file1->count()));
        for (int row = 0; row < m_c.file1->count(); ++row) {
            const engine::OrderFacts* facts = m_c.file1->factsAt(row);
            keys.keys.push_back(facts ? texts::orderKeyText(*facts, order) : QString());
        }
    }
    return preview_window::PreviewContent{m_batches.session().plan(*request), std::move(keys), {}};
}

void BatchActions::preview()
{
    bringListUpToDate(m_c);
    std::optional<preview_window::PreviewContent> content = previewOfList();
    if (!content) {
        platform::showMessage(m_form, texts::codeFieldRefusal(), platform::kStyleCritical);
        return;
    }
    bool manualShown = m_c.file1->hasManualOrder();
    preview_window::PreviewWindow window(std::move(content->preview), m_form,
                                         std::move(content->keys));
    // A move puts List1 in the order set by hand, and the preview shows the list anew.
    // Files changed since the list was read undo the move: the list shows them in its
    // order of the table, and the preview says why.
    window.setReorder([this, &manualShown](const std::vector<QByteArray>& names) {
        bringListUpToDate(m_c);
        const bool moved = m_c.file1->setManualOrder(names);
        manualShown = m_c.file1->hasManualOrder();
        // The fields cannot change while the preview is open: they stay valid.
        preview_window::PreviewContent next =
            previewOfList().value_or(preview_window::PreviewContent{});
        if (!moved)
            next.note = texts::manualOrderDropped();
        return next;
    });
    if (window.exec() != QDialog::Accepted)
        return;
    // The batch numbers in the order the preview showed: when the files changed and took
    // the manual order away meanwhile, it does not run in another.
    bringListUpToDate(m_c);
    if (manualShown && !m_c.file1->hasManualOrder()) {
        platform::showMessage(m_form, texts::manualOrderDroppedBeforeBatch(),
                              platform::kStyleWarning);
        return;
    }
    m_c.command1->click();
}

bool BatchActions::canUndo() const
{
    return m_batches.session().hasUndoableBatch(m_c.file1->folder());
}

void BatchActions::undo()
{
    if (!m_form->isEnabled())
        return;
    engine::UndoRefusal refusal = engine::UndoRefusal::NothingToUndo;
    std::vector<QByteArray> setAside;
    const std::optional<engine::UndoTask> task =
        m_batches.session().prepareUndo(m_c.file1->folder(), &refusal, &setAside);
    for (const QByteArray& path : setAside)
        platform::showMessage(m_form, texts::journalSetAside(path), platform::kStyleWarning);
    if (!task) {
        platform::showMessage(m_form,
                              texts::undoRefusal(refusal, m_batches.session().store().folder()),
                              platform::kStyleInformation);
        return;
    }
    if (!platform::askYesNo(m_form, texts::undoQuestion(task->plan)))
        return;

    m_batches.lock().lock();
    const engine::UndoReport report = m_batches.runUndo(*task);
    m_c.file1->relist();
    m_batches.lock().unlock();

    if (const auto failures = texts::undoEndReport(report))
        platform::showMessageWithDetails(m_form, failures->text, failures->details,
                                         platform::kStyleWarning);
}

} // namespace tavrel::main_window
