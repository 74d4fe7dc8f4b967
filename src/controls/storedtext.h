#pragma once

class QLineEdit;
class QString;

namespace tessarine::StoredText {

// Shows the store's value in `field`, unless the user is typing in it: a refresh that another
// field's edit brought about must not take back what is being typed. A text that changes shows
// from its start, so a long path shows its root.
void show(QLineEdit *field, const QString &text);

} // namespace tessarine::StoredText
