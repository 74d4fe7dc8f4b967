#pragma once

#include "controls/accessiblesource.h"

#include <QStringList>
#include <QWidget>

namespace tessarine {

// A caption along a narrow rail, read from top to bottom: the rail is too narrow for a line of
// text across it. A text longer than the caption is tall goes on in a second and a third line
// beside the first (to its left, as turned lines are read); only a text that three lines do not
// hold ends in an ellipsis. Text colour: WindowText.
class RailCaption : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    static constexpr int maximumLines = 3;

    explicit RailCaption(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    // The lines drawn at the caption's height, the last one elided where they do not hold it all.
    QStringList shownLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText(QAccessible::Text text) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace tessarine
