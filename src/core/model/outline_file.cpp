/*
 * Converts between a document file's bytes and a tree of outline items. Reading runs from
 * ParseOutlineRows through OutlineParser, and ReadOutline then hands the finished rows to the
 * visible list; writing runs from WriteOutlineRows through OutlineEncoder into a byte sink. Both
 * directions share one layout: a row count, then per item a head, its hidden items and a closing
 * state word. Rows follow each other untagged, while each hidden item is preceded by a reference
 * tag. A change to the field order or tags on one side must be mirrored on the other.
 */
#include "model/outline_file.h"

#include "model/archive_reader.h"
#include "model/archive_writer.h"
#include "model/expand_collapse.h"
#include "program_texts.h"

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

// Reads item records depth first with an explicit stack, so a file's nesting costs heap, not stack.
class OutlineParser {
public:
    OutlineParser(std::string_view bytes, ProgressMeter* progress) : m_reader(bytes), m_progress(progress) {}

    Expected<std::vector<Owned>, OutlineReadError> Parse();

private:
    // An item whose head has been read but whose state word has not, because the hidden items
    // stored between the two are still being read.
    struct OpenRecord {
        Owned item;
        std::uint32_t remainingElements;
    };

    enum class Reference { Null, NewObject };

    // Records the reason for Parse to return and yields false, so that a reader can fail in a
    // single return statement.
    bool Fail(OutlineReadError error)
    {
        m_error = error;
        return false;
    }
    bool Truncated() { return Fail(OutlineReadError::UnexpectedFileFormat); }

    bool ReadRecordHead(Owned& item, std::uint32_t& elementCount);
    bool ReadRecordTail(COutlineListBoxItem& item);
    bool ReadReference(Reference& reference);
    bool ReadClassRecord();
    bool CheckClassIndex(std::uint32_t index);
    bool ReadRow(std::vector<Owned>& rows);

    ArchiveReader m_reader;
    ProgressMeter* m_progress;
    OutlineReadError m_error = OutlineReadError::UnexpectedFileFormat;
    // Classes and objects draw from this one counter, so skipping an increment for either would
    // make later class tags point at the wrong entry.
    std::uint64_t m_nNextIndex = 1;         // index 0 is the null reference
    std::vector<std::uint64_t> m_classIndices; // ascending, as assigned
};

Expected<std::vector<Owned>, OutlineReadError> OutlineParser::Parse()
{
    using Result = Expected<std::vector<Owned>, OutlineReadError>;
    std::vector<Owned> rows;
    // A file of no bytes is an empty outline; without this test the missing row count would be
    // reported as a format error.
    if (m_reader.Size() == 0)
        return rows;
    std::uint32_t rowCount = 0;
    if (!m_reader.ReadDword(rowCount))
        return Result::Failure(OutlineReadError::UnexpectedFileFormat);
    // The count is signed on disk; zero or negative means no rows. It is never trusted for a
    // reservation: each row must come with its bytes.
    const auto signedCount = static_cast<std::int32_t>(rowCount);
    // A stored count of 0xFFFFFFFF becomes -1, so the loop does not run and the result is an empty
    // outline.
    for (std::int32_t i = 0; i < signedCount; ++i) {
        if (!ReadRow(rows)) {
            DestroyItems(std::move(rows));
            return Result::Failure(m_error);
        }
    }
    return rows;
}

// Reads one row with everything hidden beneath it. The last entry of `open` is the item being
// filled; once its elements run out, its state word is read and it moves into its parent, or into
// `rows` when no parent is left. A row therefore reaches `rows` only when complete.
bool OutlineParser::ReadRow(std::vector<Owned>& rows)
{
    std::vector<OpenRecord> open;
    Owned root;
    std::uint32_t elements = 0;
    if (!ReadRecordHead(root, elements))
        return false;
    open.push_back({std::move(root), elements});
    bool ok = true;
    while (ok && !open.empty()) {
        OpenRecord& top = open.back();
        if (top.remainingElements == 0) {
            ok = ReadRecordTail(*top.item);
            if (!ok)
                break;
            // The item is moved out before the pop, which would otherwise destroy it.
            Owned done = std::move(top.item);
            open.pop_back();
            if (open.empty())
                rows.push_back(std::move(done));
            else
                open.back().item->m_hiddenItems.push_back(std::move(done));
            continue;
        }
        // Counted down before the reference is read, so a null reference uses up an element as
        // well. It also has to come before the push below, which may reallocate `open` and leave
        // `top` dangling.
        --top.remainingElements;
        Reference reference = Reference::Null;
        ok = ReadReference(reference);
        if (!ok)
            break;
        if (reference == Reference::Null) {
            top.item->m_hiddenItems.push_back(nullptr);
            continue;
        }
        // The row itself is one of the open records, so with a limit of 65535 the deepest accepted
        // item sits 65535 levels below its row, and the next level is refused.
        if (open.size() > static_cast<std::size_t>(kMaxNestingDepth)) {
            ok = Fail(OutlineReadError::FailedToOpen);
            break;
        }
        Owned child;
        ok = ReadRecordHead(child, elements);
        if (ok)
            open.push_back({std::move(child), elements});
    }
    if (!ok) {
        // Open items are not yet attached to their parents, so each one has to be collected here
        // separately; completed children go along inside the item that holds them.
        std::vector<Owned> partial;
        for (auto& record : open)
            partial.push_back(std::move(record.item));
        DestroyItems(std::move(partial));
    }
    return ok;
}

