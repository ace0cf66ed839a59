// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_array.h"

#include "core/outline/outline_list_box_item.h"

#include <limits>

namespace orlith {

void ItemArray::Regrow(size_type count)
{
    // The block stores size and room in 32 bits, so the casts below would cut a larger count
    // short.
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    // Allocated before the old block is touched, so a throw here leaves the array as it was.
    auto* block = static_cast<Block*>(::operator new(sizeof(Block) + count * sizeof(value_type)));
    block->nSize = static_cast<std::uint32_t>(size());
    block->nCapacity = static_cast<std::uint32_t>(count);
    if (m_pBlock) {
        std::uninitialized_move(begin(), end(), Elements(block));
        std::destroy(begin(), end()); // all empty now
        ::operator delete(m_pBlock);
    }
    m_pBlock = block;
}

void ItemArray::Release() noexcept
{
    if (!m_pBlock)
        return;
    std::destroy(begin(), end());
    ::operator delete(m_pBlock);
    // Without a block, size() and capacity() read 0 again.
    m_pBlock = nullptr;
}

} // namespace orlith
