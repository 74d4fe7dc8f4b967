#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace tessarine {

// The button row at the foot of a small sheet: "Cancel" beside `confirm` at the trailing end.
// Return presses `confirm` (the default button), which accepts the sheet; Cancel rejects it.
// objectNames "sheet.cancel" and "sheet.add".
QHBoxLayout *sheetButtons(QDialog *sheet, QPushButton *confirm);

// However the sheet (or question) closes, the window it was over takes the keyboard back, with
// its focus where it was, when no other window has it: without a window manager that hands it
// back, no window would, and the window's shortcuts would not work until a click.
void returnKeyboardOnClose(QDialog *sheet);
// Gives the keyboard back to `window` once the closing of `closing` has ended, unless `window` is
// hidden or minimised, another window has taken the keyboard meanwhile (a desktop without a
// window manager gives it to nobody), or `closing` has been shown again.
void returnKeyboardTo(QWidget *window, QWidget *closing = nullptr);

} // namespace tessarine
