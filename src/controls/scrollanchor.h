#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace tessarine {

// Keeps what the pointer is over in a scroll area where it shows while rows above it come, go or
// change their height: a status line that appears above a field (a folder found missing, a path
// chosen) would otherwise move the field away from under the pointer. Without the pointer over
// the area, the widget with the focus is kept in place instead.
//
// It watches every widget of the area's content. Whenever the content is painted or scrolled, the
// pointer enters a widget or the focus moves, it notes the section (a widget the content holds
// directly) under the pointer and where it shows: a section's own rows may grow below its top
// without the view following them.
// A layout that moves widgets of the content (one asked for, or one done at once, as showing a
// widget lays out those holding it) is settled before the window paints again, and the area
// scrolls by as much as that widget moved. A change the area cannot scroll away (content shorter
// than the area) still moves, and content not painted yet since it was shown is left alone:
// nobody has seen where things were.
// Lays out at once every layout under `root` that rows shown or hidden left pending, innermost
// first. Left to the event loop, nested layouts settle one turn at a time, and a card would be
// painted with the gaps of its hidden rows until the column around it catches up.
void settleLayouts(QWidget *root);

class ScrollAnchor : public QObject
{
    Q_OBJECT

public:
    // Follows `area`'s content, also one set later; owned by the area.
    explicit ScrollAnchor(QScrollArea *area);

    // Settles a change now rather than when the events posted before it have been handled.
    void settle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    void note();
    QWidget *content() const;

    QScrollArea *m_area;
    QPointer<QWidget> m_viewport;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_anchor;
    int m_anchorY = 0;
    // The scroll range when the anchor was noted.
    int m_noteMaximum = 0;
    bool m_pending = false;
    bool m_settling = false;
    // Whether the content has been painted since it was last shown.
    bool m_seen = false;
};

} // namespace tessarine
