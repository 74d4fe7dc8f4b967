#include "shell/livememorycard.h"

#include "controls/fittedlabel.h"
#include "controls/glassstyle.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine {

// The thin usage bar: a capsule track and the used share over it in the live colour. The text
// above it says the same in words, which is what a screen reader reads.
class UsageBar : public QWidget, public AccessibleSource
{
public:
    explicit UsageBar(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"memory.bar"_s);
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void setUsage(double ratio, const QColor &color)
    {
        m_ratio = ratio;
        m_color = color;
        update();
    }
    double fillWidth() const { return LiveMemoryCardState::fillWidth(m_ratio, width()); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Whitespace; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF track(rect());
        GlassStyle::fill(painter, track, track.height() / 2,
                         Theme::color(Theme::Color::quaternary, 0.4));
        QColor fill = m_color;
        fill.setAlphaF(0.85f);
        GlassStyle::fill(painter, QRectF(0, 0, fillWidth(), track.height()), track.height() / 2,
                         fill);
    }

private:
    double m_ratio = 0;
    QColor m_color;
};

namespace {

WrappedLabel *wrapped(QWidget *parent, const QString &name, Theme::Color role,
                      bool monospacedDigits = false)
{
    auto *label = new WrappedLabel({}, parent);
    label->setObjectName(name);
    Theme::style(label, Theme::TextStyle::caption, role);
    if (monospacedDigits)
        label->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    return label;
}

QHBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

LiveMemoryCard::LiveMemoryCard(QWidget *parent)
    : LiveMemoryCard({}, {}, parent)
{}

LiveMemoryCard::LiveMemoryCard(const LiveMemoryMonitor::Snapshot &snapshot,
                               const MemoryEstimator::Report &estimate, QWidget *parent)
    : GlassCard(12, false, parent)
    , m_snapshot(snapshot)
    , m_estimate(estimate)
    , m_symbol(new SymbolView({}, Theme::pixelSize(Theme::TextStyle::callout) + 2,
                              Theme::color(Theme::Color::green), this))
    , m_chip(new WrappedLabel({}, this))
    , m_live(new QLabel(tr("Live memory"), this))
    , m_used(new FittedLabel({}, 0.7, this))
    , m_chevron(new SymbolView({}, Theme::pixelSize(Theme::TextStyle::caption2),
                               Theme::color(Theme::Color::tertiary), this))
{
    setObjectName(u"memory"_s);
    // Its height follows its width (wrapped texts); a Fixed vertical policy would cap it at the
    // unwrapped size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    m_symbol->setObjectName(u"memory.symbol"_s);
    m_chip->setObjectName(u"memory.chip"_s);
    // One line, a long processor name ending in an ellipsis: two lines of a long name were cut
    // at the card's height all the same. The whole name is its tool tip.
    m_chip->setMaximumLines(1);
    Theme::style(m_chip, Theme::TextStyle::caption);
    QFont semibold = m_chip->font();
    semibold.setWeight(QFont::DemiBold);
    m_chip->setFont(semibold);
    m_live->setObjectName(u"memory.live"_s);
    m_live->setTextFormat(Qt::PlainText);
    m_used->setObjectName(u"memory.used"_s);
    Theme::style(m_used, Theme::TextStyle::caption, Theme::Color::secondary);
    m_used->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    m_used->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_chevron->setObjectName(u"memory.chevron"_s);

    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(1);
    names->addWidget(m_chip);
    names->addWidget(m_live);
    // Spacing 6 rather than 8, and the gap before the figure no wider than that: at the
    // narrowest sidebar the row then holds "Live memory" and the figure without cutting either.
    auto *header = row(6);
    header->addWidget(m_symbol);
    header->addLayout(names, 1);
    header->addWidget(m_used);
    header->addWidget(m_chevron);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addLayout(header);

    connect(this, &GlassCard::clicked, this, &LiveMemoryCard::toggle);
    setFocusPolicy(Qt::TabFocus);
    refresh();
}

void LiveMemoryCard::makeDetails()
{
    m_details = new QWidget(this);
    m_details->setObjectName(u"memory.details"_s);
    m_usage = wrapped(m_details, u"memory.usage"_s, Theme::Color::secondary, true);
    m_bar = new UsageBar(m_details);
    m_summary = wrapped(m_details, u"memory.summary"_s, Theme::Color::secondary);
    m_verdict = new SymbolView({}, Theme::pixelSize(Theme::TextStyle::caption2) + 1,
                               Theme::color(Theme::Color::green), m_details);
    m_verdict->setObjectName(u"memory.verdict"_s);
    m_peak = wrapped(m_details, u"memory.peak"_s, Theme::Color::secondary, true);
    m_suggestion = new GlassCard(8, false, m_details);
    m_suggestion->setObjectName(u"memory.suggestion"_s);
    m_suggestionText = wrapped(m_suggestion, u"memory.suggestionText"_s, Theme::Color::primary);

    auto *divider = new QWidget(m_details);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, Theme::color(Theme::Color::separator));
    divider->setPalette(line);

