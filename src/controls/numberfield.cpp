/*
 * Keeps a number and the text of a line edit in step. Typing goes through take(), which stores and
 * reports what parses and leaves the value alone otherwise; setValue() and the end of editing go
 * the other way, through showValue(), which asks the subclass for its text with shownValue().
 */
#include "controls/numberfield.h"

#include "controls/fittedlabel.h"
#include "controls/numberentry.h"
#include "controls/theme.h"

#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

LabelledEntry::LabelledEntry(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_caption(new FittedLabel(title, 0.8, this))
    , m_entry(new QLineEdit(this))
{
    m_caption->setObjectName(u"field.caption"_s);
    m_entry->setObjectName(u"field.entry"_s);
    Theme::style(m_caption, Theme::TextStyle::caption, Theme::Color::secondary);
    m_entry->setFont(Theme::monospacedFont(Theme::TextStyle::body));
    m_entry->setPlaceholderText(title);
    m_entry->setAccessibleName(title);
    setMinimumWidth(88);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(m_caption);
    column->addWidget(m_entry);

    // textEdited comes from the user's typing only, not from setText(), so a text written by
    // showValue() does not come back through take() as an edit.
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString &text) { take(text); });
    // Typing "12x" leaves the value at 12, the last text that parsed, and "12" is written back
    // here; a typed "007" becomes "7".
    connect(m_entry, &QLineEdit::editingFinished, this, [this] { showValue(false); });
}

QString LabelledEntry::title() const
{
    return m_caption->text();
}

void LabelledEntry::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    Theme::style(m_caption, Theme::TextStyle::caption,
                 problem.isEmpty() ? Theme::Color::secondary : Theme::Color::red);
    m_entry->setToolTip(problem);
}

void LabelledEntry::showValue(bool keepTypedForm)
{
    const QString value = shownValue();
    if (keepTypedForm)
        return;
    // setText() moves the cursor to the end and clears the undo history, so an equal text is not
    // written again.
    if (m_entry->text() != value)
        m_entry->setText(value);
}

NumberField::NumberField(const QString &title, qint64 value, QWidget *parent)
    : LabelledEntry(title, parent)
    , m_value(value)
{
    // Called here and not in the base constructor: shownValue() is pure virtual there, and it
    // reads m_value, which is set only now.
    showValue(false);
}

void NumberField::setValue(qint64 value)
{
    // The user may be typing "007" for 7: a value that the text already reads as stays typed.
    const bool same = NumberEntry::parseInteger(entry()->text()) == value;
    m_value = value;
    showValue(same);
}

bool NumberField::take(const QString &text)
{
    const std::optional<qint64> parsed = NumberEntry::parseInteger(text);
    if (!parsed)
        return false;
    // Stored before the signal, so that a slot that reads value() gets the new number, and one
    // that hands it back through setValue() leaves the typed text as it is.
    m_value = *parsed;
    emit valueEdited(m_value);
    return true;
}

QString NumberField::shownValue() const
{
    return NumberEntry::integerText(m_value);
}

FloatingField::FloatingField(const QString &title, double value, QWidget *parent)
    : LabelledEntry(title, parent)
    , m_value(value)
{
    showValue(false);
}

void FloatingField::setValue(double value)
{
    // "0.50" already reads as 0.5 and stays as typed. Text that does not parse gives an empty
    // optional, which equals no number, so it is replaced.
    const bool same = NumberEntry::parseDecimal(entry()->text()) == value;
    m_value = value;
    showValue(same);
}

bool FloatingField::take(const QString &text)
{
    const std::optional<double> parsed = NumberEntry::parseDecimal(text);
    if (!parsed)
        return false;
    m_value = *parsed;
    emit valueEdited(m_value);
    return true;
}

QString FloatingField::shownValue() const
{
    return NumberEntry::decimalText(m_value);
}

} // namespace tessarine
