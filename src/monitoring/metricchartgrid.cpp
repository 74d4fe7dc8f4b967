#include "monitoring/metricchartgrid.h"

#include "controls/chartcard.h"
#include "controls/multilinechart.h"
#include "monitoring/chartfeed.h"

#include <QGridLayout>
#include <QHash>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int MinColumn = 320;
constexpr int Gap = 16;

QList<ChartSeries> chartLines(const MetricCardGroup &group)
{
    QList<ChartSeries> result;
    result.reserve(group.series.size());
    for (const MetricSeries &series : group.series)
        result.append(chartSeries(series));
    return result;
}

MultiLineChart *chartOf(ChartCard *card)
{
    return static_cast<MultiLineChart *>(card->content());
}

} // namespace

MetricChartGrid::MetricChartGrid(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    setObjectName(u"metrics.grid"_s);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Gap);
    setVisible(false);
}

int MetricChartGrid::columnsFor(int width)
{
    return std::max(1, (width + Gap) / (MinColumn + Gap));
}

int MetricChartGrid::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}

void MetricChartGrid::setGroups(const QList<MetricCardGroup> &groups)
{
    updateCards(groups);
    for (qsizetype i = 0; i < groups.size(); ++i)
        chartOf(m_cards.at(i))->setSeries(chartLines(groups.at(i)));
}

void MetricChartGrid::followGroups(const QList<MetricCardGroup> &groups, const RunView *run)
{
    updateCards(groups);
    for (qsizetype i = 0; i < groups.size(); ++i)
        ChartFeed::setLines(chartOf(m_cards.at(i)), chartLines(groups.at(i)), run);
}

void MetricChartGrid::updateCards(const QList<MetricCardGroup> &groups)
{
    QStringList keys;
    QHash<QString, int> seen;
    for (const MetricCardGroup &group : groups)
        keys.append(group.id + u'#' + QString::number(seen[group.id]++));

    if (keys != m_keys) {
        QHash<QString, ChartCard *> kept;
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            kept.insert(m_keys.at(i), m_cards.at(i));
        QList<ChartCard *> cards;
        for (qsizetype i = 0; i < groups.size(); ++i) {
            ChartCard *card = kept.take(keys.at(i));
            if (!card) {
                const MetricCardGroup &group = groups.at(i);
                auto *chart = new MultiLineChart({}, std::nullopt, u"Collecting samples\u2026"_s);
                card = new ChartCard(group.title, group.subtitle, chart, this);
                card->setObjectName(u"metrics.group."_s + group.id);
                card->setMinimumHeight(160);
            }
            cards.append(card);
        }
        qDeleteAll(kept);
        m_cards = cards;
        m_keys = keys;
        place();
    }
    setVisible(!m_cards.isEmpty());
}

void MetricChartGrid::clearPoints(const RunView *run)
{
    for (ChartCard *card : std::as_const(m_cards))
        ChartFeed::clearPoints(chartOf(card), run);
}

void MetricChartGrid::change(int key, qsizetype point)
{
    for (ChartCard *card : std::as_const(m_cards))
        ChartFeed::change(chartOf(card), key, point);
}

bool MetricChartGrid::catchUp(const std::function<bool()> &timeUp)
{
    for (ChartCard *card : std::as_const(m_cards)) {
        if (!ChartFeed::catchUp(chartOf(card), timeUp))
            return false;
    }
    return true;
}

void MetricChartGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (columnsFor(event->size().width()) != m_columns)
        place();
}

void MetricChartGrid::place()
{
    m_columns = columnsFor(width());
    for (ChartCard *card : std::as_const(m_cards))
        m_layout->removeWidget(card);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_layout->addWidget(m_cards.at(i), int(i / m_columns), int(i % m_columns));
    for (int c = 0; c < m_layout->columnCount(); ++c)
        m_layout->setColumnStretch(c, c < m_columns ? 1 : 0);
    updateGeometry();
}

} // namespace tessarine
