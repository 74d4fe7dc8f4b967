#pragma once

#include "controls/accessiblesource.h"

#include <QHash>
#include <QWidget>

#include <optional>

namespace tessarine {

// Plain text that wraps at word boundaries onto as many lines as it needs, or onto at most
// `maximumLines`, the last one then ending in an ellipsis. Its height follows its width. With
// inline code on, a span between backticks is shown in the fixed-pitch font without the
// backticks; nothing else in the text is markup. Text colour: WindowText. A screen reader reads
// the whole text, without the backticks.
class WrappedLabel : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit WrappedLabel(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // 0: no limit.
    void setMaximumLines(int lines);
    void setInlineCode(bool on);
    void setAlignment(Qt::Alignment alignment);

    // The lines drawn at the current width, after the limit.
    int shownLineCount() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText(QAccessible::Text text) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Layout;
    Layout layout(int width) const;
    // Lines and height at a text width, laid out once per width until the text or its font
    // changes: layouts ask for the same widths over and over.
    struct Measure
    {
        int lines = 0;
        int height = 0;
    };
    Measure measure(int width) const;
    void forgetMeasures();

    mutable QHash<int, Measure> m_measures;
    // The one-line width of the text, up to the widest a label asks for.
    mutable std::optional<int> m_naturalWidth;

    QString m_text;
    int m_maximumLines = 0;
    bool m_inlineCode = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace tessarine