    auto *usageRow = row(6);
    usageRow->addWidget(new SymbolView(u"memorychip"_s,
                                       Theme::pixelSize(Theme::TextStyle::caption2) + 1,
                                       Theme::color(Theme::Color::secondary), m_details),
                        0, Qt::AlignTop);
    usageRow->addWidget(m_usage, 1);
    auto *estimateTitle = new QLabel(tr("Training estimate"), m_details);
    estimateTitle->setObjectName(u"memory.estimateTitle"_s);
    Theme::style(estimateTitle, Theme::TextStyle::caption2, Theme::Color::secondary);
    QFont titleFont = estimateTitle->font();
    titleFont.setWeight(QFont::DemiBold);
    estimateTitle->setFont(titleFont);
    estimateTitle->setContentsMargins(0, 2, 0, 0);
    auto *peakRow = row(6);
    peakRow->addWidget(m_verdict, 0, Qt::AlignTop);
    peakRow->addWidget(m_peak, 1);
    auto *suggestionRow = new QHBoxLayout(m_suggestion);
    suggestionRow->setContentsMargins(8, 8, 8, 8);
    suggestionRow->setSpacing(6);
    suggestionRow->addWidget(new SymbolView(u"lightbulb"_s,
                                            Theme::pixelSize(Theme::TextStyle::caption2) + 1,
                                            Theme::color(Theme::Color::accent), m_suggestion),
                             0, Qt::AlignTop);
    suggestionRow->addWidget(m_suggestionText, 1);

    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(6);
    details->addWidget(divider);
    details->addLayout(usageRow);
    details->addWidget(m_bar);
    details->addWidget(estimateTitle);
    details->addWidget(m_summary);
    details->addLayout(peakRow);
    details->addWidget(m_suggestion);

    static_cast<QVBoxLayout *>(layout())->addWidget(m_details);
}

Theme::Color LiveMemoryCard::role(LiveMemoryCardState::Tone tone)
{
    switch (tone) {
    case LiveMemoryCardState::Tone::green:
        return Theme::Color::green;
    case LiveMemoryCardState::Tone::orange:
        return Theme::Color::orange;
    case LiveMemoryCardState::Tone::red:
        break;
    }
    return Theme::Color::red;
}

QColor LiveMemoryCard::color(LiveMemoryCardState::Tone tone)
{
    return Theme::color(role(tone));
}

double LiveMemoryCard::barFillWidth() const
{
    return m_bar ? m_bar->fillWidth() : 0;
}

void LiveMemoryCard::setSnapshot(const LiveMemoryMonitor::Snapshot &snapshot)
{
    m_snapshot = snapshot;
    refresh();
}

