/*
 * Turns a named colour into a drawable one in two steps: a lookup gives the base colour, from the
 * theme where it has a role and from fixed values otherwise, and the caller's opacity is then put
 * on it.
 */
#include "monitoring/monitoringcolors.h"

#include "controls/theme.h"

#include <algorithm>

namespace tessarine {

namespace {

// The standard colours of the dark look that the theme has no role for.
QColor opaque(NamedColor color)
{
    using Theme::Color;
    switch (color) {
    case NamedColor::primary:
        return Theme::color(Color::primary);
    case NamedColor::secondary:
        return Theme::color(Color::secondary);
    case NamedColor::red:
        return Theme::color(Color::red);
    case NamedColor::orange:
        return Theme::color(Color::orange);
    case NamedColor::yellow:
        return QColor(0xff, 0xd6, 0x0a);
    case NamedColor::green:
        return Theme::color(Color::green);
    case NamedColor::mint:
        return QColor(0x63, 0xe6, 0xe2);
    case NamedColor::teal:
        return QColor(0x40, 0xc8, 0xe0);
    case NamedColor::cyan:
        return QColor(0x64, 0xd2, 0xff);
    case NamedColor::blue:
        return Theme::color(Color::blue);
    case NamedColor::indigo:
        return QColor(0x5e, 0x5c, 0xe6);
    case NamedColor::purple:
        return QColor(0xbf, 0x5a, 0xf2);
    case NamedColor::pink:
        return QColor(0xff, 0x37, 0x5f);
    }
    // Reached only by a value that matches no case; it falls back to the primary text colour.
    return Theme::color(Color::primary);
}

} // namespace

QColor monitoringColor(NamedColor color, double opacity)
{
    QColor result = opaque(color);
    // The opacity replaces the alpha the colour came with, it does not multiply it. Clamping turns
    // 1.5 into 1.
    result.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return result;
}

} // namespace tessarine
