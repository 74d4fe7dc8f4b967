#pragma once

#include "controls/chartpoints.h"

#include <QPointer>
#include <QString>

namespace tessarine {

class RunView;

// The points of one metric key of a job, read where the run keeps its samples (through the run's
// key index) rather than copied: what a live chart line shows. It shows the first size() of the
// key's points; whoever feeds the chart raises that as the chart takes them in (see ChartFeed),
// so that the chart never reads a point it was not told of. A run that is gone shows nothing.
class KeyPoints final : public ChartPoints
{
public:
    KeyPoints(const RunView *run, QString key);

    qsizetype size() const override { return m_size; }
    double value(qsizetype index) const override;
    qint64 step(qsizetype index) const override;
    bool hasSteps() const override { return true; }
    void read(qsizetype begin, qsizetype end, qint64 *steps, double *values) const override;

    // The key's number in the run's index; -1 until the key has turned up.
    int key() const;
    // The points the run has of the key, shown or not.
    qsizetype available() const;
    // Shows the first `count` of them (at most available()).
    void setSize(qsizetype count);

private:
    QPointer<const RunView> m_run;
    QString m_name;
    mutable int m_key = -1;
    qsizetype m_size = 0;
};

} // namespace tessarine
