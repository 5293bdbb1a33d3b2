#include "platform/desktop/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace tavrel::platform {
namespace {

QStringList familiesFor(DesignFace face)
{
    switch (face) {
    case DesignFace::Fixedsys:
        return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                QStringLiteral("Monospace")};
    case DesignFace::MsSansSerif:
    case DesignFace::Arial:
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Sans Serif")};
    case DesignFace::Tahoma:
    case DesignFace::Verdana:
        return {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                QStringLiteral("Sans Serif")};
    }
    return {};
}

// The first of the face's stand-ins that is installed, alone: given several families, a
// font has Qt look up its whole list of fallback fonts as soon as it is first used (a
// fontconfig sort of every font, for each font the window uses); given one, the fallbacks
// are looked up only when a character is missing from it. Where none is installed, the
// whole list, for the system to choose from.
QStringList installedFamily(DesignFace face)
{
    const QStringList families = familiesFor(face);
    for (const QString& family : families) {
        // Looked up by its styles: hasFamily() would list every family first.
        if (!QFontDatabase::styles(family).isEmpty())
            return {family};
    }
    return families;
}

} // namespace

QFont designFont(DesignFace face, double points, bool bold)
{
    QFont font;
    font.setFamilies(installedFamily(face));
    font.setStyleHint(face == DesignFace::Fixedsys ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(face == DesignFace::Fixedsys);
    // MS Sans Serif sets text about a tenth narrower than its stand-in at the same size;
    // shrinking the stand-in keeps captions inside the boxes they were fitted to.
    const double scale = face == DesignFace::MsSansSerif ? 0.9 : 1.0;
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0 * scale)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont defaultDialogFont()
{
    return designFont(DesignFace::MsSansSerif, 8.25);
}

} // namespace tavrel::platform