bool OutlineParser::ReadRecordHead(Owned& item, std::uint32_t& elementCount)
{
    if (m_progress)
        m_progress->BeforeItem(ProgressKind::Opening, static_cast<std::int64_t>(m_reader.Position()),
                               static_cast<std::int64_t>(m_reader.Size()));
    item = std::make_unique<COutlineListBoxItem>();
    std::uint32_t ignoredTextLength = 0;
    std::uint16_t level = 0;
    std::uint16_t count = 0;
    // The text's byte length is read only to move past it; the value is not used. The order of
    // these reads is the file's field order.
    if (!m_reader.ReadString(item->m_strTitle) || !m_reader.ReadDword(ignoredTextLength) ||
        !m_reader.ReadString(item->m_strText) || !m_reader.ReadWord(level) || !m_reader.ReadWord(count))
        return Truncated();
    item->m_nLevel = level;
    elementCount = count;
    // 0xFFFF in the count word announces a 32-bit count, so 65534 elements fit the word alone and
    // 65535 already needs the longer form.
    if (count == 0xFFFF && !m_reader.ReadDword(elementCount))
        return Truncated();
    return true;
}

bool OutlineParser::ReadRecordTail(COutlineListBoxItem& item)
{
    std::uint16_t state = 0;
    if (!m_reader.ReadWord(state))
        return Truncated();
    item.m_nState = state;
    return true;
}

// Reads the tag in front of a hidden item. On NewObject the reader stands at the item's record
// head; on Null nothing follows for this element.
bool OutlineParser::ReadReference(Reference& reference)
{
    std::uint16_t tag = 0;
    if (!m_reader.ReadWord(tag))
        return Truncated();
    if (tag == kNullTag) {
        reference = Reference::Null;
        return true;
    }
    // 0xFFFF also has the class bit set, so it must be tested before the general class tag below,
    // which would take it for class index 0x7FFF.
    if (tag == kNewClassTag) {
        if (!ReadClassRecord())
            return false;
    } else if (tag == kBigObjectTag) {
        std::uint32_t big = 0;
        if (!m_reader.ReadDword(big))
            return Truncated();
        if ((big & kBigClassTagBit) == 0) {
            if (big == 0) {
                reference = Reference::Null;
                return true;
            }
            // A back-reference would make one item appear twice; this program never writes one.
            return Fail(OutlineReadError::UnexpectedFileFormat);
        }
        if (!CheckClassIndex(big & ~kBigClassTagBit))
            return false;
    } else if ((tag & kClassTagBit) != 0) {
        // Tag 0x8001 gives index 1, the class recorded by the first class record in the file.
        if (!CheckClassIndex(tag & ~kClassTagBit))
            return false;
    } else {
        return Fail(OutlineReadError::UnexpectedFileFormat); // back-reference, refused as above
    }
    ++m_nNextIndex; // the object that follows
    reference = Reference::NewObject;
    return true;
}

bool OutlineParser::ReadClassRecord()
{
    std::uint16_t schema = 0;
    std::uint16_t nameLength = 0;
    std::string_view name;
    if (!m_reader.ReadWord(schema) || !m_reader.ReadWord(nameLength))
        return Truncated();
    // Checked before the name is read, so the longest name read is 63 bytes.
    if (nameLength >= kMaxClassNameLength)
        return Fail(OutlineReadError::UnexpectedFileFormat);
    if (!m_reader.ReadBytes(nameLength, name))
        return Truncated();
    if (name != texts::kOutlineClassName || schema != kSchema)
        return Fail(OutlineReadError::UnexpectedFileFormat);
    // The class takes its index before its object does: the first hidden item's class becomes 1
    // and the item 2, and a second item tagged 0x8001 becomes 3.
    m_classIndices.push_back(m_nNextIndex++);
    return true;
}

bool OutlineParser::CheckClassIndex(std::uint32_t index)
{
    // The search relies on ascending order, which holds because indices are appended only from the
    // growing counter. Index 0 is never found, since numbering starts at 1.
    if (!std::binary_search(m_classIndices.begin(), m_classIndices.end(), index))
        return Fail(OutlineReadError::UnexpectedFileFormat);
    return true;
}

// Writes item records depth first with an explicit stack, counting every item for progress.
class OutlineEncoder {
public:
    OutlineEncoder(IByteSink& sink, ProgressMeter* progress, std::int64_t total)
        : m_writer(sink), m_progress(progress), m_nItemsTotal(total)
    {
    }

    bool Write(const std::vector<Owned>& rows);

private:
    void WriteRecordHead(const COutlineListBoxItem& item);
    void WriteReferenceTag();

