// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/outline_file.h"

#include "core/format/archive_reader.h"
#include "core/format/archive_writer.h"
#include "core/outline/expand_collapse.h"
#include "core/program_texts.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace orlith {

using Owned = COutlineListBoxItem::Owned;

const char* MessageOf(OutlineReadError error)
{
    return error == OutlineReadError::UnexpectedFileFormat ? texts::kUnexpectedFileFormat
                                                           : texts::kFailedToOpenDocument;
}

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint16_t kClassTagBit = 0x8000;
constexpr std::uint32_t kBigClassTagBit = 0x80000000;
constexpr std::uint16_t kSchema = 1;
constexpr std::uint16_t kMaxClassNameLength = 64;
constexpr std::uint16_t kFirstClassTag = kClassTagBit | 1; // the only class this program writes is index 1

// The fewest bytes a record takes: an empty title and text (one length byte each), the text
// length, level, element count and state. Its head is all of it but the state; each element
// takes at least its reference tag.
constexpr std::uint64_t kMinRecordHeadBytes = 1 + 4 + 1 + 2 + 2;
constexpr std::uint64_t kMinStateBytes = 2;
constexpr std::uint64_t kMinRecordBytes = kMinRecordHeadBytes + kMinStateBytes;
constexpr std::uint64_t kMinElementBytes = 2;

// Reads item records depth first with an explicit stack, so a file's nesting costs heap, not stack.
class OutlineParser {
public:
    OutlineParser(std::string_view bytes, ProgressMeter* progress, ItemArena& arena)
        : m_reader(bytes), m_pProgress(progress), m_arena(arena)
    {
    }

    Expected<ItemArray, OutlineReadError> Parse();
    std::size_t Position() const { return m_reader.Position(); }
    const OutlineReadFacts& Facts() const { return m_facts; }

private:
    struct OpenRecord {
        Owned item;
        std::uint32_t remainingElements;
    };

    enum class Reference { Null, EscapedNull, NewObject };

    // How the reference of the object being read was tagged, for its StoredForm.
    struct Tagging {
        StoredTag tag = StoredTag::Default;
        std::uint32_t classIndex = 0;
    };

    bool Fail(OutlineReadError error)
    {
        m_error = error;
        return false;
    }
    bool Truncated() { return Fail(OutlineReadError::UnexpectedFileFormat); }
    /// Counts `bytes` more that the rest of the file must hold at least; false when it holds
    /// less, so that a count claiming more than the file has is refused before it is read.
    bool Owe(std::uint64_t bytes)
    {
        m_nOwedBytes += bytes;
        return m_nOwedBytes <= m_reader.Remaining() || Truncated();
    }
    /// `bytes` of what was owed have been read (at least that many were).
    void Paid(std::uint64_t bytes) { m_nOwedBytes -= bytes; }

    bool ReadRecordHead(Owned& item, std::uint32_t& elementCount, const Tagging& tagging);
    bool ReadRecordTail(COutlineListBoxItem& item);
    bool ReadReference(Reference& reference, Tagging& tagging);
    bool ReadClassRecord();
    bool CheckClassIndex(std::uint32_t index);
    bool ReadRow(ItemArray& rows);

    ArchiveReader m_reader;
    ProgressMeter* m_pProgress;
    ItemArena& m_arena; // every item and string read goes there
    OutlineReadError m_error = OutlineReadError::UnexpectedFileFormat;
    std::uint64_t m_nNextIndex = 1;            // index 0 is the null reference
    std::vector<std::uint64_t> m_classIndices; // ascending, as assigned
    OutlineReadFacts m_facts;
    // The fewest bytes the records counted so far still need; each is at most 2^32 times a few
    // bytes, so the sum stays far from overflowing.
    std::uint64_t m_nOwedBytes = 0;
};

Expected<ItemArray, OutlineReadError> OutlineParser::Parse()
{
    using Result = Expected<ItemArray, OutlineReadError>;
    ItemArray rows;
    if (m_reader.Size() == 0)
        return rows;
    std::uint32_t rowCount = 0;
    if (!m_reader.ReadDword(rowCount))
        return Result::Failure(OutlineReadError::UnexpectedFileFormat);
    // The count is signed on disk; zero or negative means no rows. It is never trusted for a
    // reservation: each row must come with its bytes.
    const auto signedCount = static_cast<std::int32_t>(rowCount);
    if (signedCount > 0 && !Owe(kMinRecordBytes * static_cast<std::uint64_t>(signedCount)))
        return Result::Failure(m_error);
    for (std::int32_t i = 0; i < signedCount; ++i) {
        if (!ReadRow(rows)) {
            DestroyItems(std::move(rows));
            return Result::Failure(m_error);
        }
    }
    return rows;
}

