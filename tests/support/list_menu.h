// Reading List1's context menu back in tests, as the menu shows it.
#pragma once

#include "main_window/batch_work/batch_actions.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

// The state of a menu entry as List1's menu shows it.
struct EntryState {
    bool shown = false;
    bool checked = false;
    bool enabled = false;
    QString toolTip;
};

inline EntryState entryState(const QAction* entry)
{
    return {true, entry->isChecked(), entry->isEnabled(), entry->toolTip()};
}

// Opens List1's menu as the right button does, and hands it to look, which may trigger
// an entry; the menu closes then.
inline void withListMenu(tavrel::main_window::MainWindow& window,
                         const std::function<void(QMenu*)>& look)
{
    using tavrel::main_window::BatchActions;
    auto* actions = window.findChild<BatchActions*>();
    const auto connection =
        QObject::connect(actions, &BatchActions::menuShown, actions, [&](QMenu* menu) {
            QTimer::singleShot(0, menu, &QMenu::close);
            look(menu);
        });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    QWidget* viewport = window.controls().list1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
}

// The entry of that object name, in the menu or a submenu of it; triggered when asked.
inline EntryState listMenuEntry(tavrel::main_window::MainWindow& window, const QString& name,
                                bool trigger = false)
{
    EntryState state;
    withListMenu(window, [&](QMenu* menu) {
        if (auto* entry = menu->findChild<QAction*>(name)) {
            state = entryState(entry);
            if (trigger)
                entry->trigger();
        }
    });
    return state;
}
