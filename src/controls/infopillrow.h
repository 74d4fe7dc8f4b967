#pragma once

#include <QList>
#include <QWidget>

namespace tessarine {

class InfoPill;

// Pills side by side, 12 apart, aligned at the top and packed to the left. When they do not all
// fit, the room is shared out fairly: a pill that needs less than an equal share keeps its whole
// text and the others share the rest, cutting their texts, so that one long path does not squeeze
// a short name to nothing. A row that stacks when squeezed puts them one below the other instead
// where sharing would leave a pill unreadable.
class InfoPillRow : public QWidget
{
    Q_OBJECT

public:
    explicit InfoPillRow(const QList<InfoPill *> &pills, QWidget *parent = nullptr);

    // The widths given to items that want `wanted` when `available` is all there is.
    static QList<int> shares(const QList<int> &wanted, int available);
    // Whether pills of the widths `wanted` go one below the other in `available`: when sharing
    // the room would leave any pill less than it needs to read (`readable`: a sentence whole, a
    // path its label and last folder).
    static bool stacks(const QList<int> &wanted, const QList<int> &readable, int available);

    // Off by default: the pills stay side by side, cut as shares() says.
    void setStacksWhenSqueezed(bool stacks);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_stacksWhenSqueezed; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The pills side by side, each at its size hint, or at its least width when `least`.
    QSize span(bool least) const;
    // The shown pills' full and readable widths.
    QList<int> widths(bool readable) const;
    bool stacksAt(int width) const;
    void place();

    QList<InfoPill *> m_pills;
    bool m_stacksWhenSqueezed = false;
};

} // namespace tessarine
