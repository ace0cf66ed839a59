// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace orlith {

class COutlineListBoxItem;

/// The memory of the items a file read makes, and of their titles and texts: large chunks
/// (from 2 MiB on aligned to and advised for transparent huge pages), handed out
/// by bumping a pointer, and released in one go. An opened million-item outline so costs a few
/// hundred allocations instead of three per item, and closing it frees chunks, not items.
///
/// Lifetime: the reader that creates an arena holds it open while it fills it; every item made
/// in it counts as one holder. The arena frees itself when it is closed and its last item is
/// destroyed (COutlineListBoxItem's destroying operator delete), so an item cut or copied to the
/// clipboard, or kept in an undo history, outlives the document's outline intact.
///
/// The items themselves lie apart from the strings, in slabs aligned to kSlabAlignment whose
/// first bytes name the arena, so an item finds its arena from its own address (OfItem) and needs
/// no pointer to it.
///
/// Only the reader allocates: edits give items heap copies of their strings (ItemString), so
/// the arena never grows after the file is read, and the memory of items deleted meanwhile comes
/// back when the last of them goes.
class ItemArena {
public:
    /// A new, open arena. Throws std::bad_alloc when there is no memory for it.
    static ItemArena* Create();

    ItemArena(const ItemArena&) = delete;
    ItemArena& operator=(const ItemArena&) = delete;

    /// A new empty item in the arena. Throws std::bad_alloc when memory runs out.
    std::unique_ptr<COutlineListBoxItem> NewItem();
    /// Room for `size` bytes of a string; TrimLast gives back what the string did not need.
    char* AllocateBytes(std::size_t size);
    /// Gives back the end of the last allocation, from `end` on.
    void TrimLast(const char* end);
    /// Copies `bytes` into the arena, followed by a zero byte, and returns the copy (without it).
    std::string_view CopyBytes(std::string_view bytes);

    /// The reader is done: from now on the arena goes with its last item (at once when it has
    /// none).
    void Close();

    /// Bytes handed out so far (items and strings), for tests and measurements.
    std::size_t BytesUsed() const { return m_nBytesUsed; }
    /// Items made in the arena that are still alive.
    std::size_t LiveItems() const { return m_nLiveItems; }

    /// The arena of an item NewItem made.
    static ItemArena* OfItem(const COutlineListBoxItem* item);

private:
    friend class COutlineListBoxItem;

    struct Chunk {
        char* data;
        std::size_t size;
        bool huge; // aligned to huge pages
    };

    ItemArena() = default;
    ~ItemArena();
    /// What starts every slab of items.
    struct SlabHead {
        ItemArena* pArena;
    };
    static constexpr std::size_t kSlabAlignment = std::size_t{2} * 1024 * 1024;

    void* Allocate(std::size_t size, std::size_t alignment);
    void AddChunk(std::size_t atLeast);
    void AddSlab();
    /// Called as an item of the arena is destroyed.
    void ItemGone();
    void FreeIfUnused();

    std::vector<Chunk> m_chunks;
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::vector<char*> m_slabs; // each kSlabAlignment aligned, the last one m_nNextSlabSize / 2 long
    char* m_pNextItem = nullptr;
    char* m_pItemsEnd = nullptr;
    std::size_t m_nNextSlabSize = std::size_t{64} * 1024;
    std::size_t m_nBytesUsed = 0;
    std::size_t m_nLiveItems = 0;
    std::size_t m_nNextChunkSize = std::size_t{64} * 1024;
    std::size_t m_nChunkBytes = 0; // all chunks together
    bool m_bOpen = true;
};

} // namespace orlith
