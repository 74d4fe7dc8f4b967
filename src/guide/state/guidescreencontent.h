#pragma once

#include "model/trainingconfig.h"
#include "model/trainmode.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// What the guide screen shows around its articles, and what its cards select and write.
namespace tessarine {

// The card whose article the guide shows: one of the training algorithms, or a foundation topic.
struct GuideSelection
{
    enum class Kind { mode, adaptation, optimizers, quantization };

    Kind kind = Kind::mode;
    TrainMode mode = TrainMode::sft; // meaningful only for Kind::mode

    static GuideSelection forMode(TrainMode mode) { return {Kind::mode, mode}; }
    static GuideSelection forTopic(Kind topic) { return {topic, TrainMode::sft}; }

    friend bool operator==(const GuideSelection &a, const GuideSelection &b)
    {
        return a.kind == b.kind && (a.kind != Kind::mode || a.mode == b.mode);
    }
};

inline size_t qHash(const GuideSelection &selection, size_t seed = 0)
{
    const int mode = selection.kind == GuideSelection::Kind::mode ? int(selection.mode) : -1;
    return qHashMulti(seed, int(selection.kind), mode);
}

// A capsule under an algorithm card's summary.
struct GuideBadge
{
    QString text;
    QString symbol;

    bool operator==(const GuideBadge &) const = default;
};

// "Reference", "Judge" and "QAT", each present only when the mode has that need or support.
QList<GuideBadge> algorithmCardBadges(TrainMode mode);

struct FoundationCard
{
    QString title;
    QString subtitle;
    QString symbol;
    GuideSelection selection;
};

// Adaptation methods, optimizers, quantization: the row of cards under "Foundations".
QList<FoundationCard> foundationCards();

// Tapping an algorithm card makes it the configuration's algorithm; a dataset that is one of
// the built-in defaults follows to the algorithm's own default, any other is kept.
void applyAlgorithmCard(TrainingConfig &config, TrainMode mode);
// What a click on the card does, said where the card is pointed at: "Opens the DPO article and
// makes DPO the algorithm of the Train screen".
QString algorithmCardHint(TrainMode mode);

namespace GuideText {
// The screen's own texts, in the interface's language.
QString title();
QString subtitle();
inline constexpr QStringView symbol = u"book";
QString introHeading();
QString trainingLoops();
QString foundations();
// The two paragraphs of the introductory card, in inline Markdown: an article's text, which
// goes through translation as the articles do.
QStringList introParagraphs();
} // namespace GuideText

} // namespace tessarine
