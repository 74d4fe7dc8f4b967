#include "monitoring/keypoints.h"

#include "store/runview.h"

#include <algorithm>
#include <cmath>

namespace tessarine {

KeyPoints::KeyPoints(const RunView *run, QString key)
    : m_run(run)
    , m_name(std::move(key))
{}

int KeyPoints::key() const
{
    // Key numbers only change when the index is rebuilt, and then the chart takes new sources.
    if (m_key < 0 && m_run)
        m_key = m_run->keys().find(m_name);
    return m_run ? m_key : -1;
}

qsizetype KeyPoints::available() const
{
    const int number = key();
    return number < 0 ? 0 : m_run->keys().pointCount(number);
}

void KeyPoints::setSize(qsizetype count)
{
    m_size = std::clamp<qsizetype>(count, 0, available());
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