bool OutlineParser::ReadRow(ItemArray& rows)
{
    std::vector<OpenRecord> open;
    Owned root;
    std::uint32_t elements = 0;
    if (!ReadRecordHead(root, elements, Tagging{}))
        return false;
    open.push_back({std::move(root), elements});
    bool ok = true;
    while (ok && !open.empty()) {
        OpenRecord& top = open.back();
        if (top.remainingElements == 0) {
            ok = ReadRecordTail(*top.item);
            if (!ok)
                break;
            Owned done = std::move(top.item);
            open.pop_back();
            if (open.empty())
                rows.push_back(std::move(done));
            else
                open.back().item->AddHiddenItem(std::move(done));
            continue;
        }
        --top.remainingElements;
        Reference reference = Reference::Null;
        Tagging tagging;
        ok = ReadReference(reference, tagging);
        if (!ok)
            break;
        Paid(kMinElementBytes);
        if (reference != Reference::NewObject) {
            if (reference == Reference::EscapedNull)
                top.item->StoredFormToFill().escapedNullSlots.push_back(
                    static_cast<std::uint32_t>(top.item->HiddenItems().size()));
            top.item->AddHiddenItem(nullptr);
            continue;
        }
        if (open.size() > static_cast<std::size_t>(kMaxNestingDepth)) {
            ok = Fail(OutlineReadError::FailedToOpen);
            break;
        }
        Owned child;
        ok = Owe(kMinRecordBytes) && ReadRecordHead(child, elements, tagging);
        if (ok)
            open.push_back({std::move(child), elements});
    }
    if (!ok) {
        ItemArray partial;
        partial.reserve(open.size());
        for (auto& record : open)
            partial.push_back(std::move(record.item));
        DestroyItems(std::move(partial));
    }
    return ok;
}

bool OutlineParser::ReadRecordHead(Owned& item, std::uint32_t& elementCount, const Tagging& tagging)
{
    // A load the program is ended during gives up: nothing of it is anyone's work yet.
    if (m_pProgress && !m_pProgress->BeforeItem(ProgressKind::Opening, static_cast<std::int64_t>(m_reader.Position()),
                                                static_cast<std::int64_t>(m_reader.Size())))
        return Fail(OutlineReadError::FailedToOpen);
    item = m_arena.NewItem();
    StoredForm form;
    form.tag = tagging.tag;
    form.classIndex = tagging.classIndex;
    std::uint32_t textLength = 0;
    std::uint64_t titleBytes = 0;
    std::uint64_t textBytes = 0;
    std::uint16_t level = 0;
    std::uint16_t count = 0;
    if (!m_reader.ReadString(item->TitleToRead(), form.title, titleBytes, m_arena) || !m_reader.ReadDword(textLength) ||
        !m_reader.ReadString(item->TextToRead(), form.text, textBytes, m_arena) || !m_reader.ReadWord(level) ||
        !m_reader.ReadWord(count))
        return Truncated();
    item->SetLevel(level);
    ++m_facts.items;
    m_facts.longestString = std::max({m_facts.longestString, static_cast<std::uint64_t>(item->Title().size()),
                                      static_cast<std::uint64_t>(item->Text().size())});
    elementCount = count;
    if (count == 0xFFFF) {
        if (!m_reader.ReadDword(elementCount))
            return Truncated();
        form.longCount = elementCount < 0xFFFF;
    }
    Paid(kMinRecordHeadBytes);
    if (!Owe(kMinElementBytes * elementCount))
        return false;
    // Each element fills a slot, so the array takes no more room than it needs. The count is
    // backed by the bytes still owed, so a file cannot make this more than a few times its size.
    item->ReserveHiddenItems(elementCount);
    // The reader ignores the text-length field; a file may hold any value there.
    if (textLength != textBytes) {
        form.keepsTextLength = true;
        form.textLength = textLength;
        form.textFingerprint = TextFingerprint(item->Text());
    }
    if (!form.IsDefault())
        item->SetStoredForm(std::move(form));
    return true;
}

