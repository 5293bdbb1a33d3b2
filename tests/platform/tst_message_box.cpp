// Message boxes by style number: style 16 is the stop icon with one OK button, and a
// box without a caption of its own shows the application title.
#include "platform/desktop/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace tavrel::platform;

class TestMessageBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void styleSixteenIsStopWithOk_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default caption") << QString() << u"Tavrel"_s;
        QTest::newRow("own caption") << u"Web Access"_s << u"Web Access"_s;
    }
    void styleSixteenIsStopWithOk()
    {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        int buttons = -1;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        showMessage(nullptr, u"linha um\nlinha dois"_s, kStyleCritical, caption);
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QCOMPARE(title, shown);
        QCOMPARE(text, u"linha um\nlinha dois"_s);
    }

    // A box raised from a dialog of the main window opens over that dialog (which belongs
    // to the main window in turn), keeps one size and asks for no minimise or maximise
    // button.
    void belongsToItsWindowAtAFixedSize()
    {
        QWidget main;
        main.show();
        auto* dialog = new QDialog(&main);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* inner = new QWidget(dialog);
        QWidget* owner = nullptr;
        Qt::WindowFlags flags;
        QSize minimum, maximum;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            owner = box->parentWidget();
            flags = box->windowFlags();
            minimum = box->minimumSize();
            maximum = box->maximumSize();
            box->button(QMessageBox::Ok)->click();
        });
        showMessage(inner, u"x"_s, kStyleCritical);
        QCOMPARE(owner, dialog);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!minimum.isEmpty());
        QCOMPARE(minimum, maximum);
    }

    void styleFortyEightIsWarning()
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        showMessage(nullptr, u"x"_s, kStyleWarning);
        QCOMPARE(kStyleWarning, 48);
        QCOMPARE(icon, QMessageBox::Warning);
    }

    // A file name too long for the box has no blank to wrap at: its middle gives way to
    // "…", the box stays inside the screen, and the whole text waits in the details. A
    // text with details of its own keeps them.
    void longNamesAreCutInTheMiddle_data()
    {
        QTest::addColumn<QString>("details");
        QTest::newRow("no details") << QString();
        QTest::newRow("own details") << u"a lista inteira"_s;
    }
    void longNamesAreCutInTheMiddle()
    {
        QFETCH(QString, details);
        const QString name = u"começo-"_s + QString(300, u'x') + u"-fim.txt"_s;
        const QString text =
            u"1 de 1 arquivos não foram renomeados.\n"_s + name + u": Permissão negada"_s;
        QString shown, detailsShown;
        QRect label, box, screen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = dialog->text();
            detailsShown = dialog->detailedText();
            box = dialog->rect();
            screen = dialog->screen()->availableGeometry();
            for (const QLabel* l : dialog->findChildren<QLabel*>()) {
                if (l->text() == shown)
                    label = l->geometry();
            }
            dialog->button(QMessageBox::Ok)->click();
        });
        if (details.isEmpty())
            showMessage(nullptr, text, kStyleWarning);
        else
            showMessageWithDetails(nullptr, text, details, kStyleWarning);
        QVERIFY(shown.startsWith(u"1 de 1 arquivos não foram renomeados.\ncomeço-xxx"_s));
        QVERIFY(shown.endsWith(u"x-fim.txt: Permissão negada"_s));
        QVERIFY(shown.contains(u'…'));
        QCOMPARE(detailsShown, details.isEmpty() ? text : details);
        QVERIFY(!label.isEmpty());
        QVERIFY(box.contains(label));
        QVERIFY(box.width() <= screen.width());
    }

    void handlerReceivesInsteadOfDialog()
    {
        std::vector<MessageRecord> seen;
        setMessageHandler([&](const MessageRecord& m) { seen.push_back(m); });
        showMessage(nullptr, u"x"_s, kStyleCritical);
        setMessageHandler({});
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].caption, u"Tavrel"_s);
        QCOMPARE(seen[0].style, 16);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
