/*
 * Arranges one chart card per metric group in equal columns and reuses cards from one update to
 * the next. setGroups() and followGroups() both start with updateCards(), which matches old cards
 * to new groups and leaves m_cards, m_feeds and m_keys parallel, one entry per group. Between such
 * updates, point changes are passed to all the feeds, and catchUp() lets them work until time runs
 * out.
 */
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

} // namespace

MetricChartGrid::MetricChartGrid(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    setObjectName(u"metrics.grid"_s);
    setAccessibleName(tr("Charts"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(Gap);
    setVisible(false);
}

int MetricChartGrid::columnsFor(int width)
{
    // n columns have n - 1 gaps between them, so one gap is added to the width before dividing:
    // 656 gives 672 / 336 = 2 columns, 655 still 1. A narrower widget gets one column, never zero.
    return std::max(1, (width + Gap) / (MinColumn + Gap));
}

int MetricChartGrid::heightForWidth(int width) const
{
    return m_layout->heightForWidth(width);
}

void MetricChartGrid::setGroups(const QList<MetricCardGroup> &groups)
{
    updateCards(groups);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        // The lines hold their values: nothing feeds them.
        ChartFeed &feed = m_feeds[size_t(i)];
        // A new feed on the same chart drops the lines that an earlier followGroups() had given
        // the old one.
        feed = ChartFeed(feed.chart());
        feed.chart()->setSeries(chartLines(groups.at(i)));
    }
}

void MetricChartGrid::followGroups(const QList<MetricCardGroup> &groups, const RunView *run)
{
    updateCards(groups);
    for (qsizetype i = 0; i < groups.size(); ++i)
        m_feeds[size_t(i)].setLines(chartLines(groups.at(i)), run);
}

void MetricChartGrid::updateCards(const QList<MetricCardGroup> &groups)
{
    QStringList keys;
    QHash<QString, int> seen;
    // The count makes keys unique: two groups with the id "loss" become "loss#0" and "loss#1".
    for (const MetricCardGroup &group : groups)
        keys.append(group.id + u'#' + QString::number(seen[group.id]++));

    if (keys != m_keys) {
        QHash<QString, qsizetype> kept; // the card of each key, by its place in m_cards
        // m_keys still describes the old cards here, so it may only be replaced at the end.
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            kept.insert(m_keys.at(i), i);
        QList<ChartCard *> cards;
        std::vector<ChartFeed> feeds;
        feeds.reserve(size_t(groups.size()));
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (const auto was = kept.constFind(keys.at(i)); was != kept.cend()) {
                cards.append(m_cards.at(*was));
                feeds.push_back(std::move(m_feeds[size_t(*was)]));
                // Each match is taken out, which leaves in `kept` just the cards whose group is
                // gone. The iterator is invalid afterwards, so the card and its feed are moved
                // over first.
                kept.erase(was);
                continue;
            }
            const MetricCardGroup &group = groups.at(i);
            auto *chart = new MultiLineChart({}, std::nullopt, tr("Collecting samples…"));
            auto *card = new ChartCard(group.title, group.subtitle, chart, this);
            card->setObjectName(u"metrics.group."_s + group.id);
            card->setMinimumHeight(160);
            cards.append(card);
            feeds.emplace_back(chart);
        }
        // The places refer to the old m_cards, so the deletion comes before the list is replaced.
        for (const qsizetype gone : std::as_const(kept))
            delete m_cards.at(gone);
        m_cards = cards;
        m_feeds = std::move(feeds);
        m_keys = keys;
        place();
    }
    setVisible(!m_cards.isEmpty());
}

void MetricChartGrid::clearPoints(const RunView *run)
{
    for (ChartFeed &feed : m_feeds)
        feed.clearPoints(run);
}

void MetricChartGrid::append(int key, qsizetype end)
{
    for (ChartFeed &feed : m_feeds)
        feed.append(key, end);
}

void MetricChartGrid::change(int key, qsizetype point)
{
    for (ChartFeed &feed : m_feeds)
        feed.change(key, point);
}

bool MetricChartGrid::catchUp(const std::function<bool()> &timeUp)
{
    // Stops at the first feed that is not done and returns false; the next call starts again from
    // the first card.
    for (ChartFeed &feed : m_feeds) {
        if (!feed.catchUp(timeUp))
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
    // All cards leave the layout first, so that none is still held in its old cell when it is
    // added to a new one.
    for (ChartCard *card : std::as_const(m_cards))
        m_layout->removeWidget(card);
    for (qsizetype i = 0; i < m_cards.size(); ++i)
        m_layout->addWidget(m_cards.at(i), int(i / m_columns), int(i % m_columns));
    // A QGridLayout does not drop columns once it has had them, so those beyond the current count
    // are set to stretch 0, or they would keep taking width.
    for (int c = 0; c < m_layout->columnCount(); ++c)
        m_layout->setColumnStretch(c, c < m_columns ? 1 : 0);
    // Another column count changes the height needed for the same width, and the parent's layout
    // has to ask for it again.
    updateGeometry();
}

} // namespace tessarine
