/*
 * Builds a submenu from the preset store and turns its entries into questions, store calls and
 * filled fields. addTo reads the names once, for the entries that apply a preset and for those
 * that delete one; each handler carries its name by value and goes to the store again when it
 * runs. Saving leads from the fields through a checked name to the store, and applying leads back
 * from the store to the fields and then to the order and companions.
 */
#include "main_window/batch_work/preset_menu.h"

#include "engine/preset_store.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/batch_work/form_fields.h"
#include "main_window/batch_work/remembered_choices.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/text_question.h"
#include "texts/form_refusals.h"
#include "texts/preset_texts.h"

#include <QCoreApplication>
#include <QMenu>

namespace tavrel::main_window {
namespace {

QString windowText(const char* text)
{
    // The text arrives here as a variable, which Qt's extraction tool cannot read, so the callers
    // mark their literals with QT_TRANSLATE_NOOP under the same context.
    return QCoreApplication::translate("MainWindow", text);
}

// A menu takes "&" for the mark of a shortcut letter: a name shows it as typed.
QString entryText(const QString& name)
{
    QString text = name;
    // "R&D" becomes "R&&D", which the menu draws as "R&D". The doubled form is for display alone:
    // the handlers and the entry's data keep the name as stored.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

PresetMenu::PresetMenu(QWidget* form, const MainWindowControls& controls, BatchActions& actions)
    : QObject(form), m_form(form), m_c(controls), m_actions(actions)
{
}

void PresetMenu::addTo(QMenu& menu)
{
    QMenu* presets = menu.addMenu(windowText(QT_TRANSLATE_NOOP("MainWindow", "Predefinições")));
    presets->setObjectName(QStringLiteral("PresetsMenu"));
    // The work waits for the menu to close, so that its questions are not raised over an
    // open menu; an entry pressed by a screen reader closes the menu too.
    const auto later = [this, &menu](auto work) {
        // The menu is held by reference and must outlive its entries, while the work is copied
        // into the queued call. With this object as the call's context, Qt drops the call if the
        // object is destroyed first.
        return [this, &menu, work] {
            menu.close();
            QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
        };
    };

    QAction* save = presets->addAction(
        windowText(QT_TRANSLATE_NOOP("MainWindow", "Salvar as escolhas atuais…")));
    save->setObjectName(QStringLiteral("SavePreset"));
    connect(save, &QAction::triggered, this, later([this] { saveChoices(); }));
    presets->addSeparator();

    // One reading serves both lists below, so the entries to apply and the entries to delete
    // match.
    const QStringList names = engine::PresetStore().names();
    for (const QString& name : names) {
        QAction* entry = presets->addAction(entryText(name));
        entry->setObjectName(QStringLiteral("Preset"));
        entry->setData(name);
        connect(entry, &QAction::triggered, this, later([this, name] { apply(name); }));
    }
    if (names.isEmpty()) {
        QAction* none = presets->addAction(
            windowText(QT_TRANSLATE_NOOP("MainWindow", "Nenhuma predefinição salva")));
        none->setEnabled(false);
    }
    presets->addSeparator();

    QMenu* deletion =
        presets->addMenu(windowText(QT_TRANSLATE_NOOP("MainWindow", "Excluir predefinição")));
    deletion->setObjectName(QStringLiteral("DeletePresetMenu"));
    deletion->setEnabled(!names.isEmpty());
    for (const QString& name : names) {
        QAction* entry = deletion->addAction(entryText(name));
        entry->setObjectName(QStringLiteral("DeletePreset"));
        entry->setData(name);
        connect(entry, &QAction::triggered, this, later([this, name] { remove(name); }));
    }
    presets->addSeparator();

    QAction* remember = presets->addAction(
        windowText(QT_TRANSLATE_NOOP("MainWindow", "Lembrar as escolhas ao fechar")));
    remember->setObjectName(QStringLiteral("RememberChoices"));
    remember->setCheckable(true);
    remember->setChecked(rememberChoicesOn());
    // Done at once, without the queue, because it raises no question. The signal passes the state
    // after the click, which is the one to store.
    connect(remember, &QAction::triggered, this, [&menu](bool on) {
        storeRememberChoices(on);
        menu.close();
    });
}

void PresetMenu::saveChoices()
{
    // Taken once, before the questions, and written unchanged at the end.
    const engine::BatchForm form = batchFormFromFields(m_c);
    // Only the initial code can stand refused in its field: the others take no refused
    // value.
    if (form.refusal()) {
        platform::showMessage(m_form, texts::codeFieldRefusal(), platform::kStyleCritical);
        return;
    }
    const std::optional<QString> typed = platform::askText(
        m_form, {windowText(QT_TRANSLATE_NOOP("MainWindow", "Nome da predefinição:")),
                 windowText(QT_TRANSLATE_NOOP("MainWindow", "Salvar")),
                 engine::kPresetNameLimit,
                 {}});
    if (!typed)
        return;
    // From here on the name made from the typed text counts, not the text itself: it is checked,
    // looked up, shown and stored.
    const QString name = engine::presetName(*typed);
    if (const auto refused = engine::presetNameRefusal(name)) {
        platform::showMessage(m_form, texts::presetNameRefusal(*refused), platform::kStyleWarning);
        return;
    }
    const engine::PresetStore store;
    // The question is reached just for a name already in the store; answering No leaves that
    // preset as it was and writes nothing.
    if (store.contains(name) &&
        !platform::askYesNo(
            m_form,
            windowText(QT_TRANSLATE_NOOP("MainWindow", "Já existe uma predefinição \"%1\". "
                                                       "Substituí-la pelas escolhas atuais?"))
                .arg(name),
            platform::DefaultAnswer::No))
        return;
    if (!store.write(name, form))
        platform::showMessage(
            m_form,
            windowText(
                QT_TRANSLATE_NOOP("MainWindow", "Não foi possível salvar a predefinição \"%1\"."))
                .arg(name),
            platform::kStyleWarning);
}

void PresetMenu::apply(const QString& name)
{
    // Read when the entry is used, not when the menu was built, so a preset replaced in between is
    // applied with its present values.
    const std::optional<engine::Preset> preset = engine::PresetStore().read(name);
    if (!preset) {
        // Deleted by another program since the menu showed it.
        platform::showMessage(
            m_form,
            windowText(QT_TRANSLATE_NOOP("MainWindow", "A predefinição \"%1\" não existe mais."))
                .arg(name),
            platform::kStyleInformation);
        return;
    }
    fillFieldsFromForm(m_c, preset->form);
    m_actions.takeChoices(preset->form.order, preset->form.companions);
    // Comes after the fill, which puts the form's own start text in the field and would overwrite
    // a number continued earlier.
    if (preset->form.startMode == engine::StartMode::ContinueFolder)
        m_actions.continueNumbering();
    // The choices are in force by now: this message names the damaged values and takes nothing
    // back.
    if (const QString damaged = texts::damagedValuesMessage(*preset); !damaged.isEmpty())
        platform::showMessage(m_form, damaged, platform::kStyleWarning);
}

void PresetMenu::remove(const QString& name)
{
    if (!platform::askYesNo(
            m_form,
            windowText(QT_TRANSLATE_NOOP("MainWindow", "Excluir a predefinição \"%1\"?")).arg(name),
            platform::DefaultAnswer::No))
        return;
    // The entry in the menu is not touched; the next addTo reads the names afresh.
    if (!engine::PresetStore().remove(name))
        platform::showMessage(
            m_form,
            windowText(
                QT_TRANSLATE_NOOP("MainWindow", "Não foi possível excluir a predefinição \"%1\"."))
                .arg(name),
            platform::kStyleWarning);
}

} // namespace tavrel::main_window
