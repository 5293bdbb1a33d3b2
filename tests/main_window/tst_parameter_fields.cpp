// The start-number guard, the Enter walk and the extension options of Form1.
#include "main_window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Types, pastes and clicks into the fields of a live main window and checks how they react: Text3
// falls back to "000" when its text is not plain digits, Enter moves the focus from Text1 through
// Text2 and Text3 to Command1, and the two options enable or disable Text4. Each test, and each
// data row, gets a new window from init, while the temporary folder is shared by them. The checks
// depend on keyboard focus, so init waits until the window is active before a test may run.
// Controls are found by their object names.
class TestParameterFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = makeMainWindow(m_folder);
        m_window->show();
        // Without an active window QApplication::focusWidget() would be null, and the tests that
        // compare it or send keys to it could not work.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void startNumberGuard_data();
    void startNumberGuard();
    void guardReplacesTheWholeTextInOneNestedStep();
    void enterWalksTowardsCommand1_data();
    void enterWalksTowardsCommand1();
    void enterPressesTheFocusedCommand1_data();
    void enterPressesTheFocusedCommand1();
    void extensionOptionsSwitchText4KeepingItsText();

private:
    // Searches the window's whole tree of children; both the type and the object name must match,
    // otherwise the result is null.
    template <typename T> T* child(const QString& name) const
    {
        return m_window->findChild<T*>(name);
    }

    TempFolder m_folder;
    std::unique_ptr<tavrel::main_window::MainWindow> m_window;
};

void TestParameterFields::startNumberGuard_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("setByCode"); // applied after the keys when not null
    QTest::addColumn<QString>("expected");

    // Builds a list of single key clicks in the order given; the events are only stored here and
    // played later on the field.
    auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        QTestEventList events;
        for (const auto& [key, modifiers] : list)
            events.addKeyClick(key, modifiers);
        return events;
    };
    auto typed = [](const QString& text) {
        QTestEventList events;
        events.addKeyClicks(text);
        return events;
    };
    // A null string, which makes the test skip the clipboard or the setByCode step. An empty
    // string that is not null would still be applied.
    const QString none;

    // Backspace empties "7", and an empty start number becomes "000".
    QTest::newRow("deleting the last digit")
        << u"7"_s << none << keys({{Qt::Key_Backspace, Qt::NoModifier}}) << none << u"000"_s;
    QTest::newRow("deleting a selected whole text")
        << u"123"_s << none
        << keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Delete, Qt::NoModifier}}) << none
        << u"000"_s;
    QTest::newRow("a letter typed after 12")
        << u"12"_s << none << typed(u"x"_s) << none << u"000"_s;
    // The cursor starts at the end, so Left puts it between 1 and 2 and the text becomes "1q2"
    // before the guard replaces it.
    QTest::newRow("a letter typed between digits")
        << u"12"_s << none << keys({{Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Q, Qt::NoModifier}})
        << none << u"000"_s;
    QTest::newRow("a sign typed") << u"12"_s << none << typed(u"-"_s) << none << u"000"_s;
    QTest::newRow("a blank typed") << u"12"_s << none << typed(u" "_s) << none << u"000"_s;
    // Backspace on "1" gives "000", and Ctrl+A selects it. The typing then passes through "0",
    // "00" and "007", all digits, so the guard leaves each step alone. Without the selection the
    // result would be "000007".
    QTest::newRow("007 typed keeps its zeros") << u"1"_s << none << [&] {
        QTestEventList events = keys({{Qt::Key_Backspace, Qt::NoModifier}});
        // "000" now, all of it replaced by the typing below.
        events.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        events.addKeyClicks(u"007"_s);
        return events;
    }() << none << u"007"_s;
    QTest::newRow("007 pasted over the text")
        << u"42"_s << u"007"_s
        << keys({{Qt::Key_A, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}}) << none
        << u"007"_s;
    // Nothing is selected, so the paste lands after the text: "421.5" is refused for its point,
    // and the whole text is replaced, not just the pasted part.
    QTest::newRow("a pasted decimal")
        << u"42"_s << u"1.5"_s << keys({{Qt::Key_V, Qt::ControlModifier}}) << none << u"000"_s;
    QTest::newRow("set by code: empty") << u"42"_s << none << QTestEventList() << u""_s << u"000"_s;
    // These characters are decimal digits in Unicode but not 0 to 9, so a check by QChar::isDigit
    // alone would let them through.
    QTest::newRow("set by code: other digits")
        << u"42"_s << none << QTestEventList() << u"٣٤"_s << u"000"_s;
    // Digits of any length pass unchanged, with their leading zeros.
    QTest::newRow("set by code: digits")
        << u"42"_s << none << QTestEventList() << u"00150"_s << u"00150"_s;
}

