#pragma once

#include <QAbstractItemDelegate>

namespace tessarine {

class RunCardView;

// Paints a row of the run list as its card, asks for the card's resume candidate the first time
// it is painted, and shows the help of the card's part under the pointer.
class RunCardDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit RunCardDelegate(RunCardView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    RunCardView *m_view;
};

} // namespace tessarine
