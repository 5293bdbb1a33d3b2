// The windows under the fonts a desktop sets for the whole application (qt6ct, KDE,
// GNOME), in each language: every caption shows whole inside its control's box, measured
// with the font the control draws in.
#include "about_window/about_window.h"
#include "main_window/window/main_window.h"
#include "platform/desktop/fonts.h"
#include "temp_folder.h"
#include "texts/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

using tavrel::main_window::MainWindow;

namespace {

// The box a button's caption is drawn in, as the style lays it out.
QRect captionBox(const QAbstractButton* button)
{
    // initFrom() copies what any widget has, such as its rectangle, state and font metrics. The
    // text and icon belong to the button and are added by hand, since a style may use them in its
    // layout.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check boxes and radio buttons lose part of their width to the indicator, so each kind asks
    // the style for its own contents area; any other button counts as a push button.
    const bool check = qobject_cast<const QCheckBox*>(button);
    const bool radio = qobject_cast<const QRadioButton*>(button);
    const QStyle::SubElement element = check   ? QStyle::SE_CheckBoxContents
                                       : radio ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// Names every caption of the window that does not show whole in its box.
QStringList cutCaptions(const QWidget* window)
{
    QStringList cut;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Labels hidden on purpose are skipped, as nobody sees them cut.
        if (label->isHidden() || label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect box = label->contentsRect();
        // The widest line decides, since a label's text may hold several lines.
        int width = 0;
        for (const QString& line : label->text().split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        // A wrapping label may break its text; it needs only the height of what it wraps to.
        const int height = label->wordWrap()
                               ? label->heightForWidth(box.width())
                               : metrics.height() * int(label->text().count(u'\n') + 1);
        // Width counts only for labels that do not wrap, height for both. Two line breaks make
        // three lines, so the box needs three times the font's height.
        if ((!label->wordWrap() && width > box.width()) || height > box.height())
            cut << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                       .arg(label->objectName(), label->text())
                       .arg(width)
                       .arg(height)
                       .arg(box.width())
                       .arg(box.height());
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isHidden() || button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        const QRect box = captionBox(button);
        // The mnemonic flag leaves the & out of the measure, because it is drawn as an underline
        // and takes no width.
        const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        if (text.width() > box.width() || text.height() > box.height())
            cut << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                       .arg(button->objectName(), button->text())
                       .arg(text.width())
                       .arg(text.height())
                       .arg(box.width())
                       .arg(box.height());
    }
    return cut;
}

} // namespace

// Each row sets a language and an application font, builds both windows under them and fails with
// the list of captions that do not fit.
class TestDesktopFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Font and translation belong to the whole application, so both are put back after each row,
    // or one row would change the next. An empty language means the built-in Portuguese.
    void cleanup()
    {
        QApplication::setFont(m_startFont);
        tavrel::texts::installTranslations(QString());
    }

    void captionsShowWhole_data()
    {
        QTest::addColumn<QFont>("desktopFont");
        QTest::addColumn<QString>("language");
        // Bold letters run wider than regular ones of the same size, which makes this a harder
        // case than the plain 10 pt font.
        QFont bold(QStringLiteral("DejaVu Sans"), 10);
        bold.setBold(true);
        const std::pair<const char*, QFont> fonts[] = {
            {"designed dialog font", tavrel::platform::defaultDialogFont()},
            {"DejaVu Sans 9 pt", QFont(QStringLiteral("DejaVu Sans"), 9)},
            {"DejaVu Sans 10 pt", QFont(QStringLiteral("DejaVu Sans"), 10)},
            {"Liberation Sans 11 pt", QFont(QStringLiteral("Liberation Sans"), 11)},
            {"DejaVu Sans 10 pt bold", bold},
        };
        // Five fonts in two languages give ten rows.
        for (const auto& [name, font] : fonts) {
            QTest::addRow("%s, Portuguese", name) << font << QString();
            QTest::addRow("%s, English", name) << font << QStringLiteral("en");
        }
    }
    void captionsShowWhole()
    {
        QFETCH(QFont, desktopFont);
        QFETCH(QString, language);
        tavrel::texts::installTranslations(language);
        // If the translation failed to load, the English rows would measure Portuguese captions
        // and still pass; this stops them.
        QCOMPARE(tavrel::texts::installedLanguage(), language);
        // Set before the windows are built, so that they are laid out with this font from the
        // start, as on a desktop that has it configured.
        QApplication::setFont(desktopFont);
        TempFolder folder;
        MainWindow window(tavrel::main_window::MainWindowOptions{folder.path(), {{"/", {}}}});
        window.show();
        // Boxes are measured only once the window is on screen, when its layout has been applied.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList cut = cutCaptions(&window);
        // All cut captions are joined into one failure text, so a single run names every one of
        // them in this window.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        tavrel::about_window::AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        cut = cutCaptions(&about);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

private:
    // Taken when the test object is made, before any row has changed the font.
    QFont m_startFont = QApplication::font();
};

QTEST_MAIN(TestDesktopFonts)
#include "tst_desktop_fonts.moc"
