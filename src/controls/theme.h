#pragma once

#include <QColor>
#include <QFont>

class QLabel;

class QApplication;
class QWidget;

// The one dark look of the application: its colours, its type scale and the palette and style
// sheet that standard widgets (line edits, buttons, menus, tooltips) take. Every control asks
// here instead of naming a colour or a font size of its own, so that the screens stay alike.
namespace tessarine::Theme {

// The type scale, in pixels at a device pixel ratio of 1.
enum class TextStyle {
    largeTitle, // 26, bold
    title2,     // 18
    title3,     // 15
    headline,   // 13, semibold
    body,       // 13
    callout,    // 12
    caption,    // 11
    caption2,   // 10
};

enum class Color {
    windowBase, // behind everything, where no background is drawn
    primary,    // text and symbols, falling emphasis from primary to quaternary
    secondary,
    tertiary,
    quaternary,
    accent, // the tint of selections, progress and prominent buttons
    green,
    orange,
    red,
    blue,
    separator,
    fieldBackground, // inside text fields and editors
    controlFill,     // small filled controls (menu labels, tracks)
};

QColor color(Color role);
// The colour at the given opacity (0...1).
QColor color(Color role, double opacity);

QFont font(TextStyle style);
// The same size in the fixed-pitch family, for editors, commands and figures in entry fields.
QFont monospacedFont(TextStyle style);
int pixelSize(TextStyle style);

// Gives a widget the font of `style` and the text colour `role` (WindowText and Text).
void style(QWidget *widget, TextStyle style, Color role = Color::primary);
// A label of `style` and `role` that shows `text` as it is: user and job text is never rich text.
QLabel *plainLabel(const QString &text, TextStyle style, Color role, QWidget *parent);

// Sets the style, palette, font and style sheet of the whole application. Call once, after the
// QApplication exists and before any window is shown.
void apply(QApplication &application);

} // namespace tessarine::Theme
