// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

namespace orlith {

class COutlineListBoxItem;

/// An owning array of items: the rows of a list, an item's hidden items, any run of them moved
/// between the two. What std::vector of owned items does, in the size of one pointer: the size and
/// the room live in front of the elements, in the same block, and an array without room holds no
/// block at all. Every item holds one for its hidden items, and most hold none, so the outline
/// saves two pointers an item.
///
/// As std::vector's: growing doubles the room and gives the strong guarantee (a push that finds no
/// memory throws std::bad_alloc with the array as it was); a move hands the block over and needs no
/// memory; clear keeps the room, so refilling up to the capacity cannot fail.
class ItemArray {
public:
    using value_type = std::unique_ptr<COutlineListBoxItem>;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ItemArray() noexcept = default;
    ItemArray(ItemArray&& other) noexcept : m_pBlock(std::exchange(other.m_pBlock, nullptr)) {}
    ItemArray& operator=(ItemArray&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_pBlock = std::exchange(other.m_pBlock, nullptr);
        }
        return *this;
    }
    /// Moves the items of [first, last) in, in order.
    template <typename Iterator>
    ItemArray(Iterator first, Iterator last)
    {
        reserve(static_cast<size_type>(std::distance(first, last)));
        for (; first != last; ++first)
            push_back(value_type(*first));
    }
    ItemArray(const ItemArray&) = delete;
    ItemArray& operator=(const ItemArray&) = delete;
    ~ItemArray() { Release(); }

    size_type size() const noexcept { return m_pBlock ? m_pBlock->nSize : 0; }
    size_type capacity() const noexcept { return m_pBlock ? m_pBlock->nCapacity : 0; }
    bool empty() const noexcept { return size() == 0; }

    value_type* data() noexcept { return m_pBlock ? Elements(m_pBlock) : nullptr; }
    const value_type* data() const noexcept { return m_pBlock ? Elements(m_pBlock) : nullptr; }
    iterator begin() noexcept { return data(); }
    iterator end() noexcept { return data() + size(); }
    const_iterator begin() const noexcept { return data(); }
    const_iterator end() const noexcept { return data() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    value_type& operator[](size_type i) noexcept { return data()[i]; }
    const value_type& operator[](size_type i) const noexcept { return data()[i]; }
    value_type& front() noexcept { return data()[0]; }
    const value_type& front() const noexcept { return data()[0]; }
    value_type& back() noexcept { return data()[size() - 1]; }
    const value_type& back() const noexcept { return data()[size() - 1]; }

    /// Makes room for `count` items. Throws std::bad_alloc, changing nothing, when there is none.
    void reserve(size_type count)
    {
        if (count > capacity())
            Regrow(count);
    }
    /// As std::vector's: when there is no room and no memory for more, `item` is left as it was.
    void push_back(value_type&& item) { emplace_back(std::move(item)); }
    template <typename... Args>
    value_type& emplace_back(Args&&... args)
    {
        // The room first: the arguments are untouched when there is none.
        if (size() == capacity())
            Regrow(Grown(size() + 1));
        ::new (static_cast<void*>(data() + size())) value_type(std::forward<Args>(args)...);
        ++m_pBlock->nSize;
        return back();
    }
    void pop_back() noexcept
    {
        std::destroy_at(data() + size() - 1);
        --m_pBlock->nSize;
    }
    /// Destroys the items and keeps the room.
    void clear() noexcept
    {
        if (m_pBlock)
            Truncate(0);
    }
    /// Inserts before `position`, as std::vector::insert.
    iterator insert(const_iterator position, value_type&& item)
    {
        const auto at = static_cast<size_type>(position - begin());
        push_back(std::move(item));
        std::rotate(begin() + at, end() - 1, end());
        return begin() + at;
    }
    /// Moves the items of [first, last) in before `position`, in order. All the room is made
    /// first, so running out of memory changes nothing.
    template <typename Iterator>
    iterator insert(const_iterator position, Iterator first, Iterator last)
    {
        const auto at = static_cast<size_type>(position - begin());
        const auto count = static_cast<size_type>(std::distance(first, last));
        if (size() + count > capacity())
            Regrow(std::max(Grown(size() + count), size() + count));
        const size_type oldSize = size();
        for (; first != last; ++first) {
            ::new (static_cast<void*>(data() + size())) value_type(*first);
            ++m_pBlock->nSize;
        }
        std::rotate(begin() + at, begin() + oldSize, end());
        return begin() + at;
    }
    /// Destroys the items of [first, last) and closes the gap.
    iterator erase(const_iterator first, const_iterator last) noexcept
    {
        const auto at = static_cast<size_type>(first - begin());
        const auto count = static_cast<size_type>(last - first);
        if (count == 0)
            return begin() + at;
        std::move(begin() + at + count, end(), begin() + at);
        Truncate(size() - count);
        return begin() + at;
    }
    iterator erase(const_iterator position) noexcept { return erase(position, position + 1); }
    /// Drops the empty slots, keeping the order of the rest.
    void EraseNulls() noexcept { erase(std::remove(begin(), end(), nullptr), end()); }

private:
    struct Block {
        std::uint32_t nSize;
        std::uint32_t nCapacity;
    };
    static_assert(sizeof(Block) % alignof(value_type) == 0);
    static value_type* Elements(Block* block) noexcept { return reinterpret_cast<value_type*>(block + 1); }
    static const value_type* Elements(const Block* block) noexcept
    {
        return reinterpret_cast<const value_type*>(block + 1);
    }
    size_type Grown(size_type needed) const noexcept { return std::max<size_type>(needed, capacity() * 2); }
    void Truncate(size_type count) noexcept
    {
        std::destroy(data() + count, data() + size());
        m_pBlock->nSize = static_cast<std::uint32_t>(count);
    }
    void Regrow(size_type count);
    void Release() noexcept;

    Block* m_pBlock = nullptr;
};

} // namespace orlith
