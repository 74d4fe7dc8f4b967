#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace tessarine {

// Whether a widget can be seen now: shown, in a window that is neither hidden nor minimised and
// that the window system exposes (mapped, and not covered whole where it says so). Work that only
// changes what a widget shows (a refresh timer, an animation, a figure that ticks) waits while
// it cannot be seen and catches up once it can: a minimised window draws nothing and works
// for nobody. Qt keeps a minimised window's widgets "visible", so isVisible() alone does not
// tell.
class OnScreenWatch : public QObject
{
    Q_OBJECT

public:
    // Watches `widget`. Its owner (the widget or the object that keeps it) deletes it before
    // the widget's own teardown: a widget hidden as it is destroyed is no longer what its
    // handlers think it is.
    explicit OnScreenWatch(QWidget *widget);
    ~OnScreenWatch() override;

    bool isOnScreen() const { return m_onScreen; }
    // The same, asked once.
    static bool isOnScreen(const QWidget *widget);

signals:
    void onScreenChanged(bool onScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_widget;
    QPointer<QWindow> m_window;
    bool m_onScreen = false;
};

} // namespace tessarine
