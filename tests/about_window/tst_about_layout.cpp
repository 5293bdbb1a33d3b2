// frmAbout as it is laid out: controls, texts, fonts, colours, stacking and pictures.
#include "about_window/about_label.h"
#include "about_window/about_settings.h"
#include "about_window/about_window.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/image_control.h"
#include "platform/desktop/line_control.h"
#include "platform/desktop/twips.h"
#include "resources/resources.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace tavrel;
using namespace tavrel::about_window;
using namespace Qt::StringLiterals;
using platform::DesignFace;
using platform::designFont;
using platform::twipsRect;

// panelsAndLines_data() puts this enum in a column of its test table, and Qt Test can store and
// fetch only column types that Qt's meta-type system knows.
Q_DECLARE_METATYPE(QPalette::ColorRole)

namespace {

// Where a control stands: at its designed corner, at its designed corner in a box that
// ends inside the client, on its designed box's middle, or only at its designed top.
enum class Place { Designed, Left, Middle, Top };

// The values of kAboutSettings reach the tests as char pointers. Decoding them here as UTF-8 gives
// a QString that compares equal to a label's text even when the value holds accented letters.
QString setting(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Only the properties that the design fixes are compared, because QFont's own equality also looks
// at attributes the tables say nothing about. The size check relies on both fonts being set in
// pixels: pixelSize() gives -1 for a font set in points. The underline is judged on the actual
// font alone, so an underlined control fails whatever font was expected.
bool sameFont(const QFont& actual, const QFont& expected)
{
    return actual.families() == expected.families() && actual.pixelSize() == expected.pixelSize() &&
           actual.bold() == expected.bold() && actual.italic() == expected.italic() &&
           !actual.underline();
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand at global scope, after the unnamed
// namespace is closed. Place needs it for the "place" column of controls_data().
Q_DECLARE_METATYPE(Place)

class AboutLayoutTest : public QObject {
    Q_OBJECT

    QPointer<AboutWindow> m_window;

    // Looks the control up by object name among all descendants of the window. The result is null
    // when no descendant has both the name and the type, so asking for AboutLabel instead of
    // QWidget is also a check of the control's class.
    template <typename T> T* control(const QString& name) const
    {
        return m_window->findChild<T*>(name);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. A test may
    // therefore change the window, as namePlateStaysCentred() does with the captions, without the
    // next one seeing it.
    void init() { m_window = new AboutWindow; }
    // The window carries WA_DeleteOnClose and may already be gone if it was closed. The QPointer
    // is null in that case, and deleting null does nothing.
    void cleanup() { delete m_window; }

    void window()
    {
        QCOMPARE(m_window->objectName(), u"frmAbout"_s);
        QCOMPARE(control<QPushButton>(u"cmdOK"_s)->text(), u"OK"_s);
        QCOMPARE(m_window->windowTitle(),
                 u"   "_s + setting(kAboutSettings.authorName) + u" software"_s);
        // A pixel is 15 twips here: 5025 / 15 = 335 and 5145 / 15 = 343. The next check, equal
        // minimum and maximum sizes, is what keeps the user from resizing the window.
        QCOMPARE(m_window->size(), QSize(335, 343)); // 5025 x 5145 twips
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        const Qt::WindowFlags flags = m_window->windowFlags();
        // The window types share bits (Qt::Tool contains those of Popup and Dialog), so a plain
        // bit test would also accept other types. The whole type field is masked out and compared.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(sameFont(m_window->font(), designFont(DesignFace::Tahoma, 8.25)));
        QCOMPARE(m_window->backgroundRole(), QPalette::Base);
        QVERIFY(m_window->autoFillBackground());
        QVERIFY(m_window->testAttribute(Qt::WA_DeleteOnClose));
    }

    // Left, top, width, height in twips; a fitting label is checked for its left and
    // top and for a box that fits its caption in its font. A centred fitting label keeps
    // its designed box's middle instead of its left; the texts that the fonts in use make
    // wider than designed keep their top (textsFitTheClient checks where they go).
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QColor>("colour"); // invalid: the window-text colour
        QTest::addColumn<int>("alignment");
        QTest::addColumn<Place>("place");

        const QFont window = designFont(DesignFace::Tahoma, 8.25);
        const QFont arial = designFont(DesignFace::Arial, 8.25);
        const QFont plate = designFont(DesignFace::Verdana, 11.25, true);
        const QFont verdanaBold = designFont(DesignFace::Verdana, 8.25, true);
        const QColor black(0, 0, 0), white(255, 255, 255), blue(0, 0, 255);
        const int left = Qt::AlignLeft, centre = Qt::AlignHCenter;
        // The name serves both as the row's title and as the object name to look up. An empty
        // colour makes an invalid QColor, which controls() reads as the window-text colour, and
        // the alignment 0 stands in rows where it is not compared.
        auto row = [](const char* name, QRect twips, bool fits, const QFont& font,
                      const QColor& colour, int alignment, Place place = Place::Designed) {
            QTest::newRow(name) << QString::fromLatin1(name) << twips << fits << font << colour
                                << alignment << place;
        };
        row("cmdOK", {3600, 4710, 1320, 360}, false,
            designFont(DesignFace::MsSansSerif, 8.25, true), {}, 0);
        // The designed box ends at 930 + 4230 = 5160 twips, or 344 pixels, beyond the client's
        // 335. So only its corner is compared in controls(), while textsFitTheClient() checks that
        // the real box ends inside.
        row("Label1_7", {930, 4275, 4230, 255}, false, arial, black, left, Place::Left);
        row("Label1_6", {930, 1575, 2400, 195}, true, window, black, left);
        row("Label1_5", {1740, 750, 2385, 270}, true, plate, black, centre, Place::Middle);
        row("lblWeb_2", {1605, 3690, 2490, 195}, true, verdanaBold, blue, left);
        row("Label1_1", {930, 1875, 4020, 1725}, false, arial, black, left);
        row("Label1_0", {930, 1335, 645, 195}, true, window, black, left);
        row("Label1_4", {2175, 1020, 1440, 195}, true, window, black, centre, Place::Middle);
        row("Label1_3", {1755, 765, 2385, 270}, true, plate, white, centre, Place::Middle);
        row("Label1_2", {930, 465, 2145, 195}, true, window, black, left);
        row("lblWeb_1", {1650, 1335, 2670, 195}, true, designFont(DesignFace::Tahoma, 8.25, true),
            blue, left, Place::Top);
        row("lblWeb_0", {1605, 3975, 2655, 195}, true, verdanaBold, blue, left);
        row("img1", {135, 180, 480, 480}, false, window, {}, 0);
        row("lblApp", {930, 120, 2475, 210}, true, designFont(DesignFace::Arial, 8.25, true), {},
            left);
        row("shpAbout_0", {15, 4575, 5550, 645}, false, window, {}, 0);
        row("shpAbout_1", {-60, -45, 825, 4665}, false, window, {}, 0);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(bool, fits);
        QFETCH(QFont, font);
        QFETCH(QColor, colour);
        QFETCH(int, alignment);
        QFETCH(Place, place);
        const QWidget* widget = control<QWidget>(name);
        QVERIFY(widget);
        const QRect designed = twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
        QCOMPARE(widget->y(), designed.y());
        if (place == Place::Designed || place == Place::Left)
            QCOMPARE(widget->x(), designed.x());
        // Both middles are doubled to stay in whole numbers. For Label1_5 the designed value is 2
        // * 116 + 159 = 391; a label 100 pixels wide gives 390 at x = 145 and 392 at x = 146, and
        // both pass. An even width cannot hit an odd middle, hence the tolerance of 1, which is
        // half a pixel.
        if (place == Place::Middle)
            QVERIFY(std::abs(2 * widget->x() + widget->width() -
                             (2 * designed.x() + designed.width())) <= 1);
        // A row marked as fitting must name a QLabel, since the cast result is used at once. Its
        // size is compared with its size hint and not with the designed width and height, which
        // depend on the metrics of the design's fonts.
        if (fits) {
            QCOMPARE(widget->size(), widget->sizeHint());
            const auto* label = qobject_cast<const QLabel*>(widget);
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        } else if (place == Place::Designed) {
            QCOMPARE(widget->geometry(), designed);
        }
        QVERIFY2(sameFont(widget->font(), font), qPrintable(widget->font().toString()));
        // The colour the text is drawn in.
        const QColor drawn = widget->palette().color(widget->foregroundRole());
        QCOMPARE(drawn,
                 colour.isValid() ? colour : QApplication::palette().color(QPalette::WindowText));
        // The cast gives null for the button, the picture and the grey strips, so their rows end
        // here and their alignment value is not used. For a label, wrapping and fitting exclude
        // each other: a fitting box grows with its text, a fixed one wraps the text inside it.
        if (const auto* label = qobject_cast<const AboutLabel*>(widget)) {
            QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
            QCOMPARE(label->fits(), fits);
            QVERIFY(!label->autoFillBackground()); // transparent
            QCOMPARE(label->wordWrap(), !fits);
        }
    }

    void panelsAndLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPalette::ColorRole>("colour");
        QTest::newRow("lneShad_0")
            << u"lneShad_0"_s << QPoint(-15, 4590) << QPoint(5535, 4590) << QPalette::Dark;
        QTest::newRow("lneHigh_0")
            << u"lneHigh_0"_s << QPoint(-15, 4605) << QPoint(5535, 4605) << QPalette::Light;
        QTest::newRow("lneShad_1")
            << u"lneShad_1"_s << QPoint(750, 4590) << QPoint(750, -255) << QPalette::Dark;
    }
    void panelsAndLines()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPalette::ColorRole, colour);
        const auto* line = control<platform::LineControl>(name);
        QVERIFY(line);
        // The end points may lie outside the client: -15 twips is pixel -1 and 5535 twips is pixel
        // 369, on a window 335 wide. The two horizontal lines are neighbours, at 4590 / 15 = 306
        // and 4605 / 15 = 307, so dark and light together look like a groove.
        QCOMPARE(line->fromPixels(), platform::twipsPoint(from.x(), from.y()));
        QCOMPARE(line->toPixels(), platform::twipsPoint(to.x(), to.y()));
        QCOMPARE(line->thickness(), 1);
        QCOMPARE(line->colour(), m_window->palette().color(colour));
        QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));

        for (const QString& panelName : {u"shpAbout_0"_s, u"shpAbout_1"_s}) {
            const QWidget* panel = control<QWidget>(panelName);
            QVERIFY(panel->autoFillBackground());
            QCOMPARE(panel->backgroundRole(), QPalette::Button);
            QVERIFY(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
        }
    }

    // The grey strips reach the window's edges although their boxes extend beyond it.
    void stripsReachTheEdges()
    {
        const QRect client = m_window->rect();
        const QRect left = control<QWidget>(u"shpAbout_1"_s)->geometry();
        const QRect bottom = control<QWidget>(u"shpAbout_0"_s)->geometry();
        QVERIFY(left.left() < 0 && left.top() < 0);
        // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge.
        // The box starts at -60 / 15 = -4 and is 825 / 15 = 55 wide, which leaves 51 columns on
        // the window; the vertical line at 750 / 15 = 50 covers the last of them.
        QCOMPARE(left.right() + 1, 51); // 765 twips wide on the window
        QVERIFY(bottom.right() >= client.right() && bottom.bottom() >= client.bottom());
        QCOMPARE(bottom.top(), 305); // from 4575 twips down
    }

    // Listed from the top of the stacking order down.
    void stackingOrder()
    {
        const QStringList topDown{u"cmdOK"_s,      u"Label1_7"_s,  u"Label1_6"_s,  u"Label1_5"_s,
                                  u"lblWeb_2"_s,   u"Label1_1"_s,  u"Label1_0"_s,  u"Label1_4"_s,
                                  u"Label1_3"_s,   u"Label1_2"_s,  u"lblWeb_1"_s,  u"lblWeb_0"_s,
                                  u"img1"_s,       u"lblApp"_s,    u"lneShad_0"_s, u"lneHigh_0"_s,
                                  u"shpAbout_0"_s, u"lneShad_1"_s, u"shpAbout_1"_s};
        QStringList bottomUp; // children() holds the siblings from the bottom up
        // A widget's children list can also hold objects that are not widgets, which have no place
        // in the stacking order. Prepending turns the order round, so that the result reads from
        // the top down like the expected list.
        for (const QObject* child : m_window->children()) {
            if (child->isWidgetType())
                bottomUp.prepend(child->objectName());
        }
        QCOMPARE(bottomUp, topDown);
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1_0") << u"Label1_0"_s << u"Contato:"_s;
        QTest::newRow("Label1_1 with an empty line")
            << u"Label1_1"_s
            << u"Este programa é gratuíto. \n \n\nGostaria de te convidar a visitar meu site:"_s;
        QTest::newRow("Label1_2") << u"Label1_2"_s << u"Software criado e escrito por:"_s;
        QTest::newRow("Label1_3") << u"Label1_3"_s << setting(kAboutSettings.authorName);
        QTest::newRow("Label1_4") << u"Label1_4"_s << u"|--- Edição 2003 ---|"_s;
        QTest::newRow("Label1_5") << u"Label1_5"_s << setting(kAboutSettings.authorName);
        QTest::newRow("Label1_6") << u"Label1_6"_s << setting(kAboutSettings.authorshipNotice);
        QTest::newRow("Label1_7") << u"Label1_7"_s
                                  << u"Lá há outros softwares de minha autoria e muito mais =)"_s;
        QTest::newRow("lblWeb_0") << u"lblWeb_0"_s << setting(kAboutSettings.firstWebCaption);
        QTest::newRow("lblWeb_1") << u"lblWeb_1"_s << setting(kAboutSettings.emailAddress);
        QTest::newRow("lblWeb_2") << u"lblWeb_2"_s << setting(kAboutSettings.secondWebCaption);
    }
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(control<QLabel>(name)->text(), text);
    }

    void linkTargets()
    {
        const auto* web0 = control<AboutLabel>(u"lblWeb_0"_s);
        const auto* mail = control<AboutLabel>(u"lblWeb_1"_s);
        const auto* web2 = control<AboutLabel>(u"lblWeb_2"_s);
        QCOMPARE(web0->tag(), setting(kAboutSettings.firstWebTarget));
        QCOMPARE(mail->tag(), u"mailto:"_s + setting(kAboutSettings.emailAddress));
        QCOMPARE(web2->tag(), setting(kAboutSettings.secondWebTarget));
        for (const auto* link : {web0, web2}) {
            QVERIFY(link->tag().startsWith(u"https://"_s) || link->tag().startsWith(u"http://"_s));
            // A target written with capitals would fail here, and so would a caption that shows
            // the scheme: the user reads the bare address while the tag holds the complete one.
            QCOMPARE(link->tag(), link->tag().toLower());
            QVERIFY(!link->text().contains(u"://"_s));
        }
        // The defaults point at a reserved example domain.
        for (const auto* link : {web0, mail, web2})
            QVERIFY(link->tag().contains(u"example.com"_s) ||
                    link->tag().contains(u"example.org"_s));
    }

    // Element 3 (white) lies one pixel right of and below element 5 (black), which is
    // drawn over it.
    void namePlate()
    {
        const auto* black = control<AboutLabel>(u"Label1_5"_s);
        const auto* white = control<AboutLabel>(u"Label1_3"_s);
        // Comparing whole geometries covers the size as well as the offset, so both copies of the
        // name must have equal boxes. The designed corners agree with it: 1755 and 765 twips are
        // pixels 117 and 51, against 116 and 50 for the black copy.
        QCOMPARE(white->geometry(), black->geometry().translated(1, 1));
        QCOMPARE(white->font(), black->font());
        const QObjectList order = m_window->children();
        QVERIFY(order.indexOf(black) > order.indexOf(white));
    }

    // With the fonts in use, every text ends inside the client area and shows whole: a
    // single-line label is not wrapped onto a line its box cannot show.
    void textsFitTheClient()
    {
        const int clientWidth = m_window->width();
        for (const AboutLabel* label : m_window->findChildren<AboutLabel*>()) {
            const QString name = label->objectName();
            // right() is the last column that belongs to the box, so 334 is the largest value
            // allowed in a client 335 pixels wide.
            QVERIFY2(label->geometry().right() < clientWidth, qPrintable(name));
            const QFontMetrics metrics(label->font());
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(name));
            } else {
                // horizontalAdvance() measures its text as a single run and does not break it at a
                // newline. Each line is measured alone, because the widest line decides whether
                // the text shows whole.
                for (const QString& line : label->text().split(u'\n'))
                    QVERIFY2(label->x() + metrics.horizontalAdvance(line) <= clientWidth,
                             qPrintable(name));
            }
            QVERIFY2(label->x() >= 51, qPrintable(name)); // never on the left strip
        }
        // The closing line is one line: Arial's stand-in needs nearly the whole width.
        const auto* closing = control<AboutLabel>(u"Label1_7"_s);
        // At 1000 pixels the sentence certainly stands on one line, so an equal height at the real
        // width proves that it was not wrapped there. The label starts at pixel 62, which leaves
        // at most 273 pixels for it.
        QCOMPARE(closing->heightForWidth(closing->width()), closing->heightForWidth(1000));
        // ... and starts where the texts above it start.
        for (const char* above : {"Label1_1", "Label1_2", "Label1_0", "Label1_6"})
            QCOMPARE(closing->x(), control<AboutLabel>(QString::fromLatin1(above))->x());
    }

    // The e-mail link keeps at least the designed gap (5 pixels) after "Contato:".
    void contactLineKeepsItsGap()
    {
        const auto* contact = control<AboutLabel>(u"Label1_0"_s);
        const auto* mail = control<AboutLabel>(u"lblWeb_1"_s);
        QCOMPARE(mail->y(), contact->y());
        // The gap is measured from the end of the text, not from the end of the label's box. With
        // a text 43 pixels wide, 62 + 43 + 5 = 110 is just the designed place; with one of 50
        // pixels the link has to start at 117 or later.
        QVERIFY(mail->x() -
                    (contact->x() + contact->fontMetrics().horizontalAdvance(u"Contato:"_s)) >=
                5);
        QVERIFY(mail->x() >= 110); // never left of its designed place
    }

    // A short author's name stays on the plate's axis, above the edition line.
    void namePlateStaysCentred_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << u"Al"_s;
        QTest::newRow("long") << u"Korvane Software Ltda"_s;
    }
    void namePlateStaysCentred()
    {
        QFETCH(QString, name);
        auto* black = control<AboutLabel>(u"Label1_5"_s);
        auto* white = control<AboutLabel>(u"Label1_3"_s);
        // This is 195.5, half a pixel off the grid, so a box with an even width cannot be centred
        // exactly and the check below allows one pixel.
        const double middle = 116 + 159 / 2.0; // 1740 + 2385 / 2 twips
        black->setCaption(name);
        white->setCaption(name);
        QVERIFY(std::abs(black->x() + black->width() / 2.0 - middle) <= 1);
        QCOMPARE(white->geometry(), black->geometry().translated(1, 1));
        // The edition line has a middle of its own by design: 145 + 96 / 2 = 193, which is 2.5
        // pixels left of the plate's. The tolerance of 3 leaves half a pixel for rounding.
        const auto* edition = control<AboutLabel>(u"Label1_4"_s);
        QVERIFY(std::abs(edition->x() + edition->width() / 2.0 - middle) <= 3);
    }

    void onlyOkTakesTheFocus()
    {
        auto* ok = control<QPushButton>(u"cmdOK"_s);
        QVERIFY(ok->isDefault());
        QVERIFY(ok->autoDefault());
        for (const QWidget* child : m_window->findChildren<QWidget*>()) {
            if (child != ok)
                QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
        }
        // focusWidget() is null while no window of the application is active, so the window has to
        // be shown before the button can be found holding the focus.
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    void pictures()
    {
        const QPixmap icon = resources::aboutIcon().pixmap(32, 32);
        QCOMPARE(icon.size(), QSize(32, 32));
        const QCursor pointer = resources::linkPointer();
        QCOMPARE(pointer.hotSpot(), QPoint(12, 5));
        QCOMPARE(pointer.pixmap().size(), QSize(32, 32));
        // The hot spot is on the hand's outline: the tip of the finger.
        QCOMPARE(pointer.pixmap().toImage().pixelColor(12, 5), QColor(0, 0, 0));
        // The pixel just above the hot spot is fully transparent, which shows that the outline
        // begins exactly at row 5 of this column.
        QCOMPARE(pointer.pixmap().toImage().pixelColor(12, 4).alpha(), 0);
        for (const QString& name : {u"lblWeb_0"_s, u"lblWeb_1"_s, u"lblWeb_2"_s}) {
            const QWidget* link = control<QWidget>(name);
            QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(link->cursor().hotSpot(), QPoint(12, 5));
        }
    }

    // What the layout gives before the window's load steps run.
    void startingState()
    {
        QWidget form;
        // The controls are built on a plain QWidget, without AboutWindow, so that the values
        // checked are those the builder itself sets.
        const AboutWindowControls c = buildAboutWindowControls(&form);
        QCOMPARE(c.lblApp->text(), u"Application Name and Version"_s);
        QCOMPARE(c.lblApp->size(), c.lblApp->sizeHint());
        QVERIFY(!c.img1->hasPicture());
        for (const AboutLabel* link : c.lblWeb)
            QVERIFY(!link->font().underline());
    }
};

// The controls are widgets and need a QApplication, which this macro creates. The moc output is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(AboutLayoutTest)
#include "tst_about_layout.moc"
