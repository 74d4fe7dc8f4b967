#pragma once

// Waits on the event loop itself rather than on the clock: a loaded machine stretches time, but
// not the order in which an event loop delivers what was handed to it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>

namespace EventLoop {

namespace Detail {

// Notes that the event posted to it has arrived.
class Marker : public QObject
{
public:
    explicit Marker(std::shared_ptr<bool> arrived)
        : m_arrived(std::move(arrived))
    {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        *m_arrived = true;
        return true;
    }

private:
    std::shared_ptr<bool> m_arrived;
};

} // namespace Detail

// Runs the event loop until every event posted before the call has been delivered, those of low
// priority too (a widget's repaint request is one): what was handed on to a later turn of the
// loop (a queued call, a zero timer) has run, and the repaints asked for are done. `rounds`
// deep: each round also delivers what the round before posted (a layout asks for another). False
// when that did not happen within `timeout`.
inline bool postedEventsDelivered(int rounds = 1,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(20))
{
    for (int round = 0; round < rounds; ++round) {
        auto arrived = std::make_shared<bool>(false);
        const auto marker = std::make_unique<Detail::Marker>(arrived);
        // Posted events of one priority come in the order they were posted, and nothing Qt
        // posts has a lower one.
        QCoreApplication::postEvent(marker.get(), new QEvent(QEvent::User), Qt::LowEventPriority);
        if (!QTest::qWaitFor([&arrived] { return *arrived; }, int(timeout.count())))
            return false;
    }
    return true;
}

// Runs the event loop for `interval`, in which a test checks that something does NOT happen (a
// timer that must have stopped, an animation that must not end): the interval is the point.
// Then on until every timer due by the interval's end has fired and what was posted meanwhile
// has been delivered: on a loaded machine the interval can pass without the loop turning, which
// would leave the check nothing to see.
inline bool watchNothingHappenFor(std::chrono::milliseconds interval)
{
    // Timers fire in the order they are due, and a coarse one may come up to a twentieth of its
    // interval late: a precise one due after both has seen them fire.
    QObject context;
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(interval
                               + std::max<std::chrono::milliseconds>(std::chrono::milliseconds(1),
                                                                     interval / 16),
                       Qt::PreciseTimer, &context, [fired] { *fired = true; });
    return QTest::qWaitFor([&fired] { return *fired; }, int(interval.count()) + 20000)
           && postedEventsDelivered();
}

} // namespace EventLoop
