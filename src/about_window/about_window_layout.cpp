// Builds frmAbout's controls as the window was designed (positions in twips).
#include "about_window/about_label.h"
#include "about_window/about_settings.h"
#include "about_window/about_window_controls.h"
#include "platform/desktop/accessible_press.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/image_control.h"
#include "platform/desktop/line_control.h"
#include "platform/desktop/twips.h"
#include "resources/resources.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <optional>

namespace tavrel::about_window {
namespace {

using platform::DesignFace;
using platform::designFont;
using platform::twipsRect;

// The texts lie on the window's background (the Base role, white in the default scheme)
// and take the palette's matching colours, so that a dark scheme keeps them readable: the
// text colour (black by default), the link colour (pure blue by default), and for the
// name plate's offset copy the background's own colour (white by default).
constexpr QPalette::ColorRole kText = QPalette::Text;
constexpr QPalette::ColorRole kLink = QPalette::Link;
constexpr QPalette::ColorRole kPlateCopy = QPalette::Base;

QString setting(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct LabelDesign {
    QRect twips;
    QString caption;
    std::optional<QFont> font;                 // none: the window's font
    std::optional<QPalette::ColorRole> colour; // none: the label's own text colour
    Qt::Alignment alignment = Qt::AlignLeft;
    bool fits = false;
};

AboutLabel* label(QWidget* form, const QString& name, int index, const LabelDesign& design)
{
    auto* label = new AboutLabel(design.caption, form, index);
    label->setObjectName(name);
    label->setGeometry(
        twipsRect(design.twips.x(), design.twips.y(), design.twips.width(), design.twips.height()));
    if (design.font)
        label->setFont(*design.font);
    if (design.colour)
        label->setForegroundRole(*design.colour);
    label->setAlignment(design.alignment | Qt::AlignTop);
    label->setFits(design.fits);
    return label;
}

AboutLabel* textLabel(QWidget* form, int index, const LabelDesign& design)
{
    auto* text = label(form, QStringLiteral("Label1_%1").arg(index), index, design);
    // Moving over a text resets the links' underline, so it must see moves.
    text->setMouseTracking(true);
    return text;
}

AboutLabel* linkLabel(QWidget* form, int index, const LabelDesign& design, const QString& target)
{
    auto* link = label(form, QStringLiteral("lblWeb_%1").arg(index), index, design);
    link->setTag(target);
    // Announced as a link by its caption; a screen reader's press opens it as a click.
    link->setAccessibleName(design.caption);
    link->setAccessibleDescription(
        target.startsWith(QStringLiteral("mailto:"))
            ? QCoreApplication::translate("AboutWindow", "Escreve um e-mail para este endereço")
            : QCoreApplication::translate("AboutWindow", "Abre esta página no navegador"));
    platform::announcePressable(link, QAccessible::Link);
    link->setCursor(resources::linkPointer());
    link->setMouseTracking(true);
    return link;
}

platform::LineControl* line(QWidget* form, const QString& name, QPoint fromTwips, QPoint toTwips,
                            QPalette::ColorRole role)
{
    auto* line = new platform::LineControl(form, fromTwips, toTwips, 1, role);
    line->setObjectName(name);
    return line;
}

// A filled rectangle with no outline. Mouse moves over it reach the window.
QWidget* panel(QWidget* form, const QString& name, QRect twips)
{
    auto* panel = new QWidget(form);
    panel->setObjectName(name);
    panel->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    panel->setBackgroundRole(QPalette::Button);
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

// The texts were placed for the fonts the window was designed with; the faces that
// stand in for them can be wider. A text keeps its designed place wherever it fits.
constexpr int kContactGapTwips = 75;  // designed gap between "Contato:" and the e-mail link
constexpr int kMarginTwips = 60;      // room kept beside the client's right edge and the strip
constexpr int kLeftStripTwips = 765;  // a text never moves onto the grey left strip
constexpr int kTextColumnTwips = 930; // where the texts below the title start
constexpr int kNarrowestStretch = 85; // letters are narrowed at most to this percentage

// The width the label needs to show each of its lines whole. A wrapping label can need
// a pixel or so more than its longest line's advance before it stops wrapping.
int textWidth(const AboutLabel* label)
{
    const QFontMetrics metrics(label->font());
    int width = 0;
    for (const QString& line : label->text().split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    if (label->wordWrap()) {
        const int unwrapped = label->heightForWidth(10 * width + 100);
        for (int extra = 0; extra < 8 && label->heightForWidth(width) > unwrapped; ++extra)
            ++width;
    }
    return width;
}

// The e-mail link starts at least the designed gap after the end of "Contato:".
void keepContactGap(const AboutLabel* contact, AboutLabel* link)
{
    const int earliest =
        contact->x() + textWidth(contact) + platform::twipsToPixels(kContactGapTwips);
    if (link->x() < earliest)
        link->move(earliest, link->y());
}

// A text that would run past the client's right edge moves left until it ends inside,
// though not onto the left strip; its box ends inside the client too. A text of the left
// column keeps the column, aligned with the texts above it: its box ends inside and its
// letters are set a little narrower until its lines fit the box.
void keepInside(AboutLabel* label, int clientWidth)
{
    const int limit = clientWidth - platform::twipsToPixels(kMarginTwips);
    if (label->x() == platform::twipsToPixels(kTextColumnTwips)) {
        const int room = limit - label->x();
        for (int stretch = 99; stretch >= kNarrowestStretch && textWidth(label) > room; --stretch) {
            QFont font = label->font();
            font.setStretch(stretch);
            label->setFont(font);
        }
        if (label->width() > room)
            label->resize(room, label->height());
        return;
    }
    // A text the designed box wraps on purpose (the freeware notice) needs only its box.
    const int text = std::min(textWidth(label), label->wordWrap() ? label->width() : INT_MAX);
    int left = label->x();
    if (left + text > limit)
        left = std::max(limit - text, platform::twipsToPixels(kLeftStripTwips + kMarginTwips));
    const int width = std::min(label->width(), limit - left);
    if (left != label->x() || width != label->width())
        label->setGeometry(left, label->y(), width, label->height());
}

} // namespace

QString aboutWindowCaption()
{
    return QStringLiteral("   ") + setting(kAboutSettings.authorName) + QStringLiteral(" software");
}

AboutWindowControls buildAboutWindowControls(QWidget* form)
{
    AboutWindowControls c;
    const QString author = setting(kAboutSettings.authorName);
    const QFont arial = designFont(DesignFace::Arial, 8.25);
    const QFont namePlate = designFont(DesignFace::Verdana, 11.25, true);
    const QFont verdanaBold = designFont(DesignFace::Verdana, 8.25, true);

    // Created from the bottom of the stacking order up: a later sibling is drawn
    // over an earlier one.
    c.shpAbout[1] = panel(form, QStringLiteral("shpAbout_1"), {-60, -45, 825, 4665});
    c.lneShad[1] =
        line(form, QStringLiteral("lneShad_1"), {750, 4590}, {750, -255}, QPalette::Dark);
    c.shpAbout[0] = panel(form, QStringLiteral("shpAbout_0"), {15, 4575, 5550, 645});
    c.lneHigh[0] =
        line(form, QStringLiteral("lneHigh_0"), {-15, 4605}, {5535, 4605}, QPalette::Light);
    c.lneShad[0] =
        line(form, QStringLiteral("lneShad_0"), {-15, 4590}, {5535, 4590}, QPalette::Dark);

    c.lblApp = label(form, QStringLiteral("lblApp"), -1,
                     {{930, 120, 2475, 210},
                      QStringLiteral("Application Name and Version"),
                      designFont(DesignFace::Arial, 8.25, true),
                      {},
                      Qt::AlignLeft,
                      true});

    c.img1 = new platform::ImageControl(form);
    c.img1->setObjectName(QStringLiteral("img1"));
    c.img1->setGeometry(twipsRect(135, 180, 480, 480));
    c.img1->setAccessibleName(QCoreApplication::translate("AboutWindow", "Ícone do programa"));

    c.lblWeb[0] = linkLabel(form, 0,
                            {{1605, 3975, 2655, 195},
                             setting(kAboutSettings.firstWebCaption),
                             verdanaBold,
                             kLink,
                             Qt::AlignLeft,
                             true},
                            setting(kAboutSettings.firstWebTarget));
    c.lblWeb[1] = linkLabel(form, 1,
                            {{1650, 1335, 2670, 195},
                             setting(kAboutSettings.emailAddress),
                             designFont(DesignFace::Tahoma, 8.25, true),
                             kLink,
                             Qt::AlignLeft,
                             true},
                            QStringLiteral("mailto:") + setting(kAboutSettings.emailAddress));
    c.label1[2] =
        textLabel(form, 2,
                  {{930, 465, 2145, 195},
                   QCoreApplication::translate("AboutWindow", "Software criado e escrito por:"),
                   {},
                   kText,
                   Qt::AlignLeft,
                   true});
    // The name plate: a white copy one pixel right of and below the black name.
    c.label1[3] = textLabel(
        form, 3, {{1755, 765, 2385, 270}, author, namePlate, kPlateCopy, Qt::AlignHCenter, true});
    c.label1[4] = textLabel(form, 4,
                            {{2175, 1020, 1440, 195},
                             QCoreApplication::translate("AboutWindow", "|--- Edição 2003 ---|"),
                             {},
                             kText,
                             Qt::AlignHCenter,
                             true});
    c.label1[0] = textLabel(form, 0,
                            {{930, 1335, 645, 195},
                             QCoreApplication::translate("AboutWindow", "Contato:"),
                             {},
                             kText,
                             Qt::AlignLeft,
                             true});
    c.label1[1] = textLabel(
        form, 1,
        {{930, 1875, 4020, 1725},
         QCoreApplication::translate("AboutWindow", "Este programa é gratuíto. \n \n\n"
                                                    "Gostaria de te convidar a visitar meu site:"),
         arial,
         kText,
         Qt::AlignLeft,
         false});
    c.lblWeb[2] = linkLabel(form, 2,
                            {{1605, 3690, 2490, 195},
                             setting(kAboutSettings.secondWebCaption),
                             verdanaBold,
                             kLink,
                             Qt::AlignLeft,
                             true},
                            setting(kAboutSettings.secondWebTarget));
    c.label1[5] = textLabel(
        form, 5, {{1740, 750, 2385, 270}, author, namePlate, kText, Qt::AlignHCenter, true});
    c.label1[6] = textLabel(form, 6,
                            {{930, 1575, 2400, 195},
                             setting(kAboutSettings.authorshipNotice),
                             {},
                             kText,
                             Qt::AlignLeft,
                             true});
    c.label1[7] =
        textLabel(form, 7,
                  {{930, 4275, 4230, 255},
                   QCoreApplication::translate(
                       "AboutWindow", "Lá há outros softwares de minha autoria e muito mais =)"),
                   arial,
                   kText,
                   Qt::AlignLeft,
                   false});

    c.cmdOK = new QPushButton(QCoreApplication::translate("AboutWindow", "OK"), form);
    c.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    c.cmdOK->setGeometry(twipsRect(3600, 4710, 1320, 360));
    c.cmdOK->setFont(designFont(DesignFace::MsSansSerif, 8.25, true));
    c.cmdOK->setAccessibleDescription(
        QCoreApplication::translate("AboutWindow", "Fecha esta janela"));
    c.cmdOK->setDefault(true);
    c.cmdOK->setAutoDefault(true);
    // Moving over the button changes nothing on the window.
    c.cmdOK->setAttribute(Qt::WA_NoMousePropagation);

    keepContactGap(c.label1[0], c.lblWeb[1]);
    for (AboutLabel* text : form->findChildren<AboutLabel*>(Qt::FindDirectChildrenOnly))
        keepInside(text, form->width());
    return c;
}

} // namespace tavrel::about_window
