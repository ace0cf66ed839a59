// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_arena.h"

#include "core/outline/outline_list_box_item.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <sys/sysinfo.h>

namespace orlith {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
constexpr std::size_t kLargestChunk = std::size_t{64} * 1024 * 1024;

// Whether a chunk of `size` bytes, beside the `taken` bytes of the chunks before it, is worth
// advising for huge pages. They save most of the page faults of a fresh chunk (check of a
// million items: 0.35-0.43 s instead of 0.60-0.86 s without the advice), but only while the
// kernel has whole free huge pages to hand out: once the arena reaches into the memory the page
// cache or other programs hold, each huge page waits for reclaim and compaction of its own,
// which made ten million items read slower with the advice than without it. So the advice
// stops where the arena would take more than half of the memory free as the chunk is made.
bool WorthHugePages(std::size_t taken, std::size_t size)
{
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return false;
    const auto freeBytes = static_cast<unsigned long long>(info.freeram) * info.mem_unit;
    return taken + size <= freeBytes / 2;
}

} // namespace

ItemArena* ItemArena::Create()
{
    return new ItemArena;
}

ItemArena::~ItemArena()
{
    for (const Chunk& chunk : m_chunks) {
        if (chunk.huge)
            ::operator delete (chunk.data, std::align_val_t{kHugePage});
        else
            ::operator delete(chunk.data);
    }
    for (char* slab : m_slabs)
        ::operator delete (slab, std::align_val_t{kSlabAlignment});
}

ItemArena* ItemArena::OfItem(const COutlineListBoxItem* item)
{
    const auto offset = reinterpret_cast<std::uintptr_t>(item) & (kSlabAlignment - 1);
    const char* slab = reinterpret_cast<const char*>(item) - offset;
    return reinterpret_cast<const SlabHead*>(slab)->pArena;
}

void ItemArena::AddSlab()
{
    // Slabs grow as the file does up to one huge page; every one is aligned to that size, so
    // masking an item's address gives the slab's start whatever the slab's size.
    const std::size_t size = m_nNextSlabSize;
    m_slabs.reserve(m_slabs.size() + 1); // so that the push below cannot fail
    auto* slab = static_cast<char*>(::operator new (size, std::align_val_t{kSlabAlignment}));
    if (size == kSlabAlignment && WorthHugePages(m_nChunkBytes, size))
        ::madvise(slab, size, MADV_HUGEPAGE);
    m_slabs.push_back(slab);
    m_nChunkBytes += size;
    m_nNextSlabSize = std::min(m_nNextSlabSize * 2, kSlabAlignment);
    ::new (slab) SlabHead{this};
    m_pNextItem = slab + sizeof(SlabHead);
    m_pItemsEnd = slab + size;
}

std::unique_ptr<COutlineListBoxItem> ItemArena::NewItem()
{
    static_assert(sizeof(SlabHead) % alignof(COutlineListBoxItem) == 0 &&
                  sizeof(COutlineListBoxItem) % alignof(COutlineListBoxItem) == 0);
    if (!m_pNextItem || static_cast<std::size_t>(m_pItemsEnd - m_pNextItem) < sizeof(COutlineListBoxItem))
        AddSlab();
    void* place = m_pNextItem;
    m_pNextItem += sizeof(COutlineListBoxItem);
    m_nBytesUsed += sizeof(COutlineListBoxItem);
    auto* item = new (place) COutlineListBoxItem();
    item->m_nFlags |= COutlineListBoxItem::kInArena;
    ++m_nLiveItems;
    return std::unique_ptr<COutlineListBoxItem>(item);
}

char* ItemArena::AllocateBytes(std::size_t size)
{
    return static_cast<char*>(Allocate(size, 1));
}

void ItemArena::TrimLast(const char* end)
{
    // `end` must lie in the latest allocation: with 100 bytes taken and 30 used, 70 go back, but
    // anything allocated in between would go back too.
    const auto unused = static_cast<std::size_t>(m_pNext - end);
    m_nBytesUsed -= unused;
    m_pNext = const_cast<char*>(end);
}

std::string_view ItemArena::CopyBytes(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    char* copy = AllocateBytes(bytes.size() + 1);
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = '\0';
    return {copy, bytes.size()};
}

void ItemArena::Close()
{
    m_bOpen = false;
    FreeIfUnused();
}

void* ItemArena::Allocate(std::size_t size, std::size_t alignment)
{
    auto aligned = [alignment](char* p) {
        const auto misalignment = reinterpret_cast<std::uintptr_t>(p) & (alignment - 1);
        return misalignment == 0 ? p : p + (alignment - misalignment);
    };
    char* start = m_pNext ? aligned(m_pNext) : nullptr;
    if (!start || size > static_cast<std::size_t>(m_pEnd - start)) {
        // The rest of the old chunk stays unused. The added alignment leaves room for moving the
        // start up, by at most alignment - 1 bytes.
        AddChunk(size + alignment);
        start = aligned(m_pNext);
    }
    m_nBytesUsed += static_cast<std::size_t>(start + size - m_pNext);
    m_pNext = start + size;
    return start;
}

void ItemArena::AddChunk(std::size_t atLeast)
{
    // Chunks grow as the file does, so a small outline takes little and a large one few chunks.
    std::size_t size = std::max(m_nNextChunkSize, atLeast);
    m_nNextChunkSize = std::min(m_nNextChunkSize * 2, kLargestChunk);
    m_chunks.reserve(m_chunks.size() + 1); // so that the push below cannot fail
    Chunk chunk{nullptr, size, false};
    if (size >= kHugePage) {
        // Whole huge pages, aligned to them (the allocator maps so large a block of its own).
        chunk.size = (size + kHugePage - 1) / kHugePage * kHugePage;
        chunk.data = static_cast<char*>(::operator new (chunk.size, std::align_val_t{kHugePage}));
        chunk.huge = true;
        if (WorthHugePages(m_nChunkBytes, chunk.size))
            ::madvise(chunk.data, chunk.size, MADV_HUGEPAGE); // only advice: without it the pages are small
    } else {
        chunk.data = static_cast<char*>(::operator new(size));
    }
    m_chunks.push_back(chunk);
    m_nChunkBytes += chunk.size;
    m_pNext = chunk.data;
    m_pEnd = chunk.data + chunk.size;
}

void ItemArena::ItemGone()
{
    // The item's own bytes may go with the arena here, so neither may be touched after this call.
    --m_nLiveItems;
    FreeIfUnused();
}

void ItemArena::FreeIfUnused()
{
    if (!m_bOpen && m_nLiveItems == 0)
        delete this;
}

} // namespace orlith
