#pragma once

#include <QWidget>

class QLineEdit;

namespace tessarine {

class FittedLabel;

// A caption above a rounded, monospaced text field (placeholder: the caption), at least 88 wide
// and growing to the full width; the caption names the field for a screen reader. The field
// writes back only text that reads as a number of its kind: while the user types, every such
// text is reported at once; other text changes nothing, and when editing ends the field shows
// the last value again. No range check: limits are the caller's.
// objectNames: "field.caption", "field.entry".
class LabelledEntry : public QWidget
{
    Q_OBJECT

public:
    QString title() const;
    QLineEdit *entry() const { return m_entry; }
    FittedLabel *caption() const { return m_caption; }

    // A value the run cannot use: the caption turns red and the field's tooltip says why. An
    // empty text clears it. The value stays as typed.
    void setProblem(const QString &problem);
    QString problem() const { return m_problem; }

protected:
    LabelledEntry(const QString &title, QWidget *parent);

    // Takes typed text: true when it was a number (and was reported).
    virtual bool take(const QString &text) = 0;
    virtual QString shownValue() const = 0;
    // Shows the value unless the field already shows text that reads as it.
    void showValue(bool keepTypedForm);

private:
    FittedLabel *m_caption;
    QLineEdit *m_entry;
    QString m_problem;
};

// A whole number (signed 64-bit).
class NumberField : public LabelledEntry
{
    Q_OBJECT

public:
    NumberField(const QString &title, qint64 value, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    // Does not emit valueEdited.
    void setValue(qint64 value);

signals:
    void valueEdited(qint64 value);

protected:
    bool take(const QString &text) override;
    QString shownValue() const override;

private:
    qint64 m_value;
};

// A decimal number (double).
class FloatingField : public LabelledEntry
{
    Q_OBJECT

public:
    FloatingField(const QString &title, double value, QWidget *parent = nullptr);

    double value() const { return m_value; }
    // Does not emit valueEdited.
    void setValue(double value);

signals:
    void valueEdited(double value);

protected:
    bool take(const QString &text) override;
    QString shownValue() const override;

private:
    double m_value;
};

} // namespace tessarine
