#include "monitoring/runprogressbar.h"

#include "controls/accessiblesource.h"
#include "controls/glassstyle.h"
#include "controls/hintguard.h"
#include "controls/onscreenwatch.h"
#include "controls/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine {

// The linear bar: a capsule track with the done part in the accent colour, green when complete.
// Read as a progress bar whose value is the share done.
class ProgressTrack : public QWidget, public AccessibleSource
{
public:
    explicit ProgressTrack(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("progress.track"));
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Drawn to whole device pixels: a value that moves by less than one changes nothing on
    // screen, and is not drawn again.
    void setFill(double fraction, bool complete)
    {
        const long before = percent();
        m_fraction = std::clamp(fraction, 0.0, 1.0);
        // Told as whole percents, as it is read: not at every frame of the bar's glide.
        if (percent() != before)
            Accessibility::valueChanged(this, double(percent()));
        const int drawn = drawnPixels();
        if (drawn == m_drawn && complete == m_complete)
            return;
        m_drawn = drawn;
        m_complete = complete;
        update();
    }
    double fraction() const { return m_fraction; }

    QAccessible::Role accessibleRole() const override { return QAccessible::ProgressBar; }
    QString accessibleText(QAccessible::Text text) const override
    {
        switch (text) {
        case QAccessible::Name:
            return RunProgressBar::tr("Progress");
        case QAccessible::Value:
            return QString::number(percent()) + u'%';
        default:
            return {};
        }
    }
    // The share done is the bar's own figure, not only a text beside it.
    std::optional<Range> accessibleRange() const override
    {
        return Range{double(percent()), 0, 100};
    }

protected:
    void resizeEvent(QResizeEvent *) override { m_drawn = drawnPixels(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRectF track(rect());
        GlassStyle::fill(painter, track, track.height() / 2, QColor(255, 255, 255, 36));
        const double width = m_drawn / devicePixelRatioF();
        if (width <= 0)
            return;
        GlassStyle::fill(painter, QRectF(0, 0, std::max(width, track.height()), track.height()),
                         track.height() / 2,
                         Theme::color(m_complete ? Theme::Color::green : Theme::Color::accent));
    }

private:
    long percent() const { return std::lround(m_fraction * 100); }
    int drawnPixels() const { return int(std::lround(width() * devicePixelRatioF() * m_fraction)); }

    double m_fraction = 0;
    int m_drawn = 0;
    bool m_complete = false;
};

// The title row: the label and the count at the leading edge and the estimate at the trailing
// edge. Where the three do not fit one line, the estimate moves to a line of its own, still at
// the trailing edge; only when the label and the count do not fit a line of their own either (a
// narrow sidebar, a long count) does the label give way (cut with an ellipsis, down to a few
// letters). Whether the three fit is judged with the count at its widest, so that the row does
// not change its shape while the job counts up.
class ProgressTitleRow : public QWidget
{
public:
    ProgressTitleRow(QLabel *title, QLabel *count, QLabel *eta, QWidget *parent)
        : QWidget(parent)
        , m_title(title)
        , m_count(count)
        , m_eta(eta)
    {
        for (QLabel *label : {title, count, eta})
            label->setParent(this);
        // Preferred, not Fixed: a fixed height would be capped at the one-line size hint.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setTitle(const QString &title)
    {
        m_fullTitle = title;
        m_title->setText(title);
        // A title cut to fit is read whole.
        if (m_title->accessibleName() != title)
            m_title->setAccessibleName(title);
    }
    void setWidestCount(const QString &count) { m_widestCount = count; }

    // Whether the estimate takes a second line at `width`.
    bool wraps(int width) const
    {
        return fullTitleWidth() + gap + widestCountWidth() + gap + m_eta->sizeHint().width()
               > width;
    }
    bool isWrapped() const { return wraps(width()); }
    bool isTitleCut() const { return m_title->text() != m_fullTitle; }
    // After its texts changed: the layout around is asked again only where the row's height at
    // its width or its least size changed (a longer title, a count that wraps the estimate);
    // otherwise its labels are only placed again.
    void follow()
    {
        const int height = heightForWidth(width());
        const QSize least = minimumSizeHint();
        if (height != m_laidHeight || least != m_laidLeast) {
            m_laidHeight = height;
            m_laidLeast = least;
            updateGeometry();
        }
        place();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return wraps(width) ? 2 * lineHeight() + lineGap : lineHeight();
    }
    QSize sizeHint() const override
    {
        return QSize(fullTitleWidth() + gap + widestCountWidth() + gap + m_eta->sizeHint().width(),
                     lineHeight());
    }
    QSize minimumSizeHint() const override
    {
        return QSize(std::max(shortestTitleWidth() + gap + countWidth(), m_eta->sizeHint().width()),
                     lineHeight());
    }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    static constexpr int gap = 6;
    static constexpr int lineGap = 2;
    // Labels draw their text with a little room to spare.
    static constexpr int labelSlack = 2;

    int fullTitleWidth() const
    {
        return QFontMetrics(m_title->font()).horizontalAdvance(m_fullTitle) + labelSlack;
    }
    // The title cut to three letters and an ellipsis, or whole when it is no longer than that.
    int shortestTitleWidth() const
    {
        if (m_fullTitle.size() <= 4)
            return fullTitleWidth();
        return QFontMetrics(m_title->font()).horizontalAdvance(m_fullTitle.left(3) + u"\u2026"_s)
               + labelSlack;
    }
    int countWidth() const { return m_count->sizeHint().width(); }
    int widestCountWidth() const
    {
        const QFontMetrics metrics(m_count->font());
        return std::max(countWidth(), countWidth() - metrics.horizontalAdvance(m_count->text())
                                              + metrics.horizontalAdvance(m_widestCount));
    }
    int lineHeight() const
    {
        return std::max({m_title->sizeHint().height(), m_count->sizeHint().height(),
                         m_eta->sizeHint().height()});
    }

    // The three texts share one baseline per line; each label gets no more than the row's width,
    // so that none ever reaches over another.
    void place()
    {
        const int line = lineHeight();
        const int w = width();
        const bool wrapped = wraps(w);
        const int etaWidth = std::min(m_eta->sizeHint().width(), w);
        // On one line the title has what the count and the estimate leave; on two, the line.
        const int titleRoom = wrapped ? w - gap - countWidth()
                                      : w - 2 * gap - countWidth() - etaWidth;
        const int titleWidth = std::clamp(std::min(fullTitleWidth(), titleRoom), 0, w);
        const QString shown = titleWidth >= fullTitleWidth()
                                      ? m_fullTitle
                                      : QFontMetrics(m_title->font())
                                                .elidedText(m_fullTitle, Qt::ElideRight,
                                                            titleWidth - labelSlack);
        if (m_title->text() != shown)
            m_title->setText(shown);
        m_title->setGeometry(0, 0, titleWidth, line);
        const int countX = std::min(titleWidth + gap, w);
        m_count->setGeometry(countX, 0, std::min(countWidth(), w - countX), line);
        const int etaY = wrapped ? line + lineGap : 0;
        m_eta->setGeometry(w - etaWidth, etaY, etaWidth, line);
    }

    QLabel *m_title;
    QLabel *m_count;
    QLabel *m_eta;
    QString m_fullTitle;
    QString m_widestCount;
    int m_laidHeight = -1;
    QSize m_laidLeast;
};

// Below this many pixels a new value is drawn where it is: it reads as the bar moving on, and
// a job counting many steps a second would otherwise glide all the time.
constexpr double glideLeastPixels = 8;

namespace {

QLabel *label(QWidget *parent, const QString &name, Theme::TextStyle style, Theme::Color color)
{
    auto *result = new QLabel(parent);
    result->setObjectName(name);
    result->setTextFormat(Qt::PlainText);
    Theme::style(result, style, color);
    return result;
}

} // namespace

RunProgressBar::RunProgressBar(QWidget *parent)
    : RunProgressBar([] { return QDateTime::currentDateTimeUtc(); }, parent)
{}

RunProgressBar::RunProgressBar(Clock clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(std::move(clock))
    , m_timing(std::make_shared<JobTiming>())
    , m_timer(new QTimer(this))
    , m_fill(new QVariantAnimation(this))
    , m_title(label(this, u"progress.title"_s, Theme::TextStyle::caption, Theme::Color::primary))
    , m_count(label(this, u"progress.count"_s, Theme::TextStyle::caption, Theme::Color::secondary))
    , m_eta(label(this, u"progress.eta"_s, Theme::TextStyle::caption, Theme::Color::secondary))
    , m_percent(label(this, u"progress.percent"_s, Theme::TextStyle::caption2,
                      Theme::Color::tertiary))
    , m_rate(label(this, u"progress.rate"_s, Theme::TextStyle::caption2, Theme::Color::tertiary))
    , m_track(new ProgressTrack(this))
{
    QFont semibold = m_title->font();
    semibold.setWeight(QFont::DemiBold);
    m_title->setFont(semibold);
    // Its height follows its width (the title row may take two lines); a Fixed vertical policy
    // would cap it at the one-line size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_eta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The figures change with the job's steps, mostly at the same width.
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(new HintGuard(m_percent, this));
    bottomRow->addStretch(1);
    bottomRow->addWidget(new HintGuard(m_rate, this));
    // The panel lives in a content widget, so that hiding it leaves the bar in its layout with
    // no height, never explicitly hidden.
    m_content = new QWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    m_titleRow = new ProgressTitleRow(m_title, m_count, m_eta, m_content);
    column->addWidget(m_titleRow);
    // A count without a total hides the bar but keeps its room: the panel keeps its height when
    // the total comes, and what lies below it (the sidebar's rows) stays where it was.
    QSizePolicy trackPolicy = m_track->sizePolicy();
    trackPolicy.setRetainSizeWhenHidden(true);
    m_track->setSizePolicy(trackPolicy);
    column->addWidget(m_track);
    column->addLayout(bottomRow);

    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &RunProgressBar::refresh);
    m_fill->setObjectName(u"progress.fill"_s);
    m_fill->setDuration(200);
    m_fill->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fill, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_track->setFill(value.toDouble(), m_view.complete); });
    m_screen = std::make_unique<OnScreenWatch>(this);
    connect(m_screen.get(), &OnScreenWatch::onScreenChanged, this, &RunProgressBar::followScreen);
    refresh();
}

