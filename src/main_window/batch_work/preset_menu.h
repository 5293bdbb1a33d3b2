// The "Predefinições" submenu of List1's menu: the user's usual batches by name, shared
// with tavrel-cli. "Salvar as escolhas atuais…" keeps the fields and the menu's choices
// under a name the user gives (asking before it replaces a preset of that name); one
// entry per preset, in the natural order of their names, fills the fields and the
// choices at once, and the list follows as for any change; "Excluir predefinição" lists
// them again and asks before it deletes; "Lembrar as escolhas ao fechar" keeps the
// choices for the next start.
#pragma once

#include "main_window/window/main_window_controls.h"

#include <QObject>
#include <QString>

class QMenu;

namespace tavrel::main_window {

class BatchActions;

class PresetMenu : public QObject {
    Q_OBJECT
public:
    PresetMenu(QWidget* form, const MainWindowControls& controls, BatchActions& actions);

    // Adds the submenu to List1's menu, with the presets there are now. Its entries do
    // their work once the menu has closed.
    void addTo(QMenu& menu);

    // Asks a name and keeps the current choices under it.
    void saveChoices();
    // Fills the fields and the menu's choices from the preset; a damaged value is named.
    void apply(const QString& name);
    // Asks, then deletes the preset.
    void remove(const QString& name);

private:
    QWidget* m_form;
    const MainWindowControls& m_c;
    BatchActions& m_actions;
};

} // namespace tavrel::main_window
