// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_string.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <utility>

namespace orlith {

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
    m_pData = std::exchange(copy.m_pData, nullptr);
    m_nSize = std::exchange(copy.m_nSize, 0);
    m_kind = std::exchange(copy.m_kind, Kind::View);
    return *this;
}

void ItemString::ViewArenaBytes(std::string_view bytes)
{
    Release();
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        Assign(bytes);
        return;
    }
    m_pData = bytes.empty() ? nullptr : bytes.data();
    m_nSize = static_cast<std::uint32_t>(bytes.size());
}

void ItemString::ViewArenaAsciiBytes(std::string_view bytes)
{
    ViewArenaBytes(bytes);
    if (m_kind == Kind::View)
        m_kind = Kind::AsciiView;
}

std::string_view ItemString::View() const
{
    if (m_kind == Kind::Long)
        return *reinterpret_cast<const std::string*>(m_pData);
    return {m_pData, m_nSize};
}

const char* ItemString::c_str() const
{
    if (m_kind == Kind::Long)
        return reinterpret_cast<const std::string*>(m_pData)->c_str();
    return m_pData ? m_pData : "";
}

void ItemString::Assign(std::string_view text)
{
    if (text.empty())
        return;
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        m_pData = reinterpret_cast<const char*>(new std::string(text));
        m_kind = Kind::Long;
        return;
    }
    char* bytes = static_cast<char*>(::operator new(text.size() + 1));
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    m_pData = bytes;
    m_nSize = static_cast<std::uint32_t>(text.size());
    m_kind = Kind::Short;
}

void ItemString::Release() noexcept
{
    if (m_kind == Kind::Short)
        ::operator delete(const_cast<char*>(m_pData));
    else if (m_kind == Kind::Long)
        delete reinterpret_cast<const std::string*>(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_kind = Kind::View;
}

std::ostream& operator<<(std::ostream& out, const ItemString& text)
{
    return out << text.View();
}

} // namespace orlith