    ArchiveWriter m_writer;
    ProgressMeter* m_progress;
    // Goes up when an item's state word is written, so a parent is counted after its hidden items.
    std::int64_t m_nItemsWritten = 0;
    std::int64_t m_nItemsTotal;
    bool m_bClassWritten = false;
};

// Mirrors OutlineParser::ReadRow. The stack holds plain pointers into `rows`, so the tree must not
// change during the write. Rows must not be null, whereas a null hidden item is written as a null
// tag.
bool OutlineEncoder::Write(const std::vector<Owned>& rows)
{
    m_writer.WriteDword(static_cast<std::uint32_t>(rows.size()));
    struct OpenRecord {
        const COutlineListBoxItem* item;
        std::size_t nextElement;
    };
    std::vector<OpenRecord> open;
    for (const auto& row : rows) {
        WriteRecordHead(*row);
        open.push_back({row.get(), 0});
        // The individual writes are not checked one by one; a sink failure is noticed here, before
        // the next step.
        while (!open.empty() && !m_writer.Failed()) {
            OpenRecord& top = open.back();
            const auto& hidden = top.item->m_hiddenItems;
            if (top.nextElement == hidden.size()) {
                m_writer.WriteWord(static_cast<std::uint16_t>(top.item->m_nState));
                ++m_nItemsWritten;
                open.pop_back();
                continue;
            }
            // The position advances before the push below, which may move the records and
            // invalidate `top`.
            const COutlineListBoxItem* child = hidden[top.nextElement++].get();
            if (!child) {
                m_writer.WriteWord(kNullTag);
                continue;
            }
            WriteReferenceTag();
            WriteRecordHead(*child);
            open.push_back({child, 0});
        }
        if (m_writer.Failed())
            return false;
    }
    return m_writer.Finish();
}

void OutlineEncoder::WriteReferenceTag()
{
    // The full class record goes out once, before the first hidden item of the whole file. Rows
    // carry no tag and take no index, so that class has index 1 and later items need only 0x8001.
    if (m_bClassWritten) {
        m_writer.WriteWord(kFirstClassTag);
        return;
    }
    m_bClassWritten = true;
    m_writer.WriteWord(kNewClassTag);
    m_writer.WriteWord(kSchema);
    const std::string_view name = texts::kOutlineClassName;
    m_writer.WriteWord(static_cast<std::uint16_t>(name.size()));
    m_writer.WriteBytes(name);
}

void OutlineEncoder::WriteRecordHead(const COutlineListBoxItem& item)
{
    if (m_progress)
        m_progress->BeforeItem(ProgressKind::Saving, m_nItemsWritten, m_nItemsTotal);
    const EncodedString title(item.m_strTitle);
    const EncodedString text(item.m_strText);
    title.WriteTo(m_writer);
    m_writer.WriteDword(text.ByteLength());
    text.WriteTo(m_writer);
    m_writer.WriteWord(static_cast<std::uint16_t>(item.m_nLevel));
    const std::size_t count = item.m_hiddenItems.size();
    if (count < 0xFFFF) {
        m_writer.WriteWord(static_cast<std::uint16_t>(count));
    } else {
        // A count of exactly 65535 must take this branch too, because the reader treats that word
        // as the announcement of a 32-bit count.
        m_writer.WriteWord(0xFFFF);
        m_writer.WriteDword(static_cast<std::uint32_t>(count));
    }
}

std::int64_t CountItems(const std::vector<Owned>& rows)
{
    std::int64_t total = 0;
    for (const auto& row : rows)
        total += row->CountSubtree();
    return total;
}

} // namespace

Expected<std::vector<Owned>, OutlineReadError> ParseOutlineRows(std::string_view bytes, ProgressMeter* progress)
{
    try {
        return OutlineParser(bytes, progress).Parse();
    } catch (const std::bad_alloc&) {
        // More items than the memory left can hold: refused like any file that cannot be read.
        return Expected<std::vector<Owned>, OutlineReadError>::Failure(OutlineReadError::FailedToOpen);
    }
}

std::optional<OutlineReadError> ReadOutline(std::string_view bytes, VisibleList& list, ProgressMeter* progress)
{
    // Parsing finishes before the list is touched, so a file refused here leaves the old rows in
    // place. Memory running out in the steps after it is not caught here;
    // COrlithDoc::ReadIntoOutline handles that.
    auto rows = ParseOutlineRows(bytes, progress);
    if (!rows)
        return rows.Error();
    list.ReplaceRows(std::move(*rows));
    CollapseAll(list);
    if (list.GetCount() > 0)
        list.SelectOnly(0);
    return std::nullopt;
}

bool WriteOutlineRows(const std::vector<Owned>& rows, IByteSink& sink, ProgressMeter* progress)
{
    // The items are counted up front because the progress meter is given the total with each item.
    return OutlineEncoder(sink, progress, CountItems(rows)).Write(rows);
}

std::string EncodeOutlineRows(const std::vector<Owned>& rows)
{
    StringByteSink sink;
    // The result can be ignored because StringByteSink::Write does not return false.
    WriteOutlineRows(rows, sink);
    return std::move(sink.Bytes());
}

} // namespace orlith
