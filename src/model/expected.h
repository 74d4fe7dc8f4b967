#pragma once

#include <utility>
#include <variant>

namespace tessarine {

// The outcome of a fallible core operation: a value or a typed error. Errors carry their own
// fixed English message; nothing here throws across the event loop.
template<typename T, typename E>
class Expected
{
public:
    Expected(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {}
    Expected(E error)
        : m_state(std::in_place_index<1>, std::move(error))
    {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const E &error() const { return std::get<1>(m_state); }

    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    bool operator==(const Expected &) const = default;

private:
    std::variant<T, E> m_state;
};

// Void operations: success or a typed error.
template<typename E>
class Expected<void, E>
{
public:
    Expected() = default;
    Expected(E error)
        : m_error(std::move(error))
        , m_failed(true)
    {}

    bool hasValue() const { return !m_failed; }
    explicit operator bool() const { return hasValue(); }
    const E &error() const { return m_error; }

    bool operator==(const Expected &) const = default;

private:
    E m_error{};
    bool m_failed = false;
};

} // namespace tessarine
