#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace tessarine {

// Runs work once a window's first frame is on screen: after the first paint of any widget in
// `window` has been flushed, on a later turn of the event loop, while `context` (not null) lives;
// never if the window goes first. Work that nothing in that frame shows then costs the frame
// neither time nor memory.
class FirstFrame final : public QObject
{
    Q_OBJECT

public:
    static void then(QWidget *window, QObject *context, std::function<void()> work);
    // Whether work handed over for `window` has yet to run: the window's first frame is not on
    // screen yet, or the work waits for its turn of the event loop. What the window shows may
    // still change with it.
    static bool isPending(const QWidget *window);

    ~FirstFrame() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrame(QWidget *window, QObject *context, std::function<void()> work);
    void run();

    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};

} // namespace tessarine
