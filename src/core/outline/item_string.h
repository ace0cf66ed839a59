// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace orlith {

/// An item's title or text, in UTF-8: either a view of bytes in the item's ItemArena (what a
/// file read put there) or a heap copy of its own; either way followed by a zero byte, so c_str()
/// works as std::string's. Twelve bytes, four-aligned (the pointer's bytes in a four-aligned array, the
/// kind in the size's top bits), so that an item's title, text and level pack without a gap; and an
/// opened file's strings cost no allocation each. A member of this type belongs on an eight-byte
/// boundary all the same: a leak checker looks for pointers only there.
///
/// Every assignment, and every copy, makes a heap copy, so an edit never grows an arena and a
/// copy never refers to one: only the reader of a file makes views (ArenaView), into the arena
/// of the item that holds the string, which lives as long as any of its items does.
class ItemString {
public:
    ItemString() noexcept = default;
    ItemString(std::string_view text) { Assign(text); }
    ItemString(const std::string& text) { Assign(text); }
    ItemString(const char* text) { Assign(text); }
    // A std::string given up is copied too: the bytes go into a block of their own size.
    ItemString(std::string&& text) { Assign(text); }
    // No moves: a moved view would leave the item whose arena it points into, so an ItemString
    // given up is copied like any other.
    ItemString(const ItemString& other) { Assign(other.View()); }
    ~ItemString() { Release(); }

    ItemString& operator=(const ItemString& other);
    ItemString& operator=(std::string_view text);
    ItemString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ItemString& operator=(std::string&& text) { return *this = std::string_view(text); }
    ItemString& operator=(const char* text) { return *this = std::string_view(text); }

    /// For the file reader only: makes this string a view of `bytes`, which lie in the arena of
    /// the item that holds the string and are followed there by a zero byte.
    void ViewArenaBytes(std::string_view bytes);
    /// ViewArenaBytes of bytes the reader found to be ASCII, so that a writer need not look again.
    void ViewArenaAsciiBytes(std::string_view bytes);
    /// Whether the bytes are known to be ASCII: a view the reader made of ASCII bytes. Any
    /// assignment forgets it.
    bool IsKnownAscii() const { return GetKind() == Kind::AsciiView; }

    std::string_view View() const;
    operator std::string_view() const { return View(); }
    /// A std::string copy, for the interfaces that take one.
    operator std::string() const { return std::string(View()); }
    std::string Str() const { return std::string(View()); }

    std::size_t size() const { return View().size(); }
    bool empty() const { return size() == 0; }
    /// The bytes followed by a zero byte, as std::string's (also when empty).
    const char* data() const { return c_str(); }
    const char* c_str() const;
    std::string_view::const_iterator begin() const { return View().begin(); }
    std::string_view::const_iterator end() const { return View().end(); }
    std::string substr(std::size_t pos, std::size_t count = std::string::npos) const
    {
        return std::string(View().substr(pos, count));
    }
    void clear() { Release(); }
    void assign(std::string_view text) { *this = text; }
    void assign(std::size_t count, char c) { *this = std::string(count, c); }
    /// Whether the bytes are an arena's (a view) rather than a copy of this string's own.
    bool IsArenaView() const { return (GetKind() == Kind::View || GetKind() == Kind::AsciiView) && Size() != 0; }

    friend bool operator==(const ItemString& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const ItemString& a, const ItemString& b) { return a.View() == b.View(); }
    friend bool operator==(const ItemString& a, const std::string& b) { return a.View() == std::string_view(b); }
    friend bool operator==(const ItemString& a, const char* b) { return a.View() == std::string_view(b); }
    friend std::string operator+(std::string a, const ItemString& b) { return std::move(a.append(b.View())); }
    friend std::string operator+(const char* a, const ItemString& b) { return std::string(a).append(b.View()); }
    friend std::string operator+(const ItemString& a, std::string_view b) { return a.Str().append(b); }
    friend std::ostream& operator<<(std::ostream& out, const ItemString& text);

private:
    enum class Kind : std::uint32_t {
        View,      ///< the data points into an arena, or nowhere when empty
        AsciiView, ///< a View whose bytes are all ASCII
        Short,     ///< the data is a heap block of Size() bytes of this string's own
        Long,      ///< the data is a heap std::string: sizes from kMaxShortSize on
    };
    static constexpr unsigned kKindShift = 30;
    static constexpr std::uint32_t kMaxShortSize = (std::uint32_t{1} << kKindShift) - 1;

    void Assign(std::string_view text);
    void Release() noexcept;
    const char* Data() const noexcept
    {
        const char* data = nullptr;
        std::memcpy(&data, m_data, sizeof data);
        return data;
    }
    std::uint32_t Size() const noexcept { return m_nSizeAndKind & kMaxShortSize; }
    Kind GetKind() const noexcept { return static_cast<Kind>(m_nSizeAndKind >> kKindShift); }
    void Set(const char* data, std::uint32_t size, Kind kind) noexcept
    {
        std::memcpy(m_data, &data, sizeof data);
        m_nSizeAndKind = size | (static_cast<std::uint32_t>(kind) << kKindShift);
    }

    alignas(std::uint32_t) unsigned char m_data[sizeof(const char*)] = {};
    std::uint32_t m_nSizeAndKind = 0; // Size() in the low bits, GetKind() in the top two
};

} // namespace orlith
