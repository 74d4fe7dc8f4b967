#pragma once

#include <QWidget>

#include <optional>

class QFont;

namespace tessarine {

class InlineTextView;
class WrappedLabel;

// The serif face of the guide's formulas, with fallbacks that hold the letters the serif face
// lacks (script capitals, "much less than").
QFont formulaFont();

// A displayed formula: the source typeset (inline Markdown, sub- and superscripts set smaller and
// off the baseline) with its spaces and line breaks kept, in the serif face, selectable, on a
// lightly tinted panel with an accent bar at its left; an optional caption below it shows as
// written.
// objectNames: "math.formula", "math.caption".
class MathBlock : public QWidget
{
    Q_OBJECT

public:
    explicit MathBlock(const QString &source, const std::optional<QString> &caption = std::nullopt,
                       QWidget *parent = nullptr);

    QString source() const { return m_source; }
    std::optional<QString> caption() const { return m_caption; }
    // The formula as the reader sees it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_source;
    std::optional<QString> m_caption;
    InlineTextView *m_formula;
};

// A formula in the run of the text: typeset, in the serif face in italics, selectable; no panel.
class MathInline : public QWidget
{
    Q_OBJECT

public:
    explicit MathInline(const QString &source, QWidget *parent = nullptr);

    QString source() const { return m_source; }
    QString shownText() const;

private:
    QString m_source;
    InlineTextView *m_formula;
};

} // namespace tessarine
