// A click on Command1 of a real Form1 runs the batch on the listed files of its folder.
#include "batch_fixture.h"
#include "found_files.h"
#include "main_window/batch_work/batch_controller.h"
#include "main_window/batch_work/batch_runner.h"
#include "main_window/batch_work/rename_batch_button.h"
#include "main_window/browsing/folder_browsing.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/message_box.h"
#include "platform/desktop/mouse_pointer.h"
#include "platform/desktop/program_end.h"
#include "platform/files/linux_file_operations.h"
#include "temp_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::MessageRecord;
using tavrel::platform::Volume;
using Names = std::vector<QByteArray>;

namespace {

struct LockState {
    int pointer;
    bool enabled;
    friend bool operator==(const LockState&, const LockState&) = default;
};

} // namespace

class TestRenameButton : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        tavrel::platform::setMessageHandler([this](const MessageRecord& m) {
            m_messages.push_back(m);
            m_locks.push_back({tavrel::platform::applicationPointer(), m_window->isEnabled()});
        });
        // The journals go to memory where it can: a batch ends with a flush of its journal,
        // and a disk busy with other work must not make a short batch look long.
        if (QFileInfo(u"/dev/shm"_s).isWritable()) {
            m_state.emplace(u"/dev/shm/tavrel-test-XXXXXX"_s);
            QVERIFY(m_state->isValid());
            qputenv("XDG_STATE_HOME", QFile::encodeName(m_state->path()));
        }
    }

    void init()
    {
        QVERIFY(m_folder.emplace().isValid());
        for (const char* name : {"b.txt", "a.txt", "nota.doc"})
            QVERIFY(m_folder->addFile(name, name));
        m_messages.clear();
        m_locks.clear();
        m_window =
            std::make_unique<MainWindow>(MainWindowOptions{m_folder->path(), {Volume{"/", {}}}});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Record the lock while List1 is rebuilt: inside the batch, that is its last step.
        connect(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt, this, [this] {
            m_locks.push_back({tavrel::platform::applicationPointer(), m_window->isEnabled()});
        });
        m_window->controls().text1->setText(u"*.txt"_s);
        QCOMPARE(listed(m_window->controls().list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        m_locks.clear();
    }
    void cleanup()
    {
        m_window.reset();
        m_folder.reset();
    }

    // The window is disabled during the batch; afterwards the keyboard focus is where
    // it was, so a keyboard user can go on from Command1.
    void focusStaysOnCommand1()
    {
        const auto& c = m_window->controls();
        m_window->activateWindow();
        c.command1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), c.command1);
        QTest::keyClick(c.command1, Qt::Key_Space);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QTRY_COMPARE(QApplication::focusWidget(), c.command1);
    }

    // A "/" in the initial code would take every new name out of the folder: the field
    // says why as it is typed, and Inicia refuses at once, touching nothing.
    void slashInTheCodeIsRefusedUpFront()
    {
        const auto& c = m_window->controls();
        c.text2->setText(u"ab/c"_s);
        QVERIFY(c.text2->toolTip().contains(u"\"/\""_s));
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"a.txt", "b.txt", "nota.doc"}));
        QCOMPARE(m_messages.size(), size_t(1));
        QCOMPARE(m_messages[0].text, c.text2->toolTip());
        // Said over a window the refusal never locked.
        QCOMPARE(m_locks, (std::vector<LockState>{{0, true}}));
        c.text2->setText(u"abc"_s);
        QVERIFY(c.text2->toolTip().isEmpty());
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"abc000.txt", "abc001.txt", "nota.doc"}));
    }

    void clickRenamesAndRelists()
    {
        const auto& c = m_window->controls();
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QCOMPARE(m_folder->content("MPQ000.txt"), QByteArray("a.txt"));
        QCOMPARE(listed(c.list1), (QStringList{u"MPQ000.txt"_s, u"MPQ001.txt"_s}));
        QCOMPARE(c.label2->text(), u"2"_s);
        QCOMPARE(commandTag(c.command1), u"0"_s);
        QCOMPARE(m_locks, (std::vector<LockState>{{11, false}}));
        QCOMPARE(tavrel::platform::applicationPointer(), 0);
        QVERIFY(m_window->isEnabled());
        QVERIFY(m_messages.empty());
    }

    // A click given while the batch runs waits in the event queue; it must not start a
    // second batch once the window is enabled again.
    void clickDuringTheBatchIsDropped()
    {
        const auto& c = m_window->controls();
        bool posted = false;
        connect(&m_window->browsing(), &FolderBrowsing::foundFilesRebuilt, this, [&] {
            if (posted)
                return;
            posted = true;
            const QPointF at = QRectF(c.command1->rect()).center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    c.command1, new QMouseEvent(type, at, c.command1->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QVERIFY(posted);
        // Every event still waiting is handled now: a second click would run here.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QVERIFY(m_window->isEnabled());
    }

    void copyModeListsTheCopies()
    {
        const auto& c = m_window->controls();
        c.check1->setChecked(true);
        c.text2->setText(u"X"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(listed(c.list1),
                 (QStringList{u"a.txt"_s, u"b.txt"_s, u"X000.txt"_s, u"X001.txt"_s}));
        QCOMPARE(c.label2->text(), u"4"_s);
        QCOMPARE(m_folder->content("X001.txt"), QByteArray("b.txt"));
    }

    void refusedCapacityShowsTheStopMessage()
    {
        const auto& c = m_window->controls();
        c.text3->setText(u"8"_s);
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_messages.size(), size_t{1});
        QCOMPARE(m_messages[0].text,
                 QString::fromUtf8("Não há espaço numérico no código para a conversão.\nAumente o "
                                   "número de casas do contador para que eu possa renomear os "
                                   "arquivos."));
        QCOMPARE(m_messages[0].style, 16);
        QCOMPARE(m_messages[0].caption, u"Tavrel"_s);
        // Shown before anything was locked; no rebuild afterwards.
        QCOMPARE(m_locks, (std::vector<LockState>{{0, true}}));
        QCOMPARE(m_folder->names(), (Names{"a.txt", "b.txt", "nota.doc"}));
        QCOMPARE(listed(c.list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QVERIFY(m_window->isEnabled());
        QCOMPARE(tavrel::platform::applicationPointer(), 0);
    }

    // A batch that would rename hidden files asks first, Não by default: a stray click
    // touches nothing.
    void hiddenFilesAreRenamedOnlyWhenConfirmed()
    {
        const auto& c = m_window->controls();
        QVERIFY(m_folder->addFile(".oculto.txt", "oculto"));
        QTRY_COMPARE(c.list1->count(), 3);
        std::vector<QString> asked;
        bool answer = false;
        tavrel::platform::setAnswerHandler([&](const MessageRecord& m) {
            asked.push_back(m.text);
            return answer;
        });
        const auto restore = qScopeGuard([] { tavrel::platform::setAnswerHandler({}); });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(asked.size(), size_t(1));
        QVERIFY2(asked[0].contains(u".oculto.txt"_s) && asked[0].contains(u"oculto"_s),
                 qPrintable(asked[0]));
        QCOMPARE(m_folder->names(), (Names{".oculto.txt", "a.txt", "b.txt", "nota.doc"}));
        answer = true;
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "MPQ002.txt", "nota.doc"}));
    }

    // Another program changed the folder a moment before the click, before the list could
    // show it: the batch runs on the folder as it is, and no file fails for an old list.
    void clickAfterAnOutsideChangeRenamesWhatIsThere()
    {
        const auto& c = m_window->controls();
        QCOMPARE(::unlink(m_folder->pathOf("b.txt").constData()), 0);
        QVERIFY(m_folder->addFile("c.txt", "c.txt"));
        QTest::mouseClick(c.command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QCOMPARE(m_folder->content("MPQ001.txt"), QByteArray("c.txt"));
        QVERIFY(m_messages.empty());
    }

    // A file that vanished while the batch ran is reported at the end, once the window is
    // usable again, with the whole list in the details.
    void failedFilesAreReported()
    {
        const auto& c = m_window->controls();
        const QByteArray b = m_folder->pathOf("b.txt");
        batches().setFileLayerFactory([b] {
            auto files = std::make_unique<FaultyFiles>(
                std::make_unique<tavrel::platform::LinuxFileOperations>());
            files->beforeOperation = [b](const QByteArray& name) {
                if (name == "b.txt")
                    ::unlink(b.constData());
            };
            return files;
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        batches().setFileLayerFactory({});
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "nota.doc"}));
        QCOMPARE(m_messages.size(), size_t{1});
        const QString lines = QString::fromUtf8("b.txt: o arquivo não existe mais");
        QCOMPARE(m_messages[0].text,
                 QString::fromUtf8("1 de 2 arquivos não foram renomeados.\n") + lines);
        QCOMPARE(m_messages[0].details, lines);
        QCOMPARE(m_messages[0].style, 48); // the warning icon
        QCOMPARE(m_messages[0].caption, u"Tavrel"_s);
        QCOMPARE(m_locks.back(), (LockState{0, true}));
        QCOMPARE(listed(c.list1), (QStringList{u"MPQ000.txt"_s}));
    }

    // The overflow stop renamed the files before it: the list shows their new names, so
    // that a second Inicia does not fail on names that are gone.
    void overflowStopRelists()
    {
        const auto& c = m_window->controls();
        c.text3->setText(u"99990"_s);
        batches().setFileLayerFactory([] {
            auto files = std::make_unique<FaultyFiles>(
                std::make_unique<tavrel::platform::LinuxFileOperations>());
            files->nameTaken = [](const QByteArray& name) {
                return name.startsWith("MPQ") && name.mid(3, name.indexOf('.') - 3).toInt() > 99990;
            };
            return files;
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        batches().setFileLayerFactory({});
        QCOMPARE(m_folder->names(), (Names{"MPQ99990.txt", "b.txt", "nota.doc"}));
        QCOMPARE(m_messages.size(), size_t{1});
        QCOMPARE(m_messages[0].style, 16);
        QVERIFY(m_messages[0].text.startsWith(u"Erro nos códigos dos arquivos."_s));
        QCOMPARE(listed(c.list1), (QStringList{u"b.txt"_s, u"MPQ99990.txt"_s}));
        QCOMPARE(m_locks.back(), (LockState{11, false}));
    }

    // A short batch ends before the progress dialog would show.
    void shortBatchShowsNoProgress()
    {
        QSignalSpy shown(&batches().runner(), &BatchRunner::progressShown);
        QTest::mouseClick(m_window->controls().command1, Qt::LeftButton);
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "MPQ001.txt", "nota.doc"}));
        QCOMPARE(shown.count(), 0);
    }

    // A long copy batch shows the bytes copied of the total too, from its first file on.
    void longCopyBatchShowsTheBytes()
    {
        const auto& c = m_window->controls();
        c.check1->setChecked(true);
        BatchRunner::setProgressDelay(std::chrono::milliseconds(20));
        QSemaphore gate;
        holdEachOperationAt(gate);
        QString label;
        QTimer::singleShot(0, this, [&] {
            const auto release = qScopeGuard([&gate] { gate.release(2); });
            QTRY_VERIFY(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            // The totals arrive through the queue, maybe just after the dialog shows.
            QTRY_VERIFY(dialog->labelText().endsWith(u"10 bytes"_s));
            label = dialog->labelText();
            dialog->cancel();
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        BatchRunner::setProgressDelay(std::chrono::milliseconds(500));
        batches().setFileLayerFactory({});
        // a.txt and b.txt hold their own names: 10 bytes in all.
        const QStringList lines = label.split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QString::fromUtf8("Copiando arquivos…"));
        QCOMPARE(lines[1], u"0 de 2"_s);
        QVERIFY2(lines[2].contains(u" de "_s) && lines[2].endsWith(u"10 bytes"_s),
                 qPrintable(lines[2]));
    }

    // While a long batch runs, the window paints, drops a close request, and shows the
    // progress; Cancelar stops it before the next file, and the list is read afresh.
    void longBatchShowsProgressAndCancels()
    {
        const auto& c = m_window->controls();
        BatchRunner::setProgressDelay(std::chrono::milliseconds(20));
        QSemaphore gate;
        holdEachOperationAt(gate);
        bool ended = false;
        tavrel::platform::setEndProgramHandler([&ended] { ended = true; });
        int paints = 0;
        PaintCounter counter(m_window.get(), paints);
        bool checked = false;
        QTimer::singleShot(0, this, [&] {
            // Inside the batch, held at its first file until this ends, whatever fails.
            const auto release = qScopeGuard([&gate] { gate.release(2); });
            QTRY_VERIFY(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            QCOMPARE(dialog->windowTitle(), u"Tavrel"_s);
            QVERIFY(
                dialog->labelText().startsWith(QString::fromUtf8("Renomeando arquivos…\n0 de 2")));
            QVERIFY(!m_window->isEnabled());
            const int before = paints;
            m_window->update();
            QTRY_VERIFY(paints > before);
            m_window->close();
            QVERIFY(m_window->isVisible());
            auto* cancel = dialog->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), u"Cancelar"_s);
            QTest::mouseClick(cancel, Qt::LeftButton);
            checked = true;
        });
        QTest::mouseClick(c.command1, Qt::LeftButton);
        BatchRunner::setProgressDelay(std::chrono::milliseconds(500));
        tavrel::platform::setEndProgramHandler({});
        batches().setFileLayerFactory({});
        QVERIFY(checked);
        QVERIFY(!ended);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_folder->names(), (Names{"MPQ000.txt", "b.txt", "nota.doc"}));
        QCOMPARE(listed(c.list1), (QStringList{u"b.txt"_s, u"MPQ000.txt"_s}));
        QVERIFY(m_messages.empty());
        QVERIFY(m_window->isEnabled());
        QCOMPARE(tavrel::platform::applicationPointer(), 0);
    }

private:
    class PaintCounter : public QObject {
    public:
        PaintCounter(QWidget* widget, int& paints) : m_paints(paints)
        {
            widget->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++m_paints;
            return false;
        }

    private:
        int& m_paints;
    };

    BatchController& batches() { return *m_window->findChild<BatchController*>(); }
    // The next batch waits before each file operation until the gate lets it through.
    void holdEachOperationAt(QSemaphore& gate)
    {
        batches().setFileLayerFactory([&gate] {
            auto files = std::make_unique<FaultyFiles>(
                std::make_unique<tavrel::platform::LinuxFileOperations>());
            files->beforeOperation = [&gate](const QByteArray&) { gate.acquire(); };
            return files;
        });
    }

    std::optional<QTemporaryDir> m_state;
    std::optional<TempFolder> m_folder;
    std::unique_ptr<MainWindow> m_window;
    std::vector<MessageRecord> m_messages;
    std::vector<LockState> m_locks;
};

QTEST_MAIN(TestRenameButton)
#include "tst_rename_button.moc"
