#pragma once

#include <QHash>
#include <QWidget>

namespace tessarine {

// Holds one widget (a label whose text changes often: a figure, a trainer's report line) and
// hands its size hints on to the layout around it, asking that layout to lay out again only
// when they changed. A label's new text otherwise lays out every layout up to its window, each
// time, even when it takes the same room as the text before. Its size policy is the held
// widget's; hide and show the guard, not the widget it holds.
class HintGuard : public QWidget
{
    Q_OBJECT

public:
    // `held` becomes its child and fills it.
    explicit HintGuard(QWidget *held, QWidget *parent = nullptr);

    QWidget *held() const { return m_held; }
    // How many times the hints changed and the layout around was asked to lay out again.
    int relayoutCount() const { return m_relayouts; }

    QSize sizeHint() const override { return m_sizeHint; }
    QSize minimumSizeHint() const override { return m_minimumSizeHint; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void remeasure();

    QWidget *m_held;
    QSize m_sizeHint;
    QSize m_minimumSizeHint;
    // Heights at the widths the layouts asked for, until the held widget changes.
    mutable QHash<int, int> m_heights;
    int m_relayouts = 0;
};

} // namespace tessarine
