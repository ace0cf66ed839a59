// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_string.h"

#include <cstring>
#include <new>
#include <ostream>
#include <utility>

namespace orlith {

// Gives an ItemString its bytes and takes them away again, as a view, a heap block or a heap
// std::string. Set stores pointer, size and kind together, and View, c_str and Release go by that
// kind to read the pointer. Assign frees nothing, so it runs only on a string that owns no bytes;
// assignment therefore fills a temporary and then takes over its block.
ItemString& ItemString::operator=(const ItemString& other)
{
    if (this != &other)
        *this = other.View();
    return *this;
}

ItemString& ItemString::operator=(std::string_view text)
{
    // The text may lie in this string itself: the copy is made before the old bytes go.
    ItemString copy;
    copy.Assign(text);
    Release();
    Set(copy.Data(), copy.Size(), copy.GetKind());
    // The block now belongs to this string; emptying the temporary keeps its destructor from
    // freeing it.
    copy.Set(nullptr, 0, Kind::View);
    return *this;
}

void ItemString::ViewArenaBytes(std::string_view bytes)
{
    Release();
    if (bytes.size() > kMaxShortSize) {
        Assign(bytes);
        return;
    }
    Set(bytes.empty() ? nullptr : bytes.data(), static_cast<std::uint32_t>(bytes.size()), Kind::View);
}

void ItemString::ViewArenaAsciiBytes(std::string_view bytes)
{
    ViewArenaBytes(bytes);
    // A text too long for a view has become Long, and its pointer leads to a std::string, so that
    // kind must stay.
    if (GetKind() == Kind::View)
        Set(Data(), Size(), Kind::AsciiView);
}

std::string_view ItemString::View() const
{
    if (GetKind() == Kind::Long)
        return *reinterpret_cast<const std::string*>(Data());
    return {Data(), Size()};
}

const char* ItemString::c_str() const
{
    if (GetKind() == Kind::Long)
        return reinterpret_cast<const std::string*>(Data())->c_str();
    const char* data = Data();
    return data ? data : "";
}

void ItemString::Assign(std::string_view text)
{
    if (text.empty())
        return;
    if (text.size() > kMaxShortSize) {
        // The size field stays 0 because View takes the length from the std::string.
        Set(reinterpret_cast<const char*>(new std::string(text)), 0, Kind::Long);
        return;
    }
    char* bytes = static_cast<char*>(::operator new(text.size() + 1));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    Set(bytes, static_cast<std::uint32_t>(text.size()), Kind::Short);
}

void ItemString::Release() noexcept
{
    if (GetKind() == Kind::Short)
        ::operator delete(const_cast<char*>(Data()));
    else if (GetKind() == Kind::Long)
        delete reinterpret_cast<const std::string*>(Data());
    Set(nullptr, 0, Kind::View);
}

std::ostream& operator<<(std::ostream& out, const ItemString& text)
{
    return out << text.View();
}

} // namespace orlith
