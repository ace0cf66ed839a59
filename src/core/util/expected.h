// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cassert>
#include <utility>
#include <variant>

namespace orlith {

/// A value or the error that prevented it. The core reports failures this way, never by throwing.
template <typename T, typename E>
class Expected {
public:
    // Not explicit, so a function that returns Expected can simply return a T, which is moved in
    // as the value.
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static Expected Failure(E error) { return Expected(std::in_place_index<1>, std::move(error)); }

    bool HasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    T& Value()
    {
        // Callers check HasValue first. With NDEBUG the assert is gone and std::get throws
        // std::bad_variant_access on an error state.
        assert(HasValue());
        return std::get<0>(m_state);
    }
    const T& Value() const
    {
        assert(HasValue());
        return std::get<0>(m_state);
    }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    const E& Error() const
    {
        assert(!HasValue());
        return std::get<1>(m_state);
    }

private:
    template <typename... Args>
    explicit Expected(std::in_place_index_t<1> tag, Args&&... args) : m_state(tag, std::forward<Args>(args)...)
    {
    }

    // Index 0 holds the value and index 1 the error. Both are reached by index, not by type, so T
    // and E may be the same type.
    std::variant<T, E> m_state;
};

} // namespace orlith
