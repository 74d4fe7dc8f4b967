#pragma once

#include "controls/chartpoints.h"

#include <QPointer>
#include <QString>

#include <algorithm>

namespace tessarine {

class RunView;

// The points of one metric key of a job, read where the run keeps its samples (through the run's
// key index) rather than copied: what a live chart line shows. Of the key's points it knows
// those the run had when it was made and those it was told of since (the run's pointsAppended
// events, see ChartFeed), and shows the first size() of them: whoever feeds the chart raises
// that as the chart takes them in, so that the chart never reads a point it was not told of. A
// run that is gone shows nothing.
class KeyPoints final : public ChartPoints
{
public:
    KeyPoints(const RunView *run, QString key);

    qsizetype size() const override { return m_size; }
    double value(qsizetype index) const override;
    qint64 step(qsizetype index) const override;
    bool hasSteps() const override { return true; }
    void read(qsizetype begin, qsizetype end, qint64 *steps, double *values) const override;

    const QString &name() const { return m_name; }
    // The key's number in the run's index; -1 until the key has turned up.
    int key() const;
    // The points known to exist, shown or not; none once the run is gone.
    qsizetype known() const { return m_run ? m_known : 0; }
    // The key's points up to `end` exist (a run's key index only grows until it is rebuilt, and
    // then the chart takes new sources).
    void extend(qsizetype end) { m_known = std::max(m_known, end); }
    // Shows the first `count` of them (at most known()).
    void setSize(qsizetype count);

private:
    QPointer<const RunView> m_run;
    QString m_name;
    mutable int m_key = -1;
    qsizetype m_known = 0;
    qsizetype m_size = 0;
};

} // namespace tessarine
