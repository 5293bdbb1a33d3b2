// The preview and the undo as the user reaches them in Form1: the context menu on List1,
// the preview window, Ctrl+Z, and the question when no journal can be written.
#include "found_files.h"
#include "main_window/batch_work/batch_actions.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "platform/files/file_lock.h"
#include "preview_window/preview_table.h"
#include "preview_window/preview_window.h"
#include "preview_window_wait.h"
#include "temp_folder.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::MessageRecord;
using tavrel::platform::Volume;
using Names = std::vector<QByteArray>;

// Drives a real main window with simulated keys and clicks and checks the folder's names, the list
// and the texts shown to the user. Each test gets a new window over three files, plus a second
// temporary folder that serves as the state home, where a batch keeps its journal. Questions and
// messages go to handlers that record them, so no dialog blocks unless a test removes the handler.
// Where a modal window or menu does open, the code that reads and closes it is queued or connected
// beforehand, because the opening call returns only after the closing.
class TestBatchActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The state home is set before the window is built, so nothing the tests do reads or
        // writes the journals of the user running them.
        QVERIFY(m_state.emplace().isValid());
        qputenv("XDG_STATE_HOME", m_state->path());
        QVERIFY(m_folder.emplace().isValid());
        // MPQ001.txt sits in the middle of the series the batch will produce. With the start at
        // 000, a.txt becomes MPQ000, b.txt finds 001 taken and becomes MPQ002, and MPQ001.txt
        // itself becomes MPQ003. The expected names in the tests below rest on this.
        QVERIFY(m_folder->addFile("b.txt", "b") && m_folder->addFile("a.txt", "a") &&
                m_folder->addFile("MPQ001.txt", "taken"));
        m_questions.clear();
        m_answer = true;
        // The handler reads m_answer when the question comes, not when it is installed, so a test
        // can change the answer between two questions.
        tavrel::platform::setAnswerHandler([this](const MessageRecord& question) {
            m_questions << question.text;
            return m_answer;
        });
        m_messages.clear();
        tavrel::platform::setMessageHandler(
            [this](const MessageRecord& message) { m_messages << message.text; });
        m_window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, while its folders and the handlers still exist. The handlers
        // capture this object and its lists, so they are taken out before the next test sets up
        // its own.
        m_window.reset();
        m_folder.reset();
        m_state.reset();
        tavrel::platform::setAnswerHandler({});
        tavrel::platform::setMessageHandler({});
    }

    // The menu's entries, the batch's two enabled only when they have something to act on, from
    // the Menu key, Shift+F10 and the right button alike.
    void menuEntries()
    {
        const auto& c = m_window->controls();
        // Neither a filter nor a batch has been given yet, so the preview and the undo are both
        // off, while the other four entries do not depend on them.
        QCOMPARE(menuState(Qt::Key_Menu),
                 (QList<std::pair<QString, bool>>{
                     {QString::fromUtf8("Visualizar nomes novos…"), false},
                     {QString::fromUtf8("Desfazer o último lote"), false},
                     {QString::fromUtf8("Ordem dos números"), true},
                     {QString::fromUtf8("Arquivos companheiros com o mesmo número"), true},
                     {QString::fromUtf8("Continuar a numeração da pasta"), true},
                     {QString::fromUtf8("Predefinições"), true}}));
        // Setting the text is enough to refill the list; the preview entry turns on with it, but
        // the undo still waits for a batch.
        c.text1->setText(u"*.txt"_s);
        QCOMPARE(menuState(Qt::Key_F10, Qt::ShiftModifier),
                 (QList<std::pair<QString, bool>>{
                     {QString::fromUtf8("Visualizar nomes novos…"), true},
                     {QString::fromUtf8("Desfazer o último lote"), false},
                     {QString::fromUtf8("Ordem dos números"), true},
                     {QString::fromUtf8("Arquivos companheiros com o mesmo número"), true},
                     {QString::fromUtf8("Continuar a numeração da pasta"), true},
                     {QString::fromUtf8("Predefinições"), true}}));
        // The new names still match *.txt, so the preview stays enabled while the finished batch
        // turns the undo on.
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(menuState(Qt::Key_unknown),
                 (QList<std::pair<QString, bool>>{
                     {QString::fromUtf8("Visualizar nomes novos…"), true},
                     {QString::fromUtf8("Desfazer o último lote"), true},
                     {QString::fromUtf8("Ordem dos números"), true},
                     {QString::fromUtf8("Arquivos companheiros com o mesmo número"), true},
                     {QString::fromUtf8("Continuar a numeração da pasta"), true},
                     {QString::fromUtf8("Predefinições"), true}}));
    }

    // The preview opens with the table focused; Ctrl+A, Ctrl+C copy its rows; Esc closes
    // it and nothing is touched.
    void previewShowsAndCopiesAndTouchesNothing()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        const Names before = m_folder->names();
        // A failed check inside the lambda returns from the lambda only. This flag is set on its
        // last line, so the test can tell that all of it ran.
        bool checked = false;
        // Queued before preview() is called, since that call runs the window's own event loop and
        // comes back once the window is closed.
        QTimer::singleShot(0, this, [&] {
            auto* preview = waitForPreviewWindow();
            QVERIFY(preview);
            // Closes the window on an early return too; otherwise a failed check would leave
            // preview() waiting forever.
            const auto close = qScopeGuard([preview] { preview->reject(); });
            QCOMPARE(preview->windowTitle(), u"Tavrel - Visualizar"_s);
            QTRY_COMPARE(QApplication::focusWidget(), preview->table());
            QAbstractItemModelTester tester(preview->table()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
            QTest::keyClick(preview->table(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(preview->table(), Qt::Key_C, Qt::ControlModifier);
            // One line for each file, with tabs between the columns. b.txt reports one skipped
            // number, because 001 was taken; MPQ001.txt moves straight from 002 to 003 and skips
            // none.
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QString::fromUtf8("a.txt\tMPQ000.txt\trenomeado\n"
                                       "b.txt\tMPQ002.txt\trenomeado (1 número pulado: nomes "
                                       "ocupados)\n"
                                       "MPQ001.txt\tMPQ003.txt\trenomeado\n"));
            QTest::keyClick(preview->table(), Qt::Key_Escape);
            QTRY_VERIFY(!preview->isVisible());
            checked = true;
        });
        m_window->findChild<BatchActions*>()->preview();
        QVERIFY(checked);
        QCOMPARE(m_folder->names(), before);
    }

    // Inicia in the preview runs the batch, as Inicia in the window does.
    void previewStartsTheBatch()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        // Clicking the start button is what ends the modal window here, so the lambda must be
        // queued before preview() is entered.
        QTimer::singleShot(0, this, [] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto* start =
                QApplication::activeModalWidget()->findChild<QPushButton*>(u"PreviewStart"_s);
            QVERIFY(start);
            QCOMPARE(start->text(), u"Inicia"_s);
            start->click();
        });
        m_window->findChild<BatchActions*>()->preview();
        // Polled rather than compared once, so the test also holds if the renaming ends after
        // preview() has returned.
        QTRY_COMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt"}));
    }

    // Ctrl+Z takes the batch back wherever the focus is, a text field included, after
    // one question; Não leaves everything as it is.
    void ctrlZUndoesFromATextField()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        const Names before = m_folder->names();
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt"}));
        // The application reports a focus widget only in its active window, so the window is
        // activated before the field takes the focus.
        m_window->activateWindow();
        c.text2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), c.text2);
        // Kept to show later that the undo key went to the batch and left the field's text alone.
        const QString code = c.text2->text();

        m_answer = false;
        QTest::keyClick(c.text2, Qt::Key_Z, Qt::ControlModifier);
        // Comparing the whole list also proves that the question was asked just once. The 3 counts
        // every renamed file, MPQ001.txt included.
        QCOMPARE(m_questions, QStringList{QString::fromUtf8(
                                  "Desfazer o último lote nesta pasta? 3 arquivos voltam ao nome "
                                  "antigo.")});
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt"}));

        m_answer = true;
        QTest::keyClick(c.text2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_folder->names(), before);
        // The names alone would also match if two files had been swapped. The content shows that
        // a.txt is the same file as before.
        QCOMPARE(m_folder->content("a.txt"), QByteArray("a"));
        // The list has been refreshed as well. It puts MPQ001.txt last, whereas names() gives byte
        // order, with capitals first.
        QCOMPARE(listed(c.list1), (QStringList{u"a.txt"_s, u"b.txt"_s, u"MPQ001.txt"_s}));
        QCOMPARE(c.text2->text(), code);
        // Undone once, it cannot be undone again.
        QVERIFY(!m_window->findChild<BatchActions*>()->canUndo());
    }

    // In a field with typing to undo, Ctrl+Z undoes the typing; once there is none left
    // it is the batch undo again.
    void ctrlZUndoesTypingFirst()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        m_window->activateWindow();
        c.text2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), c.text2);
        const QString code = c.text2->text();
        // Typed key by key, because that enters the field's undo history, as setText would not.
        QTest::keyClicks(c.text2, u"X"_s);
        QCOMPARE(c.text2->text(), code + u"X"_s);

        // The question only has to be counted, so it is answered with no and the batch stays in
        // place.
        m_answer = false;
        QTest::keyClick(c.text2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(c.text2->text(), code);
        QVERIFY(m_questions.isEmpty());
        // The X is gone and the history is empty, so the same key now reaches the batch undo and
        // brings the question.
        QTest::keyClick(c.text2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_questions.size(), 1);
    }

    // Ctrl+Z with no batch to take back says so, and asks nothing.
    void ctrlZWithoutABatchSaysSo()
    {
        const auto& c = m_window->controls();
        m_window->activateWindow();
        c.list1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), c.list1);
        QTest::keyClick(c.list1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_messages,
                 QStringList{QString::fromUtf8("Não há lote para desfazer nesta pasta.")});
    }

    // The question of a batch without a journal offers Não as its default (Enter keeps
    // the files untouched), and gives its reason in Portuguese.
    void journalQuestionDefaultsToNo()
    {
        // A plain file stands where the state home should be, so no folder for the journal can be
        // made beneath it. The variable changes after the window was built and still counts, since
        // the batch looks it up when it runs.
        QVERIFY(m_state->addFile("blocked"));
        qputenv("XDG_STATE_HOME", m_state->pathOf("blocked"));
        // Without a handler the real message box opens, and only there can the default button be
        // seen.
        tavrel::platform::setAnswerHandler({});
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        QString text, defaultButton;
        // The click on command1 does not return while the box is open, so the reading and the
        // Enter key are queued first.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            text = box->text();
            // A box with no default button gives an empty string, which fails the comparison below
            // instead of crashing here.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const Names before = m_folder->names();
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(defaultButton, QString::fromUtf8("Não"));
        QCOMPARE(text, QString::fromUtf8("Não foi possível preparar o desfazer: não é uma pasta. "
                                         "Continuar mesmo assim?"));
        QCOMPARE(m_folder->names(), before);
    }

    // Ctrl+Z while another window's batch still holds the folder's journal says so, asks
    // nothing and touches nothing.
    void ctrlZWhileABatchRunsElsewhere()
    {
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        const Names after = m_folder->names();
        QCOMPARE(after, (Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt"}));
        const QByteArray store = m_state->path() + "/tavrel";
        std::vector<QByteArray> journals = TempFolder::namesIn(store);
        // The folder holds more than journals, so the other entries are dropped; the size check
        // then makes journals[0] valid to use.
        std::erase_if(journals, [](const QByteArray& n) { return !n.startsWith("lote-"); });
        QCOMPARE(journals.size(), size_t{1});
        // Stands in for the other window's batch by holding the lock until the test ends. It does
        // not wait, so a lock that is already held shows up in the next check instead of hanging
        // the test.
        const tavrel::platform::FileLock running(store + '/' + journals[0],
                                                 tavrel::platform::FileLock::Wait::No);
        QVERIFY(running.isLocked());

        QTest::keyClick(c.text2, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_messages, QStringList{QString::fromUtf8(
                                 "Um lote ainda está em andamento nesta pasta. Nada foi desfeito; "
                                 "tente de novo quando ele terminar.")});
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_folder->names(), after);
        // One journal plus one gives 2: the refused undo neither removed the journal nor left a
        // new file behind.
        QCOMPARE(TempFolder::namesIn(store).size(), journals.size() + 1); // and the store's lock
    }

    // When no journal can be written, the batch asks once before touching a file.
    void batchAsksWhenNoJournalCanBeWritten_data()
    {
        QTest::addColumn<bool>("goOn");
        QTest::newRow("Sim") << true;
        QTest::newRow("Não") << false;
    }
    void batchAsksWhenNoJournalCanBeWritten()
    {
        QFETCH(bool, goOn);
        // The state folder's place is taken by a file.
        QVERIFY(m_state->addFile("blocked"));
        qputenv("XDG_STATE_HOME", m_state->pathOf("blocked"));
        const auto& c = m_window->controls();
        c.text1->setText(u"*.txt"_s);
        m_answer = goOn;
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_questions.size(), 1);
        // Only the fixed start and end are compared; the reason between them is left to the test
        // of the default button.
        QVERIFY2(m_questions[0].startsWith(u"Não foi possível preparar o desfazer: "_s) &&
                     m_questions[0].endsWith(u". Continuar mesmo assim?"_s),
                 qPrintable(m_questions[0]));
        // With yes, the batch renames all three files even though it can keep no journal; with no,
        // the folder stays as init() filled it, in byte order.
        const Names expected = goOn ? Names{"MPQ000.txt", "MPQ002.txt", "MPQ003.txt"}
                                    : Names{"MPQ001.txt", "a.txt", "b.txt"};
        QCOMPARE(m_folder->names(), expected);
    }

