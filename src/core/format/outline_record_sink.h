// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/stored_form.h"

#include <cstdint>
#include <string_view>

namespace orlith {

/// A title or text as the file holds it: its characters' bytes, not yet decoded.
struct StoredString {
    std::string_view bytes;   ///< Windows-1252, or UTF-16LE when `wide`
    bool wide = false;        ///< 16-bit characters
    StoredStringForm form;    ///< the length prefix's width where the writer would choose otherwise
    std::uint64_t stored = 0; ///< the bytes of its characters (two per 16-bit character)
};

/// The head of an item record as read, before its elements.
struct StoredRecordHead {
    StoredString title;
    StoredString text;
    std::uint32_t textLength = 0; ///< the text-length field, which need not be the text's length
    std::uint16_t level = 0;
    std::uint32_t elementCount = 0; ///< hidden slots that follow, empty ones included
    bool longCount = false;         ///< the count was stored in 32 bits though it fits 16
    StoredTag tag = StoredTag::Default;
    std::uint32_t classIndex = 0; ///< the class a StoredTag::ClassIndex or BigClassIndex names
};

/// Where the document reader hands each record on as it reads it, depth first in file order: a
/// record's head, then each of its hidden slots (an empty one, or a record of its own with its
/// slots), then its end. The reader checks everything it can before a record is handed on, so a
/// sink that only counts validates a file as fully as one that builds an outline; what a sink has
/// been given of a file that then fails is the sink's to drop.
class IOutlineRecordSink {
public:
    virtual ~IOutlineRecordSink() = default;
    virtual void BeginRecord(const StoredRecordHead& head) = 0;
    /// An empty hidden slot of the open record; `escaped` for the 0x7FFF form of it.
    virtual void EmptySlot(bool escaped) = 0;
    virtual void EndRecord(std::uint16_t state) = 0;
};

/// A sink that takes nothing: reading into it only validates the file.
class ValidatingRecordSink final : public IOutlineRecordSink {
public:
    void BeginRecord(const StoredRecordHead&) override {}
    void EmptySlot(bool) override {}
    void EndRecord(std::uint16_t) override {}
};

} // namespace orlith
