#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringView>

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>

// The closed value sets (training mode, backend, sidebar section, ...) are enum classes whose
// enumerators run 0, 1, 2, ... in declaration order. Each set specialises ValueSet<E> with a
// table of its raw values and titles; the free functions below then answer for every set:
//
//     rawValue(TrainMode::onlineDPO)          // "online_dpo", the value in run_spec.json
//     title(TrainMode::onlineDPO)             // "Online DPO", the display text, translated
//     allCases<TrainMode>()                   // every case in declaration order
//     fromRawValue<TrainMode>(u"online_dpo")  // exact, case-sensitive; std::nullopt otherwise
//
// Set-specific members (family, summary, defaultBaseURL, ...) are free functions beside the enum.
namespace tessarine {

template<typename E>
struct ValueSetEntry
{
    E value;
    QStringView rawValue;
    // Marked with QT_TRANSLATE_NOOP in the set's titleContext where it has words to translate;
    // title() gives it in the interface's language.
    const char *title;
};

// Tables are checked at compile time against the enumerators' order.
template<typename E, std::size_t N>
constexpr bool inDeclarationOrder(const ValueSetEntry<E> (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (std::size_t(table[i].value) != i)
            return false;
    }
    return true;
}

// Specialised per set: `static std::span<const ValueSetEntry<E>> entries();` in declaration
// order, and `static constexpr bool hasTitles` (false for sets that are never shown) with, when
// true, `static constexpr const char *titleContext`, the translation context of the titles.
template<typename E>
struct ValueSet;

template<typename E>
concept ValueSetEnum = std::is_enum_v<E> && requires
{
    {
        ValueSet<E>::entries()
        } -> std::same_as<std::span<const ValueSetEntry<E>>>;
};

namespace detail {

// The tables hold string literals, so the QStrings handed out can share their storage.
inline QString literal(QStringView text)
{
    return QString::fromRawData(text.data(), text.size());
}

template<ValueSetEnum E>
const ValueSetEntry<E> &entry(E value)
{
    return ValueSet<E>::entries()[std::size_t(value)];
}

} // namespace detail

template<ValueSetEnum E>
QString rawValue(E value)
{
    return detail::literal(detail::entry(value).rawValue);
}

template<ValueSetEnum E>
QString title(E value)
{
    static_assert(ValueSet<E>::hasTitles, "this value set has no display titles");
    return QCoreApplication::translate(ValueSet<E>::titleContext, detail::entry(value).title);
}

template<ValueSetEnum E>
QList<E> allCases()
{
    QList<E> cases;
    for (const auto &entry : ValueSet<E>::entries())
        cases.append(entry.value);
    return cases;
}

template<ValueSetEnum E>
std::optional<E> fromRawValue(QStringView raw)
{
    for (const auto &entry : ValueSet<E>::entries()) {
        if (entry.rawValue == raw)
            return entry.value;
    }
    return std::nullopt;
}

} // namespace tessarine
