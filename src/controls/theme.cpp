/*
 * Defines the application's dark look: colours by role, text sizes and fonts by style, a palette
 * and a style sheet. Widgets styled one by one and the application-wide setup draw on the same
 * colour and size tables, so a change there reaches both. apply() installs everything on the
 * application, while style() and plainLabel() set the font and text colour of a single widget.
 */
#include "controls/theme.h"

#include "controls/appstyle.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::Theme {

QColor color(Color role)
{
    switch (role) {
    case Color::windowBase:
        return QColor(0x14, 0x0f, 0x0d);
    case Color::primary:
        return QColor(0xf4, 0xef, 0xec);
    case Color::secondary:
        return QColor(0xb9, 0xb0, 0xab);
    case Color::tertiary:
        return QColor(0x8a, 0x81, 0x7c);
    case Color::quaternary:
        return QColor(0x5e, 0x57, 0x53);
    case Color::accent:
        return QColor(0xff, 0x8c, 0x42);
    case Color::green:
        return QColor(0x30, 0xd1, 0x58);
    case Color::orange:
        return QColor(0xff, 0x9f, 0x0a);
    case Color::red:
        return QColor(0xff, 0x45, 0x3a);
    case Color::blue:
        return QColor(0x0a, 0x84, 0xff);
    case Color::separator:
        // The fourth number is alpha out of 255, so 38 is white at about 15%; what is painted
        // beneath shows through.
        return QColor(255, 255, 255, 38);
    case Color::fieldBackground:
        return QColor(0, 0, 0, 90);
    case Color::controlFill:
        return QColor(255, 255, 255, 30);
    }
    // Reached only by a value outside the roles above, and gives an invalid colour. With no
    // default case, compilers can warn about a role left out of the switch.
    return {};
}

QColor color(Color role, double opacity)
{
    QColor c = color(role);
    // Scales the role's own alpha rather than replacing it: separator at 0.5 goes from 38 to about
    // 19 of 255, while an opaque role goes to half. The clamp keeps an opacity above 1 or below 0
    // within the range setAlphaF() accepts.
    c.setAlphaF(float(std::clamp(c.alphaF() * opacity, 0.0, 1.0)));
    return c;
}

int pixelSize(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle:
        return 26;
    case TextStyle::title2:
        return 18;
    case TextStyle::title3:
        return 15;
    // These two share a size and are told apart by the weight set in sized().
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::caption:
        return 11;
    case TextStyle::caption2:
        return 10;
    }
    return 13;
}

// Works on its own copy of the font. Setting a pixel size replaces any point size the font had;
// styles without a weight here keep the weight they came with.
static QFont sized(QFont font, TextStyle style)
{
    font.setPixelSize(pixelSize(style));
    if (style == TextStyle::largeTitle)
        font.setWeight(QFont::Bold);
    else if (style == TextStyle::headline)
        font.setWeight(QFont::DemiBold);
    return font;
}

QFont font(TextStyle style)
{
    // The family comes from the application font, so a widget styled earlier does not follow a
    // later change of that font by itself.
    return sized(QApplication::font(), style);
}

QFont monospacedFont(TextStyle style)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), style);
}

void style(QWidget *widget, TextStyle textStyle, Color role)
{
    widget->setFont(font(textStyle));
    // Edits a copy of the widget's palette, so its other roles survive. Both text roles are set
    // because labels draw with WindowText and text fields with Text. Without a colour group,
    // setColor() covers active, inactive and disabled alike.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color(role));
    palette.setColor(QPalette::Text, color(role));
    widget->setPalette(palette);
}

QLabel *plainLabel(const QString &text, TextStyle textStyle, Color role, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // A label left on automatic format would render text that looks like markup; here "<b>" shows
    // as typed.
    label->setTextFormat(Qt::PlainText);
    style(label, textStyle, role);
    return label;
}