bool OutlineParser::ReadRecordTail(COutlineListBoxItem& item)
{
    std::uint16_t state = 0;
    if (!m_reader.ReadWord(state))
        return Truncated();
    Paid(kMinStateBytes);
    item.SetStoredState(state);
    return true;
}

// Decodes the tag in front of an element. Null and EscapedNull are complete with it; NewObject
// means that a record head follows, whose index is already counted. `tagging` changes only where
// the encoder would have chosen another tag by itself.
bool OutlineParser::ReadReference(Reference& reference, Tagging& tagging)
{
    std::uint16_t tag = 0;
    if (!m_reader.ReadWord(tag))
        return Truncated();
    if (tag == kNullTag) {
        reference = Reference::Null;
        return true;
    }
    if (tag == kNewClassTag) {
        // The encoder writes a class record unasked for the first hidden item, so only a repeated
        // one needs noting.
        if (!m_classIndices.empty())
            tagging.tag = StoredTag::NewClass;
        if (!ReadClassRecord())
            return false;
    } else if (tag == kBigObjectTag) {
        std::uint32_t big = 0;
        if (!m_reader.ReadDword(big))
            return Truncated();
        // With the top bit set, the other 31 bits are a class index: 0x80000001 means class 1,
        // still noted as BigClassIndex because the default tag would be the short 0x8001.
        if ((big & kBigClassTagBit) == 0) {
            if (big == 0) {
                reference = Reference::EscapedNull;
                return true;
            }
            // A back-reference would make one item appear twice; this program never writes one.
            return Fail(OutlineReadError::UnexpectedFileFormat);
        }
        if (!CheckClassIndex(big & ~kBigClassTagBit))
            return false;
        tagging = {StoredTag::BigClassIndex, big & ~kBigClassTagBit};
    } else if ((tag & kClassTagBit) != 0) {
        if (!CheckClassIndex(tag & ~kClassTagBit))
            return false;
        if (tag != kFirstClassTag)
            tagging = {StoredTag::ClassIndex, static_cast<std::uint32_t>(tag & ~kClassTagBit)};
    } else {
        return Fail(OutlineReadError::UnexpectedFileFormat); // back-reference, refused as above
    }
    ++m_nNextIndex; // the object that follows
    reference = Reference::NewObject;
    return true;
}

// Reads the schema, name length and name that follow kNewClassTag. The class takes its index
// before the object behind it does, and that order decides what later class tags mean.
bool OutlineParser::ReadClassRecord()
{
    std::uint16_t schema = 0;
    std::uint16_t nameLength = 0;
    std::string_view name;
    if (!m_reader.ReadWord(schema) || !m_reader.ReadWord(nameLength))
        return Truncated();
    if (nameLength >= kMaxClassNameLength)
        return Fail(OutlineReadError::UnexpectedFileFormat);
    if (!m_reader.ReadBytes(nameLength, name))
        return Truncated();
    if (name != texts::kOutlineClassName || schema != kSchema)
        return Fail(OutlineReadError::UnexpectedFileFormat);
    m_classIndices.push_back(m_nNextIndex++);
    return true;
}

// The index must name a class record, not an item: with class 1 and item 2 read, tag 0x8002 is
// refused. The list is ascending because the counter only rises.
bool OutlineParser::CheckClassIndex(std::uint32_t index)
{
    if (!std::binary_search(m_classIndices.begin(), m_classIndices.end(), index))
        return Fail(OutlineReadError::UnexpectedFileFormat);
    return true;
}

// Writes item records depth first with an explicit stack, counting every item for progress.
// Object indices are counted as the reader counts them, so that a stored tag naming a class is
// written only while that class index exists in the file being written.
class OutlineEncoder {
public:
    OutlineEncoder(IByteSink& sink, ProgressMeter* progress, std::int64_t total, std::uint64_t maxStringBytes)
        : m_writer(sink), m_pProgress(progress), m_nItemsTotal(total), m_nMaxStringBytes(maxStringBytes)
    {
    }

    bool Write(const ItemArray& rows);

private:
    bool WriteRecordHead(const COutlineListBoxItem& item);
    void WriteReferenceTag(const COutlineListBoxItem& item);
    void WriteNullReference(const COutlineListBoxItem& owner, std::size_t slot);
    void WriteClassRecord();
    bool IsClassIndex(std::uint32_t index) const
    {
        return std::binary_search(m_classIndices.begin(), m_classIndices.end(), index);
    }

