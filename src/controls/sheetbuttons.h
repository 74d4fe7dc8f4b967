#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace tessarine {

// The button row at the foot of a small sheet: "Cancel" beside `confirm` at the trailing end.
// Return presses `confirm` (the default button), which accepts the sheet; Cancel rejects it.
// objectNames "sheet.cancel" and "sheet.add".
QHBoxLayout *sheetButtons(QDialog *sheet, QPushButton *confirm);

} // namespace tessarine