private:
    // Opens List1's menu with the key (Qt::Key_unknown: the right button), reads its
    // entries and closes it.
    QList<std::pair<QString, bool>> menuState(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        const auto& c = m_window->controls();
        QList<std::pair<QString, bool>> entries;
        auto* actions = m_window->findChild<BatchActions*>();
        // The signal comes while the menu is open, when its entries can be read. The close is
        // queued so that it runs after this handler has returned. If no menu opens, the list stays
        // empty and the caller's comparison fails.
        const auto connection = connect(actions, &BatchActions::menuShown, this, [&](QMenu* menu) {
            for (const QAction* action : menu->actions())
                entries.append({action->text(), action->isEnabled()});
            QTimer::singleShot(0, menu, &QMenu::close);
        });
        c.list1->setFocus();
        if (key == Qt::Key_unknown) {
            // A right click reaches a scrolling list through its viewport, so the event is sent
            // there, with the same point given in local and in screen coordinates.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    c.list1->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(c.list1->viewport(), &event);
        } else {
            QTest::keyClick(c.list1, key, modifiers);
        }
        // The lambda refers to the local list, so it must not outlive this call: a later menu
        // would write into a list that is gone.
        disconnect(connection);
        return entries;
    }

    // Optional, so that init() can put a new folder in place for each test and cleanup() can
    // remove it at a chosen moment.
    std::optional<TempFolder> m_state;
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_questions;
    QStringList m_messages;
    bool m_answer = true;
};

QTEST_MAIN(TestBatchActions)
#include "tst_batch_actions.moc"
