#pragma once

#include <QList>
#include <QWidget>

namespace tessarine {

class InfoPill;

// Pills side by side, 12 apart, aligned at the top and packed to the left. When they do not all
// fit, the room is shared out fairly: a pill that needs less than an equal share keeps its whole
// text and the others share the rest, cutting their texts, so that one long path does not squeeze
// a short name to nothing.
class InfoPillRow : public QWidget
{
    Q_OBJECT

public:
    explicit InfoPillRow(const QList<InfoPill *> &pills, QWidget *parent = nullptr);

    // The widths given to items that want `wanted` when `available` is all there is.
    static QList<int> shares(const QList<int> &wanted, int available);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The pills side by side, each at its size hint, or at its least width when `least`.
    QSize span(bool least) const;
    void place();

    QList<InfoPill *> m_pills;
};

} // namespace tessarine
