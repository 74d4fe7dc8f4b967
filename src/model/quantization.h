#pragma once

#include "model/valueset.h"

namespace tessarine {

// The quantization in which the base model is loaded. The raw values only identify the
// cases; run_spec.json tells the choice by four load-in flags.
enum class Quantization { none, fourBit, sixBit, eightBit, mxfp4 };

template<>
struct ValueSet<Quantization>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "Quantization";
    static std::span<const ValueSetEntry<Quantization>> entries()
    {
        static constexpr ValueSetEntry<Quantization> table[] = {
                {Quantization::none, u"none", QT_TRANSLATE_NOOP("Quantization", "None")},
                {Quantization::fourBit, u"fourBit", QT_TRANSLATE_NOOP("Quantization", "4-bit")},
                {Quantization::sixBit, u"sixBit", QT_TRANSLATE_NOOP("Quantization", "6-bit")},
                {Quantization::eightBit, u"eightBit", QT_TRANSLATE_NOOP("Quantization", "8-bit")},
                {Quantization::mxfp4, u"mxfp4", "MXFP4"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