void TestParameterFields::startNumberGuard()
{
    QFETCH(QString, start);
    QFETCH(QString, clipboard);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, setByCode);
    QFETCH(QString, expected);

    auto* text3 = child<QLineEdit>(u"Text3"_s);
    text3->setText(start);
    // The starting text must itself get past the guard, or the row would test something other than
    // what it names.
    QCOMPARE(text3->text(), start);
    if (!clipboard.isNull())
        QApplication::clipboard()->setText(clipboard);
    text3->setFocus();
    // Puts the cursor after the last character with nothing selected, as the rows count on: "12"
    // and then x must give "12x".
    text3->end(false);
    keys.simulate(text3);
    // Goes through setText and not the keyboard, so the guard has to answer a change of text from
    // any source.
    if (!setByCode.isNull())
        text3->setText(setByCode);
    QCOMPARE(text3->text(), expected);
}

void TestParameterFields::guardReplacesTheWholeTextInOneNestedStep()
{
    auto* text3 = child<QLineEdit>(u"Text3"_s);
    text3->setText(u"12"_s);
    // Created after the field is set to "12", so that only the changes caused by the key are
    // counted.
    QSignalSpy changes(text3, &QLineEdit::textChanged);
    text3->setFocus();
    text3->end(false);
    QTest::keyClick(text3, Qt::Key_Z);
    // "12z" is seen once and "000" set inside that change; the nested run for "000"
    // sets nothing more.
    QCOMPARE(changes.size(), 2);
    // The order in which the spy sees the two texts depends on whether it or the guard was
    // connected first: a guard that runs first sends "000" from inside the change to "12z".
    // Sorting removes that dependence.
    QStringList seen{changes.at(0).at(0).toString(), changes.at(1).at(0).toString()};
    seen.sort();
    QCOMPARE(seen, (QStringList{u"000"_s, u"12z"_s}));
    QCOMPARE(text3->text(), u"000"_s);
}

void TestParameterFields::enterWalksTowardsCommand1_data()
{
    QTest::addColumn<QString>("from");
    // The key travels as an int and is turned back into a Qt::Key where it is sent.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("to");

    QTest::newRow("Text1 -> Text2")
        << u"Text1"_s << int(Qt::Key_Return) << Qt::KeyboardModifiers() << u"Text2"_s;
    QTest::newRow("Text1 -> Text2 with Shift")
        << u"Text1"_s << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << u"Text2"_s;
    QTest::newRow("Text2 -> Text3 with Ctrl and Alt")
        << u"Text2"_s << int(Qt::Key_Return)
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << u"Text3"_s;
    QTest::newRow("Text3 -> Command1 by the keypad's Enter")
        << u"Text3"_s << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
        << u"Command1"_s;
    QTest::newRow("Text3 -> Command1 with Shift")
        << u"Text3"_s << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << u"Command1"_s;
    // Text4 is outside the walk: Enter there leaves the focus where it was.
    QTest::newRow("Text4 stays") << u"Text4"_s << int(Qt::Key_Return) << Qt::KeyboardModifiers()
                                 << u"Text4"_s;
}

