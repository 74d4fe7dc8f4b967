#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTest>

// What an assistive technology would be told while one of these lives: every accessibility event
// is kept, with the name and role of the object it is about as they were when it was sent, in
// place of going to the platform. One at a time. Qt sends events only while a screen reader's
// bus has made accessibility active: a test that reads them runs on the X11 platform beside an
// AT-SPI bus (tessarine_test's SCREEN_READER), and waits for that with active().
class AccessibleEvents
{
public:
    struct Event
    {
        QAccessible::Event type = QAccessible::InvalidEvent;
        QPointer<QObject> object;
        int child = -1;
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
    };

    AccessibleEvents()
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&AccessibleEvents::handle);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    QList<Event> events;

    // Whether accessibility is active (the platform found the bus), waiting a while for it.
    static bool active()
    {
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000);
    }

    // The events of one kind, in order; about `object` only, when given.
    QList<Event> of(QAccessible::Event type, const QObject *object = nullptr) const
    {
        QList<Event> found;
        for (const Event &event : events) {
            if (event.type == type && (!object || event.object == object))
                found.append(event);
        }
        return found;
    }
    void clear() { events.clear(); }

private:
    static void handle(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        Event kept;
        kept.type = event->type();
        kept.child = event->child();
        // An object on its way out is asked nothing.
        if (event->type() != QAccessible::ObjectDestroyed) {
            kept.object = event->object();
            if (QAccessibleInterface *iface = event->accessibleInterface()) {
                kept.role = iface->role();
                kept.name = iface->text(QAccessible::Name);
            }
        }
        s_current->events.append(kept);
    }

    static inline AccessibleEvents *s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
};
