#pragma once

#include <QFrame>
#include <QSpinBox>
#include <QString>

class QLabel;
class QVBoxLayout;

namespace tessarine {

class WrappedLabel;

// The pieces the Settings window's grouped form is made of.
namespace SettingsForm {

// A group of rows under a plain title, on a quiet rounded fill.
class Section : public QFrame
{
    Q_OBJECT

public:
    Section(const QString &title, const QString &name, QWidget *parent = nullptr);

    QVBoxLayout *rows() const { return m_rows; }
    void addWidget(QWidget *widget);
    void addLayout(QLayout *layout);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rows;
};

// An integer field with its stepper. Any typed number is taken, and corrected to the nearest
// value of the range when editing finishes; a value is reported only then, or when a step is
// taken. Text that is not a number leaves the value as it was.
class IntegerField : public QSpinBox
{
    Q_OBJECT

public:
    IntegerField(int minimum, int maximum, int step, QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// A help text: callout, secondary colour, wrapping; words in backquotes show as code.
WrappedLabel *helpText(const QString &text, QWidget *parent);
// A status text set by the store: shown word for word, caption, secondary colour, wrapping.
QLabel *statusText(QWidget *parent, bool selectable = false);
// A caption-sized monospaced text the user can select and copy.
QLabel *monospacedText(QWidget *parent);
// A row title at the leading edge.
QLabel *rowTitle(const QString &text, QWidget *parent);
// A headline over a help text, for rows whose control sits at the trailing edge.
QWidget *titledHelp(const QString &title, const QString &help, QWidget *parent);
// A horizontal rule between rows.
QFrame *divider(QWidget *parent);

} // namespace SettingsForm

} // namespace tessarine
