#pragma once

#include "controls/glasscard.h"
#include "controls/theme.h"
#include "shell/state/livememorycardstate.h"

class QLabel;

namespace tessarine {

class FittedLabel;
class SymbolView;
class WrappedLabel;

// The small glass card at the foot of the sidebar: how much memory is in use right now and,
// expanded by a click, the used and total memory, a usage bar and whether the training
// configuration being edited is likely to fit. It only shows what it is given; its one state of
// its own is whether it is expanded, which survives every new sample.
// objectNames: "memory.symbol", "memory.chip", "memory.live", "memory.used", "memory.chevron",
// "memory.details", "memory.usage", "memory.bar", "memory.summary", "memory.verdict",
// "memory.peak", "memory.suggestion", "memory.suggestionText".
class LiveMemoryCard : public GlassCard
{
    Q_OBJECT

public:
    explicit LiveMemoryCard(QWidget *parent = nullptr);
    LiveMemoryCard(const LiveMemoryMonitor::Snapshot &snapshot,
                   const MemoryEstimator::Report &estimate, QWidget *parent = nullptr);

    void setSnapshot(const LiveMemoryMonitor::Snapshot &snapshot);
    void setEstimate(const MemoryEstimator::Report &estimate);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    void toggle() { setExpanded(!m_expanded); }

    const LiveMemoryCardState::View &view() const { return m_view; }

    static Theme::Color role(LiveMemoryCardState::Tone tone);
    static QColor color(LiveMemoryCardState::Tone tone);
    // The drawn width of the usage bar's fill.
    double barFillWidth() const;

private:
    void refresh();

    LiveMemoryMonitor::Snapshot m_snapshot;
    MemoryEstimator::Report m_estimate;
    bool m_expanded = false;
    LiveMemoryCardState::View m_view;
    SymbolView *m_symbol;
    WrappedLabel *m_chip;
    QLabel *m_live;
    FittedLabel *m_used;
    SymbolView *m_chevron;
    QWidget *m_details;
    WrappedLabel *m_usage;
    class UsageBar *m_bar;
    WrappedLabel *m_summary;
    SymbolView *m_verdict;
    WrappedLabel *m_peak;
    GlassCard *m_suggestion;
    WrappedLabel *m_suggestionText;
};

} // namespace tessarine
