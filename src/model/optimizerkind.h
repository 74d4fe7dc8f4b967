/*
 * Lists the optimizers a training run can use and gives each a lower-case text and a title through
 * a ValueSet specialisation keyed by the enum.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// The optimizer of a training run.
enum class OptimizerKind {
    sgd,
    rmsprop,
    adagrad,
    adadelta,
    adam,
    adamw,
    adamax,
    lion,
    adafactor,
    muon
};

template<>
struct ValueSet<OptimizerKind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "OptimizerKind";
    static std::span<const ValueSetEntry<OptimizerKind>> entries()
    {
        // Static, because the returned span only points at these rows. The titles are proper names
        // and carry no QT_TRANSLATE_NOOP.
        static constexpr ValueSetEntry<OptimizerKind> table[] = {
                {OptimizerKind::sgd, u"sgd", "SGD"},
                {OptimizerKind::rmsprop, u"rmsprop", "RMSprop"},
                {OptimizerKind::adagrad, u"adagrad", "Adagrad"},
                {OptimizerKind::adadelta, u"adadelta", "AdaDelta"},
                {OptimizerKind::adam, u"adam", "Adam"},
                {OptimizerKind::adamw, u"adamw", "AdamW"},
                {OptimizerKind::adamax, u"adamax", "Adamax"},
                {OptimizerKind::lion, u"lion", "Lion"},
                {OptimizerKind::adafactor, u"adafactor", "Adafactor"},
                {OptimizerKind::muon, u"muon", "Muon"},
        };
        // Checked at compile time: rows stand in the enum's order, so a new optimizer needs its
        // row at the matching place.
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