    ArchiveWriter m_writer;
    ProgressMeter* m_pProgress;
    std::int64_t m_nItemsWritten = 0;
    std::int64_t m_nItemsTotal;
    std::uint64_t m_nMaxStringBytes;
    std::uint64_t m_nNextIndex = 1;
    std::vector<std::uint64_t> m_classIndices; // ascending, as written
};

bool OutlineEncoder::Write(const ItemArray& rows)
{
    m_writer.WriteDword(static_cast<std::uint32_t>(rows.size()));
    struct OpenRecord {
        const COutlineListBoxItem* item;
        std::size_t nextElement;
    };
    std::vector<OpenRecord> open;
    for (const auto& row : rows) {
        if (!WriteRecordHead(*row))
            return false;
        open.push_back({row.get(), 0});
        while (!open.empty() && !m_writer.Failed()) {
            OpenRecord& top = open.back();
            const auto& hidden = top.item->HiddenItems();
            if (top.nextElement == hidden.size()) {
                m_writer.WriteWord(static_cast<std::uint16_t>(top.item->StoredState()));
                ++m_nItemsWritten;
                open.pop_back();
                continue;
            }
            const std::size_t slot = top.nextElement++;
            const COutlineListBoxItem* child = hidden[slot].get();
            if (!child) {
                WriteNullReference(*top.item, slot);
                continue;
            }
            WriteReferenceTag(*child);
            if (!WriteRecordHead(*child))
                return false;
            open.push_back({child, 0});
        }
        if (m_writer.Failed())
            return false;
    }
    return m_writer.Finish();
}

void OutlineEncoder::WriteNullReference(const COutlineListBoxItem& owner, std::size_t slot)
{
    const StoredForm* form = owner.StoredFormOrNull();
    if (form && std::binary_search(form->escapedNullSlots.begin(), form->escapedNullSlots.end(), slot)) {
        m_writer.WriteWord(kBigObjectTag);
        m_writer.WriteDword(0);
        return;
    }
    m_writer.WriteWord(kNullTag);
}

void OutlineEncoder::WriteClassRecord()
{
    m_writer.WriteWord(kNewClassTag);
    m_writer.WriteWord(kSchema);
    const std::string_view name = texts::kOutlineClassName;
    m_writer.WriteWord(static_cast<std::uint16_t>(name.size()));
    m_writer.WriteBytes(name);
    m_classIndices.push_back(m_nNextIndex++);
}

void OutlineEncoder::WriteReferenceTag(const COutlineListBoxItem& item)
{
    const StoredForm* form = item.StoredFormOrNull();
    StoredTag tag = form ? form->tag : StoredTag::Default;
    // After an edit the class a stored tag names may not exist (yet) in this file.
    if ((tag == StoredTag::ClassIndex || tag == StoredTag::BigClassIndex) && !IsClassIndex(form->classIndex))
        tag = StoredTag::Default;
    if (tag == StoredTag::Default && m_classIndices.empty())
        tag = StoredTag::NewClass;
    switch (tag) {
    case StoredTag::NewClass:
        WriteClassRecord();
        break;
    case StoredTag::ClassIndex:
        m_writer.WriteWord(static_cast<std::uint16_t>(kClassTagBit | form->classIndex));
        break;
    case StoredTag::BigClassIndex:
        m_writer.WriteWord(kBigObjectTag);
        m_writer.WriteDword(kBigClassTagBit | form->classIndex);
        break;
    case StoredTag::Default:
        m_writer.WriteWord(kFirstClassTag);
        break;
    }
    ++m_nNextIndex; // the object that follows
}

