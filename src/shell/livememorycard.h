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
// "memory.peak", "memory.suggestion", "memory.suggestionText" (the details' from the first time
// the card is expanded). A screen reader reads it as a button named "Live memory" and the
// figure in use (also its value), expanded or collapsed, with what it shows inside it.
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
    // The drawn width of the usage bar's fill; none before the card was first expanded.
    double barFillWidth() const;

    QString accessibleText(QAccessible::Text text) const override;
    void addAccessibleState(QAccessible::State &state) const override;
    bool hidesAccessibleChildren() const override { return false; }

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void refresh();
    QString spokenName() const;
    void tellName();
    // The details are made the first time the card expands: collapsed, as it starts, it shows
    // none of them.
    void makeDetails();

    LiveMemoryMonitor::Snapshot m_snapshot;
    MemoryEstimator::Report m_estimate;
    bool m_expanded = false;
    LiveMemoryCardState::View m_view;
    SymbolView *m_symbol;
    WrappedLabel *m_chip;
    QLabel *m_live;
    FittedLabel *m_used;
    SymbolView *m_chevron;
    QWidget *m_details = nullptr;
    WrappedLabel *m_usage = nullptr;
    class UsageBar *m_bar = nullptr;
    WrappedLabel *m_summary = nullptr;
    SymbolView *m_verdict = nullptr;
    WrappedLabel *m_peak = nullptr;
    GlassCard *m_suggestion = nullptr;
    WrappedLabel *m_suggestionText = nullptr;
    // The name a screen reader was last told of.
    QString m_toldName;
};

} // namespace tessarine