RunProgressBar::~RunProgressBar() = default;

void RunProgressBar::setJob(const Job &job)
{
    m_job = job;
    m_timing->update({job.startedAt, job.isRunning, job.isPaused, job.current}, m_clock());
    // Out of sight it is read again when it can be seen.
    if (isFollowing())
        refresh();
}

void RunProgressBar::setAnimated(bool animated)
{
    m_animated = animated;
    if (!animated && m_fill->state() == QAbstractAnimation::Running) {
        m_fill->stop();
        m_track->setFill(m_view.fraction, m_view.complete);
    }
}

bool RunProgressBar::isFollowing() const
{
    return m_screen->isOnScreen();
}

void RunProgressBar::followScreen(bool onScreen)
{
    if (!onScreen) {
        m_timer->stop();
        if (m_fill->state() == QAbstractAnimation::Running) {
            m_fill->stop();
            m_track->setFill(m_view.fraction, m_view.complete);
        }
        return;
    }
    m_timer->start();
    // Back on screen it shows the job as it stands, without gliding over what it missed.
    const bool animated = std::exchange(m_animated, false);
    refresh();
    m_animated = animated;
}

void RunProgressBar::setTiming(std::shared_ptr<JobTiming> timing)
{
    m_timing = std::move(timing);
    refresh();
}