bool OutlineEncoder::WriteRecordHead(const COutlineListBoxItem& item)
{
    // A save the program is ended during gives up, leaving the file as it was; the end keeps
    // the work in its recovery file instead.
    if (m_pProgress && !m_pProgress->BeforeItem(ProgressKind::Saving, m_nItemsWritten, m_nItemsTotal))
        return false;
    const StoredForm* form = item.StoredFormOrNull();
    const EncodedString title(item.Title(), form ? &form->title : nullptr, item.Title().IsKnownAscii());
    const EncodedString text(item.Text(), form ? &form->text : nullptr, item.Text().IsKnownAscii());
    // Callers check sizes before anything is written (FindOverlongString); this only makes sure
    // a length is never cut to 32 bits.
    if (title.ByteLength() > m_nMaxStringBytes || text.ByteLength() > m_nMaxStringBytes)
        return false;
    title.WriteTo(m_writer);
    std::uint32_t textLength = static_cast<std::uint32_t>(text.ByteLength());
    if (form && form->keepsTextLength && TextFingerprint(item.Text()) == form->textFingerprint)
        textLength = form->textLength;
    m_writer.WriteDword(textLength);
    text.WriteTo(m_writer);
    m_writer.WriteWord(static_cast<std::uint16_t>(item.Level()));
    const std::size_t count = item.HiddenItems().size();
    if (count < 0xFFFF && !(form && form->longCount)) {
        m_writer.WriteWord(static_cast<std::uint16_t>(count));
    } else {
        m_writer.WriteWord(0xFFFF);
        m_writer.WriteDword(static_cast<std::uint32_t>(count));
    }
    return true;
}

std::int64_t CountItems(const ItemArray& rows)
{
    std::int64_t total = 0;
    for (const auto& row : rows)
        total += row->CountSubtree();
    return total;
}

} // namespace

Expected<ItemArray, OutlineReadError> ParseOutlineRows(std::string_view bytes, ProgressMeter* progress,
                                                       std::size_t* bytesRead, OutlineReadFacts* facts)
{
    try {
        // The arena goes with the last of its items: at once when the file gave none, or when
        // a failure destroyed them.
        struct ClosedAtEnd {
            ItemArena* arena;
            ~ClosedAtEnd() { arena->Close(); }
        } const arena{ItemArena::Create()};
        OutlineParser parser(bytes, progress, *arena.arena);
        auto rows = parser.Parse();
        if (bytesRead)
            *bytesRead = parser.Position();
        if (facts && rows)
            *facts = parser.Facts();
        return rows;
    } catch (const std::bad_alloc&) {
        // More items than the memory left can hold: refused like any file that cannot be read.
        return Expected<ItemArray, OutlineReadError>::Failure(OutlineReadError::FailedToOpen);
    }
}

std::optional<OutlineReadError> ReadOutline(std::string_view bytes, VisibleList& list, ProgressMeter* progress)
{
    // Parsed in full before the list is touched, which keeps the list intact on failure.
    auto rows = ParseOutlineRows(bytes, progress);
    if (!rows)
        return rows.Error();
    list.ReplaceRows(std::move(*rows));
    // Collapsed first, so that the count and the selection below refer to the final visible rows.
    CollapseAll(list);
    if (list.GetCount() > 0)
        list.SelectOnly(0);
    return std::nullopt;
}

bool WriteOutlineRows(const ItemArray& rows, IByteSink& sink, ProgressMeter* progress, std::uint64_t maxStringBytes)
{
    // The total is only for the progress shown; counting the items is a walk of its own.
    return OutlineEncoder(sink, progress, progress ? CountItems(rows) : 0, maxStringBytes).Write(rows);
}

bool MayHoldOverlongString(const OutlineReadFacts& facts, std::uint64_t maxStringBytes)
{
    return facts.longestString > maxStringBytes / 2;
}

const COutlineListBoxItem* FindOverlongString(const ItemArray& rows, std::uint64_t maxStringBytes)
{
    auto tooLong = [maxStringBytes](std::string_view text, const StoredStringForm* form) {
        // Two bytes per UTF-8 byte is the most any form takes, so short strings need no count.
        return text.size() > maxStringBytes / 2 && StoredStringBytes(text, form) > maxStringBytes;
    };
    std::vector<const COutlineListBoxItem*> pending;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        pending.push_back(row->get());
    while (!pending.empty()) {
        const COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        const StoredForm* form = item->StoredFormOrNull();
        if (tooLong(item->Title(), form ? &form->title : nullptr) ||
            tooLong(item->Text(), form ? &form->text : nullptr))
            return item;
        for (auto child = item->HiddenItems().rbegin(); child != item->HiddenItems().rend(); ++child)
            if (*child)
                pending.push_back(child->get());
    }
    return nullptr;
}

std::string EncodeOutlineRows(const ItemArray& rows)
{
    StringByteSink sink;
    WriteOutlineRows(rows, sink);
    return std::move(sink.Bytes());
}

} // namespace orlith
