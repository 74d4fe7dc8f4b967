#pragma once

#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"
#include "runs/state/runcontent.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QModelIndex;
class QPainter;

namespace tessarine {

// One run folder as a card of the run history's grid: its kind and how its job went, title and
// model, a sparkline of its losses, its last losses and its date, with resume and delete buttons
// in its header. A card
// is painted, not built of widgets, so that a grid of a thousand costs only the cards in view;
// RunCardView places the cards, follows the pointer and calls the card's actions.
struct RunCard
{
    // The card of a row of a RunListModel, from the row's roles (which may start the lookup of
    // its resume candidate).
    static RunCard of(const QModelIndex &index);

    static constexpr int height = 192;
    static constexpr int minimumWidth = 280;
    static constexpr int maximumWidth = 360;

    // What a point of the card does when clicked.
    enum class Part { none, card, resume, trash, check };

    // Where the card's parts lie inside the card's rectangle.
    struct Geometry
    {
        QRect check; // chooses the run for a comparison
        QRect badge;
        QRect outcome; // how the run went, after the badge; empty for a folder without a record
        QRect resume;  // empty without a resume candidate
        QRect trash;
        QRect open;
        QRect title;
        QRect model;  // the model, or the folder name of a run without settings
        QRect folder; // the folder name under the model; empty without settings
        QRect sparkline;
        QRect footer;
        // The footer's captions' line, in the fonts their characters are drawn with.
        int captionHeight = 0;
    };

    PersistedRun run;
    // How running jobs use the run's folder: a folder in use cannot be deleted.
    RunUse use = RunUse::none;
    std::optional<TrainingResumeCandidate> resumeCandidate;
    // False while training runs or starts: a resume would be refused.
    bool canResume = true;
    // Chosen for a comparison: its check is ticked and its outline drawn in the accent.
    bool selected = false;

    bool canDelete() const { return use == RunUse::none; }

    // The colour that tells how a run went, on its card and in its sheet.
    static QColor outcomeColor(RunContent::OutcomeTone tone);

    Geometry geometry(const QRect &rect) const;
    Part partAt(const QRect &rect, const QPoint &point) const;
    // The help text of the part under the pointer.
    QString helpAt(const QRect &rect, const QPoint &point) const;
    // `hovered`: the part under the pointer, for its feedback.
    void paint(QPainter &painter, const QRect &rect, Part hovered) const;
    void paintCheck(QPainter &painter, const QRect &area, bool hovered) const;
};

} // namespace tessarine
