#pragma once

#include "controls/accessiblesource.h"

#include <QWidget>

class QTimer;

namespace tessarine {

// A small spinning arc: something is under way. Turns only while shown. Read as a busy
// animation.
class BusyIndicator : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit BusyIndicator(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {14, 14}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Animation; }
    void addAccessibleState(QAccessible::State &state) const override { state.busy = true; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer *m_timer;
    int m_angle = 0;
};

} // namespace tessarine
