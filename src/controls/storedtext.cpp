/*
 * Uses the field's focus and modified flag to decide whether stored text may replace its contents.
 */
#include "controls/storedtext.h"

#include <QLineEdit>

namespace tessarine::StoredText {

void show(QLineEdit *field, const QString &text)
{
    if (field->hasFocus() && field->isModified())
        return;
    if (field->text() != text) {
        field->setText(text);
        field->setCursorPosition(0);
    }
    // Needed when the text already matched: setText(), which clears the flag itself, was then
    // skipped.
    field->setModified(false);
}

} // namespace tessarine::StoredText
