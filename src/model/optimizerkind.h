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
    static std::span<const ValueSetEntry<OptimizerKind>> entries()
    {
        static constexpr ValueSetEntry<OptimizerKind> table[] = {
                {OptimizerKind::sgd, u"sgd", u"SGD"},
                {OptimizerKind::rmsprop, u"rmsprop", u"RMSprop"},
                {OptimizerKind::adagrad, u"adagrad", u"Adagrad"},
                {OptimizerKind::adadelta, u"adadelta", u"AdaDelta"},
                {OptimizerKind::adam, u"adam", u"Adam"},
                {OptimizerKind::adamw, u"adamw", u"AdamW"},
                {OptimizerKind::adamax, u"adamax", u"Adamax"},
                {OptimizerKind::lion, u"lion", u"Lion"},
                {OptimizerKind::adafactor, u"adafactor", u"Adafactor"},
                {OptimizerKind::muon, u"muon", u"Muon"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
