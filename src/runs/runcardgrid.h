#pragma once

#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"
#include "runs/runcard.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QMenu;
#include <optional>

namespace tessarine {

// The grid of run cards: as many columns as fit, each 280 to 360 wide, 14 apart, one card per
// run in the list's order. It is as tall as its rows and paints only the cards in view, so it
// scales to thousands of runs inside the screen's scroll area. A card's resume candidate is
// looked up (off the main thread) the first time the card is painted.
//
// A click on a card opens it, on its play or trash button resumes or deletes it; a right click
// opens the card's menu. objectName "runs.grid".
class RunCardGrid : public QWidget
{
    Q_OBJECT

public:
    using Use = std::function<RunUse(const PersistedRun &)>;
    using CanResume = std::function<bool()>;
    using CandidateLookup
            = std::function<QFuture<std::optional<TrainingResumeCandidate>>(const PersistedRun &)>;

    RunCardGrid(Use use, CanResume canResume, CandidateLookup lookup, QWidget *parent = nullptr);

    // A new list forgets the candidates looked up for the old one.
    void setRuns(const QList<PersistedRun> &runs);
    const QList<PersistedRun> &runs() const { return m_runs; }
    // The delete or resume permissions may have changed.
    void refreshPermissions() { update(); }

    qsizetype columnCount() const;
    QRect cardRect(qsizetype index) const;
    // The card at `point`, or -1.
    qsizetype cardAt(const QPoint &point) const;
    // The card as it is painted now: its run, permissions and (once found) candidate.
    RunCard card(qsizetype index) const;
    // Whether the candidate of the card has been looked up.
    bool knowsCandidate(qsizetype index) const;
    // The menu of card `index`: "Open Details", "Resume Training" and "Delete Run", the last two
    // enabled as the card's buttons are. The caller owns it.
    QMenu *makeMenu(qsizetype index);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void openRequested(const tessarine::PersistedRun &run);
    void resumeRequested(const tessarine::PersistedRun &run);
    void deleteRequested(const tessarine::PersistedRun &run);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Columns
    {
        int count = 1;
        int width = RunCard::minimumWidth;
    };
    static Columns columnsFor(int width);
    void lookUpCandidate(qsizetype index);
    void setHover(qsizetype index, RunCard::Part part);

    Use m_use;
    CanResume m_canResume;
    CandidateLookup m_lookup;
    QList<PersistedRun> m_runs;
    // Found candidates by run id; a run being looked up is in m_pending.
    QHash<QString, std::optional<TrainingResumeCandidate>> m_candidates;
    QSet<QString> m_pending;
    quint64 m_generation = 0;
    qsizetype m_hovered = -1;
    RunCard::Part m_hoveredPart = RunCard::Part::none;
    qsizetype m_pressed = -1;
    RunCard::Part m_pressedPart = RunCard::Part::none;
};

} // namespace tessarine