void TestParameterFields::enterWalksTowardsCommand1()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, to);

    child<QRadioButton>(u"Option2"_s)->setChecked(true); // lets Text4 take the focus
    auto* field = child<QLineEdit>(from);
    auto* command1 = child<QPushButton>(u"Command1"_s);
    const QString text = field->text();
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    QSignalSpy clicks(command1, &QPushButton::clicked);
    // Set after Option2 is chosen, because choosing it can move the focus to Text4.
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // The key is not taken away from the field, and it starts no batch.
    QCOMPARE(returns.size(), 1);
    QCOMPARE(field->text(), text);
    QCOMPARE(clicks.size(), 0);
}

// From Text3, the first Enter only focuses Command1; the next one presses it, once.
void TestParameterFields::enterPressesTheFocusedCommand1_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("held"); // the key is held down: a press and its repeats
    QTest::addColumn<int>("clicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << false << 1;
    QTest::newRow("Return held") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 1;
}

void TestParameterFields::enterPressesTheFocusedCommand1()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, held);
    QFETCH(int, clicks);
    auto* command1 = child<QPushButton>(u"Command1"_s);
    QSignalSpy clicked(command1, &QPushButton::clicked);
    child<QLineEdit>(u"Text3"_s)->setFocus();
    // Both the press and the release go to Text3, although the press moves the focus; so Command1
    // is focused without having been clicked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(QApplication::focusWidget(), command1);
    QCOMPARE(clicked.size(), 0);

    QTest::keyPress(command1, Qt::Key(key), modifiers);
    // Runs only for the held row and sends three more presses before the single release.
    for (int repeat = 0; held && repeat < 3; ++repeat) {
        // The last argument marks the press as an automatic repeat, which is how a button can tell
        // a held key from a new press. sendEvent delivers at once and takes no ownership, so the
        // event may live on the stack.
        QKeyEvent again(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(command1, &again);
    }
    QTest::keyRelease(command1, Qt::Key(key), modifiers);
    // Counted after the release, so one click is expected whether the button acts on the press or
    // on the release.
    QCOMPARE(clicked.size(), clicks);
}

void TestParameterFields::extensionOptionsSwitchText4KeepingItsText()
{
    auto* option1 = child<QRadioButton>(u"Option1"_s);
    auto* option2 = child<QRadioButton>(u"Option2"_s);
    auto* text4 = child<QLineEdit>(u"Text4"_s);
    // A new window starts with Text4 disabled, so the click on Option2 is what enables it.
    QVERIFY(!text4->isEnabled());

    QTest::mouseClick(option2, Qt::LeftButton);
    QVERIFY(option2->isChecked());
    QVERIFY(text4->isEnabled());
    QCOMPARE(QApplication::focusWidget(), text4);
    // Selects what Text4 already holds, so that the typing replaces it and the text is exactly
    // "wav".
    text4->selectAll();
    QTest::keyClicks(text4, u"wav"_s);

    QTest::mouseClick(option1, Qt::LeftButton);
    QVERIFY(option1->isChecked());
    QVERIFY(!text4->isEnabled());
    // Disabling the field must not clear it: the text is still there when Option2 is chosen again
    // below.
    QCOMPARE(text4->text(), u"wav"_s);
    QCOMPARE(QApplication::focusWidget(), option1);

    // Selecting by keyboard is a selection like any other.
    QTest::keyClick(option1, Qt::Key_Down);
    QVERIFY(option2->isChecked());
    QVERIFY(text4->isEnabled());
    // Retries while events are processed, since the focus may arrive only after the key has been
    // handled.
    QTRY_COMPARE(QApplication::focusWidget(), text4);
    QCOMPARE(text4->text(), u"wav"_s);
}

QTEST_MAIN(TestParameterFields)
#include "tst_parameter_fields.moc"
