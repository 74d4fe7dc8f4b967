#pragma once

#include <utility>

namespace tessarine {

// Stores the value and emits `changed` of `owner` only when it differs from the stored one: the
// change rule of every part of the store. Returns whether it changed.
template<typename Owner, typename T, typename U>
bool setAndNotify(Owner *owner, T &field, U &&value, void (Owner::*changed)())
{
    if (field == value)
        return false;
    field = std::forward<U>(value);
    (owner->*changed)();
    return true;
}

} // namespace tessarine