void LiveMemoryCard::setEstimate(const MemoryEstimator::Report &estimate)
{
    if (estimate == m_estimate)
        return;
    m_estimate = estimate;
    refresh();
}

void LiveMemoryCard::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    refresh();
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    Accessibility::stateChanged(this, changed);
}

QString LiveMemoryCard::accessibleText(QAccessible::Text text) const
{
    switch (text) {
    case QAccessible::Name:
        return spokenName();
    case QAccessible::Value:
        return m_view.usedMemory;
    default:
        return {};
    }
}

QString LiveMemoryCard::spokenName() const
{
    // The figure is part of what the card shows, and so of its name: a screen reader names
    // what has the focus and reads no value of a button.
    return m_view.usedMemory.isEmpty() ? m_live->text()
                                       : m_live->text() + u", "_s + m_view.usedMemory;
}

void LiveMemoryCard::tellName()
{
    // While it has the focus a screen reader would read each new figure out, every second or
    // so; it is told the figure it has not heard as the focus comes back (before the focus
    // itself, see focusInEvent).
    if (hasFocus())
        return;
    const QString name = spokenName();
    if (name == m_toldName)
        return;
    m_toldName = name;
    Accessibility::textChanged(this);
}

void LiveMemoryCard::focusInEvent(QFocusEvent *event)
{
    // Qt tells a screen reader of the focus after this event: the name it then reads is new.
    const QString name = spokenName();
    if (name != m_toldName) {
        m_toldName = name;
        Accessibility::textChanged(this);
    }
    GlassCard::focusInEvent(event);
}

void LiveMemoryCard::addAccessibleState(QAccessible::State &state) const
{
    state.expandable = true;
    state.expanded = m_expanded;
    state.collapsed = !m_expanded;
}

void LiveMemoryCard::refresh()
{
    m_view = LiveMemoryCardState::view(m_snapshot, m_estimate, m_expanded);
    const QColor live = color(m_view.liveTone);
    m_symbol->setSymbol(m_view.liveSymbol);
    m_symbol->setColor(live);
    m_chip->setText(m_view.chipLabel);
    m_chip->setToolTip(m_view.chipLabel);
    // No empty line where a processor name would be.
    m_chip->setVisible(!m_view.chipLabel.isEmpty());
    Theme::style(m_live, Theme::TextStyle::caption2, role(m_view.liveTone));
    m_used->setText(m_view.usedMemory);
    // It keeps the width of the widest figure it can show, so that the header holds still while
    // the figure changes every second.
    m_used->setReservedText(m_view.usedMemoryWidest);
    // The figure may shrink to 0.7 of its size but is never cut; the processor's name gives
    // way instead (it wraps). Only where the sidebar is too narrow for the widest figure does
    // it keep less than that width.
    const int figure = QFontMetrics(m_used->font()).horizontalAdvance(m_view.usedMemory) + 1;
    m_used->setMinimumWidth(int(std::ceil(figure * 0.72)));
    m_chevron->setSymbol(m_view.chevron);
    setToolTip(m_view.toolTip);
    tellName();

    if (m_expanded && !m_details)
        makeDetails();
    if (m_details) {
        m_usage->setText(m_view.usage);
        m_bar->setUsage(m_view.usedRatio, live);
        m_summary->setText(m_view.summary);
        m_verdict->setSymbol(m_view.verdictSymbol);
        // The symbol alone tells whether the estimate fits.
        if (const QString verdict = rawValue(m_estimate.verdict);
            m_verdict->accessibleName() != verdict)
            m_verdict->setAccessibleName(verdict);
        m_verdict->setColor(color(m_view.estimateTone));
        m_peak->setText(m_view.peak);
        m_suggestion->setVisible(m_view.suggestion.has_value());
        m_suggestionText->setText(m_view.suggestion.value_or(QString()));
        m_details->setVisible(m_expanded);
    }
    updateGeometry();
}

} // namespace tessarine
