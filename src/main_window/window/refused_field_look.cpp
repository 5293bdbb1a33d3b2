#include "main_window/window/refused_field_look.h"

#include <QLineEdit>
#include <QPalette>

namespace tavrel::main_window {
namespace {

// The error red of the common desktop themes, for a light and for a dark field.
QColor errorColourOn(const QColor& base)
{
    return base.lightnessF() > 0.5 ? QColor(0xc0, 0x1c, 0x28) : QColor(0xff, 0x7b, 0x63);
}

const char* const kRefusedProperty = "tavrelRefused";

} // namespace

void showFieldRefused(QLineEdit* field, bool refused, const QString& reason)
{
    if (field->property(kRefusedProperty).toBool() == refused &&
        (!refused || field->toolTip() == reason))
        return;
    field->setProperty(kRefusedProperty, refused);
    if (refused) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, errorColourOn(palette.color(QPalette::Base)));
        field->setPalette(palette);
        field->setToolTip(reason);
    } else {
        // Back to the palette the field inherits.
        field->setPalette(QPalette());
        field->setToolTip({});
    }
}

} // namespace tavrel::main_window
