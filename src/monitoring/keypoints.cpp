#include "monitoring/keypoints.h"

#include "store/runview.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

KeyPoints::KeyPoints(const RunView *run, QString key)
    : m_run(run)
    , m_name(std::move(key))
{
    // What the run had before this line was made came with no event this line heard.
    if (const int number = this->key(); number >= 0)
        m_known = m_run->keys().pointCount(number);
}

int KeyPoints::key() const
{
    // Key numbers only change when the index is rebuilt, and then the chart takes new sources.
    if (m_key < 0 && m_run)
        m_key = m_run->keys().find(m_name);
    return m_run ? m_key : -1;
}

void KeyPoints::setSize(qsizetype count)
{
    m_size = std::clamp<qsizetype>(count, 0, m_known);
}

double KeyPoints::value(qsizetype index) const
{
    if (!m_run || m_key < 0)
        return std::nan("");
    return m_run->keys().value(m_run->samples(), m_key, index);
}

qint64 KeyPoints::step(qsizetype index) const
{
    if (!m_run || m_key < 0)
        return index;
    return m_run->keys().step(m_run->samples(), m_key, index);
}

void KeyPoints::read(qsizetype begin, qsizetype end, qint64 *steps, double *values) const
{
    if (!m_run || m_key < 0) {
        ChartPoints::read(begin, end, steps, values);
        return;
    }
    m_run->keys().read(m_run->samples(), m_key, begin, end, steps, values);
}

} // namespace tessarine
