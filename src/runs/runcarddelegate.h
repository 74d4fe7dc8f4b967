#pragma once

#include <QAbstractItemDelegate>

namespace tessarine {

class RunCardView;

// Paints a row of the run list as its card, from what the row carries (RunCard::of), where its
// view places it and with the feedback of the part under the pointer; shows the help of that
// part.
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