static QPalette darkPalette()
{
    QPalette p;
    const QColor base = color(Color::windowBase);
    p.setColor(QPalette::Window, base);
    p.setColor(QPalette::WindowText, color(Color::primary));
    p.setColor(QPalette::Base, QColor(0x1d, 0x18, 0x16));
    p.setColor(QPalette::AlternateBase, QColor(0x24, 0x1e, 0x1b));
    p.setColor(QPalette::Text, color(Color::primary));
    p.setColor(QPalette::PlaceholderText, color(Color::tertiary));
    p.setColor(QPalette::Button, QColor(0x2a, 0x23, 0x20));
    p.setColor(QPalette::ButtonText, color(Color::primary));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, color(Color::accent));
    p.setColor(QPalette::HighlightedText, QColor(0x1a, 0x10, 0x0a));
    p.setColor(QPalette::ToolTipBase, QColor(0x26, 0x20, 0x1d));
    p.setColor(QPalette::ToolTipText, color(Color::primary));
    p.setColor(QPalette::Link, color(Color::accent));
    p.setColor(QPalette::Light, QColor(255, 255, 255, 60));
    p.setColor(QPalette::Midlight, QColor(255, 255, 255, 40));
    p.setColor(QPalette::Mid, QColor(0x3a, 0x33, 0x30));
    p.setColor(QPalette::Dark, QColor(0x0c, 0x09, 0x08));
    p.setColor(QPalette::Shadow, Qt::black);
    // Must follow the calls above: those set a role for every group, and would overwrite these
    // disabled colours if they came later.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, color(Color::quaternary));
    }
    return p;
}

// Standard widgets on the dark glass: rounded fields, quiet buttons, dark menus and tooltips.
static QString styleSheet()
{
    // Style sheets take alpha as a whole number up to 255, so fieldBackground becomes "rgba(0, 0,
    // 0, 90)". Each arg() fills the lowest marker left.
    const auto rgba = [](const QColor &c) {
        return u"rgba(%1, %2, %3, %4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    // The markers are %1 field fill, %2 field border, %3 primary text, %4 accent, %5 disabled text
    // and %6 disabled menu text. The disabled default button spells out the accent as 255, 140, 66
    // to give it an alpha, so a new accent must be changed there too. Between rules of equal
    // weight the later one wins: `:default` stands after `:hover` and `:pressed`, and a default
    // button keeps its accent under the pointer.
    return uR"(
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
    background: %1; border: 1px solid %2; border-radius: 6px; padding: 3px 6px;
    color: %3; selection-background-color: %4; selection-color: #1a100a;
}
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus {
    border: 1px solid %4;
}
QLineEdit:disabled, QPlainTextEdit:disabled, QSpinBox:disabled, QDoubleSpinBox:disabled,
QComboBox:disabled { color: %5; }
QPushButton {
    background: rgba(255, 255, 255, 22); border: 1px solid rgba(255, 255, 255, 40);
    border-radius: 6px; padding: 4px 12px; color: %3; outline: none;
}
QPushButton:hover { background: rgba(255, 255, 255, 34); }
QPushButton:pressed { background: rgba(255, 255, 255, 14); }
QPushButton:disabled { color: %5; border-color: rgba(255, 255, 255, 20); }
QPushButton:default { background: %4; color: #1a100a; border: 1px solid %4; }
QPushButton:default:disabled { background: rgba(255, 140, 66, 70); color: rgba(26, 16, 10, 150); }
QToolButton { background: transparent; border: none; color: %3; padding: 2px; }
QToolButton:hover { background: rgba(255, 255, 255, 26); border-radius: 5px; }
QMenu {
    background: #221c19; border: 1px solid rgba(255, 255, 255, 36); border-radius: 8px;
    padding: 4px; color: %3;
}
QMenu::item { padding: 4px 18px 4px 8px; border-radius: 5px; }
QMenu::item:selected { background: %4; color: #1a100a; }
QMenu::item:disabled { color: %6; }
QMenu::separator { height: 1px; background: rgba(255, 255, 255, 30); margin: 4px 6px; }
QToolTip {
    background: #26201d; color: %3; border: 1px solid rgba(255, 255, 255, 40);
    border-radius: 4px; padding: 3px 6px;
}
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: rgba(255, 255, 255, 50); border-radius: 3px; min-height: 24px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: rgba(255, 255, 255, 50); border-radius: 3px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QDialog { background: #1b1614; }
)"_s.arg(rgba(color(Color::fieldBackground)), rgba(QColor(255, 255, 255, 36)),
         color(Color::primary).name(), color(Color::accent).name(), color(Color::quaternary).name(),
         color(Color::tertiary).name());
}

void apply(QApplication &application)
{
    // create() returns null when the style is not available, and the current style then stays.
    // QApplication takes ownership of the style it is given.
    if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
        QApplication::setStyle(new AppStyle(fusion));
    // Only the size changes, so the platform's font family is kept for text that no text style is
    // applied to.
    QFont base = QApplication::font();
    base.setPixelSize(pixelSize(TextStyle::body));
    QApplication::setFont(base);
    // Set after the style, since a change of style may put the palette back to defaults.
    QApplication::setPalette(darkPalette());
    application.setStyleSheet(styleSheet());
}

} // namespace tessarine::Theme
