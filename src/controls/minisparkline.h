#pragma once

#include "controls/theme.h"

#include <QList>
#include <QWidget>

namespace tessarine {

// A tiny chart of two lines without axes, legend or interaction: the training values solid and
// the validation values dashed, each stretched over the whole widget's width, both on one y
// scale (ChartGeometry::sparklineRange). A line of fewer than two values is not drawn.
class MiniSparkline : public QWidget
{
    Q_OBJECT

public:
    explicit MiniSparkline(const QList<double> &trainValues = {},
                           const QList<double> &valValues = {},
                           const QColor &trainColor = Theme::color(Theme::Color::orange),
                           const QColor &valColor = Theme::color(Theme::Color::blue),
                           double lineWidth = 1.5, QWidget *parent = nullptr);

    void setTrainValues(const QList<double> &values);
    void setValValues(const QList<double> &values);
    const QList<double> &trainValues() const { return m_train; }
    const QList<double> &valValues() const { return m_val; }

    QSize sizeHint() const override { return QSize(120, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<double> m_train;
    QList<double> m_val;
    QColor m_trainColor;
    QColor m_valColor;
    double m_lineWidth;
};

} // namespace tessarine
