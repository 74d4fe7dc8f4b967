#include "controls/scrollanchor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace tessarine::ScrollAnchor {

namespace {

class Anchor final : public QObject
{
public:
    explicit Anchor(QScrollArea *area)
        : QObject(area)
        , m_area(area)
        , m_content(area->widget())
        , m_viewport(area->viewport())
        , m_bar(area->verticalScrollBar())
    {
        m_content->installEventFilter(this);
        for (QObject *child : m_content->children()) {
            if (child->isWidgetType())
                child->installEventFilter(this);
        }
        m_viewport->installEventFilter(this);
        connect(m_bar, &QScrollBar::valueChanged, this, &Anchor::pick);
        pick();
    }

protected:
    // Only the pointers kept here are used: the area may be part way through its destruction
    // while its children hide and go.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_content && event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (watched == m_viewport && event->type() == QEvent::Resize) {
            pick();
        } else if (event->type() == QEvent::Move && watched == m_anchor) {
            follow();
        } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Show)
                   && watched->parent() == m_content) {
            pick();
        }
        return false;
    }

private:
    void pick()
    {
        if (m_following)
            return;
        m_anchor = nullptr;
        // At the top of the page there is nothing above the view to keep it from.
        if (!m_content || !m_bar || m_bar->value() == 0)
            return;
        const int top = m_bar->value();
        for (QObject *child : m_content->children()) {
            auto *section = qobject_cast<QWidget *>(child);
            if (section && section->isVisibleTo(m_content) && section->geometry().bottom() >= top
                && (!m_anchor || section->y() < m_anchor->y()))
                m_anchor = section;
        }
        if (m_anchor)
            m_anchorTop = m_anchor->y();
    }

    void follow()
    {
        const int moved = m_anchor->y() - m_anchorTop;
        m_anchorTop = m_anchor->y();
        if (moved == 0 || !m_area || !m_bar)
            return;
        m_following = true;
        // The area sizes the content and its range now, not when its posted request comes: a
        // section grown above would otherwise find the range too short for the view to follow.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(m_area, &request);
        m_bar->setValue(m_bar->value() + moved);
        m_following = false;
    }

    QPointer<QScrollArea> m_area;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_viewport;
    QPointer<QScrollBar> m_bar;
    QPointer<QWidget> m_anchor;
    int m_anchorTop = 0;
    bool m_following = false;
};

} // namespace

void keep(QScrollArea *area)
{
    new Anchor(area);
}

} // namespace tessarine::ScrollAnchor
