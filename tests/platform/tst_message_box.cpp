// Message boxes by style number: style 16 is the stop icon with one OK button, and a
// box without a caption of its own shows the application title.
#include "platform/desktop/message_box.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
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

    // A box raised from a dialog of the main window belongs to the main window itself,
    // keeps one size and asks for no minimise or maximise button.
    void belongsToTheMainWindowAtAFixedSize()
    {
        QWidget main;
        main.show();
        auto* dialog = new QDialog(&main);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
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
        showMessage(dialog, u"x"_s, kStyleCritical);
        QCOMPARE(owner, &main);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!minimum.isEmpty());
        QCOMPARE(minimum, maximum);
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