void RunProgressBar::refresh()
{
    RunProgress::Inputs inputs;
    inputs.total = m_job.total;
    inputs.current = m_job.current;
    inputs.label = m_job.label;
    inputs.isRunning = m_job.isRunning;
    inputs.isPaused = m_job.isPaused;
    inputs.ending = m_job.ending;
    const QDateTime now = m_clock();
    inputs.workedSeconds = m_timing->workedSeconds(now);
    m_timing->observe(now);
    const RunProgress::PaceMark &pace = m_timing->pace();
    inputs.mark = pace.mark();
    inputs.launchCount = pace.launchCount();
    inputs.latest = pace.latest();
    inputs.steps = pace.steps();
    inputs.rateUnit = m_rateUnit;
    m_view = RunProgress::view(inputs);
    m_titleRow->setTitle(m_view.title);
    if (m_track->accessibleName() != m_view.title)
        m_track->setAccessibleName(m_view.title);
    m_titleRow->setWidestCount(m_view.widestCount);
    m_count->setText(m_view.count);
    m_eta->setText(m_view.eta);
    m_percent->setText(m_view.percent);
    m_rate->setText(m_view.rate);
    // A count without a total has nothing for a bar to show.
    if (m_track->isHidden() == m_view.hasTotal)
        m_track->setVisible(m_view.hasTotal);
    m_titleRow->follow();
    showFill();
    if (m_view.visible != !m_content->isHidden()) {
        m_content->setVisible(m_view.visible);
        update();
    }
}

void RunProgressBar::showFill()
{
    const double to = m_view.fraction;
    if (m_fill->state() == QAbstractAnimation::Running) {
        // One glide at a time: a value that comes meanwhile becomes its end.
        if (m_fill->endValue().toDouble() != to)
            m_fill->setEndValue(to);
        return;
    }
    const double from = m_track->fraction();
    if (m_animated && isFollowing() && std::abs(to - from) * m_track->width() >= glideLeastPixels) {
        m_fill->setStartValue(from);
        m_fill->setEndValue(to);
        m_fill->start();
    } else {
        m_track->setFill(to, m_view.complete);
    }
}

void RunProgressBar::setRateUnit(const QString &unit)
{
    m_rateUnit = unit;
    refresh();
}

bool RunProgressBar::isTitleWrapped() const
{
    return m_titleRow->isWrapped();
}

bool RunProgressBar::isTicking() const
{
    return m_timer->isActive();
}

void RunProgressBar::paintEvent(QPaintEvent *)
{
    if (!m_view.visible)
        return;
    QPainter painter(this);
    GlassStyle::fill(painter, QRectF(rect()), 10, QColor(255, 255, 255, 22));
}

} // namespace tessarine
