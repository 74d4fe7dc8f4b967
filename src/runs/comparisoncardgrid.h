#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;

namespace tessarine {

// The chart cards of one section of a comparison in as many columns as fit, each at least a
// column wide: they flow again as the sheet is resized.
class ComparisonCardGrid : public QWidget
{
public:
    explicit ComparisonCardGrid(QWidget *parent);

    void add(QWidget *card);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static int columnsFor(int width);
    void place();

    QGridLayout *m_layout;
    QList<QWidget *> m_cards;
    int m_columns = 1;
};

} // namespace tessarine
