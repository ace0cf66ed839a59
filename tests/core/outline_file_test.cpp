// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/format/outline_file.h"

#include "core/outline/expand_collapse.h"
#include "core/text/code_page.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace orlith {
namespace {

using Owned = COutlineListBoxItem::Owned;
using Bytes = std::vector<unsigned char>;

// The iterator pair carries the zero bytes across, whereas building from a plain char pointer
// would stop at the first one.
std::string ToString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Two rows: Plans (text Q3, collapsed, hiding leaves Budget and Staff) and the leaf Notes.
// The bytes are laid out by record, with their comments.
// clang-format off
const Bytes kWorkedExample = {
    0x02, 0x00, 0x00, 0x00,                                      // row count 2
    0x05, 'P', 'l', 'a', 'n', 's', 0x02, 0x00, 0x00, 0x00, 0x02, 'Q', '3', 0x00, 0x00,
    0x02, 0x00,                                                  // hidden count 2
    0xFF, 0xFF, 0x01, 0x00, 0x13, 0x00,                          // new class, schema 1, name length 19
    'C', 'O', 'u', 't', 'l', 'i', 'n', 'e', 'L', 'i', 's', 't', 'B', 'o', 'x', 'I', 't', 'e', 'm',
    0x06, 'B', 'u', 'd', 'g', 'e', 't', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x01, 0x80,                                                  // object of class 1
    0x05, 'S', 't', 'a', 'f', 'f', 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x00, 0x00,                                                  // row 0 state collapsed
    0x05, 'N', 'o', 't', 'e', 's', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
};
// clang-format on

Owned MakeItem(const std::string& title, int level, int state, const std::string& text = "")
{
    auto item = std::make_unique<COutlineListBoxItem>(title, level);
    item->SetStoredState(state);
    item->SetText(text);
    return item;
}

Owned MakeItem(const std::string& title, int level, ItemState state, const std::string& text = "")
{
    return MakeItem(title, level, static_cast<int>(state), text);
}

ItemArray WorkedExampleRows()
{
    ItemArray rows;
    rows.push_back(MakeItem("Plans", 0, ItemState::Collapsed, "Q3"));
    rows[0]->AddHiddenItem(MakeItem("Budget", 1, ItemState::Leaf));
    rows[0]->AddHiddenItem(MakeItem("Staff", 1, ItemState::Leaf));
    rows.push_back(MakeItem("Notes", 0, ItemState::Leaf));
    return rows;
}

ItemArray Parse(const std::string& bytes)
{
    auto rows = ParseOutlineRows(bytes);
    EXPECT_TRUE(rows.HasValue());
    return rows ? std::move(*rows) : ItemArray{};
}

// Gives nullopt when the bytes parse, so comparing the result with an expected error also fails if
// the input was wrongly accepted.
std::optional<OutlineReadError> ParseError(const std::string& bytes)
{
    auto rows = ParseOutlineRows(bytes);
    if (rows)
        return std::nullopt;
    return rows.Error();
}

std::string Dump(const COutlineListBoxItem* item)
{
    if (!item)
        return "null";
    std::string out = item->Title() + "|" + item->Text() + "|" + std::to_string(item->Level()) + "|" +
                      std::to_string(item->StoredState()) + "[";
    for (const auto& child : item->HiddenItems())
        out += Dump(child.get()) + ",";
    return out + "]";
}

std::string Dump(const ItemArray& rows)
{
    std::string out;
    for (const auto& row : rows)
        out += Dump(row.get()) + ";";
    return out;
}

// A row whose title and text are 8-bit strings: `ItemBytes(title)` with no hidden items.
std::string LeafRecord(const std::string& title, std::uint16_t level = 0, std::uint16_t state = 2)
{
    std::string out;
    // One length byte is enough only up to 254 characters, because 0xFF introduces the longer
    // prefixes.
    out += static_cast<char>(title.size());
    out += title;
    // The explicit size is needed because a string built from the bare literal would end at its
    // first zero byte.
    out += std::string("\0\0\0\0\0", 5); // text length 0, empty text
    out += static_cast<char>(level & 0xFF);
    out += static_cast<char>(level >> 8);
    // The state comes after the hidden items, so with a count of 0 it follows the count directly.
    out += std::string("\0\0", 2); // no hidden items
    out += static_cast<char>(state & 0xFF);
    out += static_cast<char>(state >> 8);
    return out;
}

// Four bytes, lowest first: 0x80000000 becomes 00 00 00 80. Text-length fields have the same
// layout, so tests use this for them too.
std::string RowCount(std::uint32_t n)
{
    return std::string{static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                       static_cast<char>((n >> 16) & 0xFF), static_cast<char>(n >> 24)};
}

TEST(OutlineFileTest, WritesTheWorkedExampleByteForByte)
{
    EXPECT_EQ(EncodeOutlineRows(WorkedExampleRows()), ToString(kWorkedExample));
    // Pins the size of the table itself, as other tests rely on fixed offsets into it.
    EXPECT_EQ(kWorkedExample.size(), 102u);
}

TEST(OutlineFileTest, ReadsTheWorkedExampleAsStored)
{
    const auto rows = Parse(ToString(kWorkedExample));
    EXPECT_EQ(Dump(rows), Dump(WorkedExampleRows()));
}

// A file of no bytes is accepted as an empty outline, although one of one to three bytes is
// refused as a truncated count.
TEST(OutlineFileTest, EmptyOutlineIsFourZeroBytesAndAZeroByteFileIsEmpty)
{
    EXPECT_EQ(EncodeOutlineRows({}), std::string(4, '\0'));
    EXPECT_TRUE(Parse(std::string(4, '\0')).empty());
    EXPECT_TRUE(Parse("").empty());
}

// The count is taken as signed, so 0x80000000 and 0xFFFFFFFF are both below zero. Reading ends
// there, which is why the text after the second count does no harm.
TEST(OutlineFileTest, NegativeRowCountMeansNoRows)
{
    EXPECT_TRUE(Parse(RowCount(0x80000000u)).empty());
    EXPECT_TRUE(Parse(RowCount(0xFFFFFFFFu) + "garbage").empty());
}

TEST(OutlineFileTest, TrailingBytesAreIgnored)
{
    const auto rows = Parse(ToString(kWorkedExample) + "trailing junk");
    EXPECT_EQ(Dump(rows), Dump(WorkedExampleRows()));
}

TEST(OutlineFileTest, NoHiddenItemsMeansNoClassRecord)
{
    ItemArray rows;
    rows.push_back(MakeItem("A", 0, ItemState::Leaf));
    EXPECT_EQ(EncodeOutlineRows(rows), RowCount(1) + LeafRecord("A"));
}

TEST(OutlineFileTest, OneClassRecordForSeveralCollapsedRowsAndNestedBranches)
{
    ItemArray rows;
    for (int i = 0; i < 3; ++i) {
        auto row = MakeItem("R", 0, ItemState::Collapsed);
        auto child = MakeItem("C", 1, ItemState::Collapsed);
        child->AddHiddenItem(MakeItem("G", 2, ItemState::Leaf));
        row->AddHiddenItem(std::move(child));
        rows.push_back(std::move(row));
    }
    const std::string bytes = EncodeOutlineRows(rows);
    EXPECT_EQ(bytes.find("COutlineListBoxItem"), bytes.rfind("COutlineListBoxItem"));
    std::size_t tags = 0;
    for (std::size_t pos = bytes.find("\x01\x80"); pos != std::string::npos; pos = bytes.find("\x01\x80", pos + 1))
        ++tags;
    EXPECT_EQ(tags, 5u); // six hidden items, the first with the class record
    EXPECT_EQ(Dump(Parse(bytes)), Dump(rows));
}

TEST(OutlineFileTest, StringLengthPrefixesAtTheirBoundaries)
{
    const struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const auto& c : cases) {
        ItemArray rows;
        rows.push_back(MakeItem("", 0, ItemState::Leaf, std::string(c.length, 'x')));
        const std::string bytes = EncodeOutlineRows(rows);
        // row count, empty title, DWORD text length, then the text's prefix
        EXPECT_EQ(bytes.substr(9, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(bytes.substr(5, 4), RowCount(static_cast<std::uint32_t>(c.length))) << c.length;
        EXPECT_EQ(Parse(bytes)[0]->Text().size(), c.length);
    }
}

TEST(OutlineFileTest, HiddenArrayOf65535ElementsUsesTheLongCount)
{
    ItemArray rows;
    rows.push_back(MakeItem("Big", 0, ItemState::Collapsed));
    for (int i = 0; i < 65535; ++i)
        rows[0]->AddHiddenItem(MakeItem("", 1, ItemState::Leaf));
    const std::string bytes = EncodeOutlineRows(rows);
    EXPECT_EQ(bytes.substr(4 + 4 + 5 + 2, 6), std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));
    const auto back = Parse(bytes);
    EXPECT_EQ(back[0]->HiddenItems().size(), 65535u);
    EXPECT_EQ(EncodeOutlineRows(back), bytes);
}

TEST(OutlineFileTest, LevelsAndStatesRoundTripAsSixteenBits)
{
    ItemArray rows;
    for (int value = 0; value <= 65535; value += 257)
        rows.push_back(MakeItem("", value, value));
    rows.push_back(MakeItem("", 65535, 65535));
    rows.push_back(MakeItem("", 65536 + 7, 2));
    const auto back = Parse(EncodeOutlineRows(rows));
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        EXPECT_EQ(back[i]->Level(), rows[i]->Level());
        EXPECT_EQ(back[i]->StoredState(), rows[i]->StoredState());
    }
    EXPECT_EQ(back.back()->Level(), 7); // only the low 16 bits are stored
}

TEST(OutlineFileTest, RefusesForeignClassesAndSchemas)
{
    // Patches the worked example in place: the schema word is at 0x17, and the name's length word
    // and its 19 characters start at 0x19. The replacement may be longer or shorter than the
    // original, because the rest of the file simply shifts.
    const auto withClassRecord = [](std::uint16_t schema, const std::string& name) {
        Bytes bytes = kWorkedExample;
        bytes[0x17] = static_cast<unsigned char>(schema & 0xFF);
        bytes[0x18] = static_cast<unsigned char>(schema >> 8);
        std::string out = ToString(bytes);
        out.replace(0x19, 2 + 19, std::string{static_cast<char>(name.size()), '\0'} + name);
        return out;
    };
    EXPECT_EQ(ParseError(withClassRecord(2, "COutlineListBoxItem")), OutlineReadError::UnexpectedFileFormat);
    EXPECT_EQ(ParseError(withClassRecord(1, "CSomethingElseItemXY")), OutlineReadError::UnexpectedFileFormat);
    EXPECT_EQ(ParseError(withClassRecord(1, std::string(64, 'C'))), OutlineReadError::UnexpectedFileFormat);
    // Rebuilds the original bytes through the same helper, which shows that the refusals above
    // come from the altered schema or name and not from the patching.
    EXPECT_FALSE(ParseError(withClassRecord(1, "COutlineListBoxItem")).has_value());
}

TEST(OutlineFileTest, RefusesBadReferences)
{
    const std::string head = RowCount(1) + std::string("\x01R\0\0\0\0\0\0\0", 9);
    const auto oneHidden = [&](const std::string& reference) {
        return head + std::string("\x01\x00", 2) + reference + LeafRecord("C", 1) + std::string("\0\0", 2);
    };
    const std::string classRecord = std::string("\xFF\xFF\x01\x00\x13\x00", 6) + "COutlineListBoxItem";
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"class index 0", oneHidden(std::string("\x00\x80", 2))},
        {"class index not assigned", oneHidden("\x01\x80")},
        {"big class index not assigned", oneHidden(std::string("\xFF\x7F\x05\x00\x00\x80", 6))},
        {"back-reference not assigned", oneHidden(std::string("\x05\x00", 2))},
        {"big back-reference", oneHidden(std::string("\xFF\x7F\x05\x00\x00\x00", 6))},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ParseError(c.bytes), OutlineReadError::UnexpectedFileFormat) << c.name;

    // A back-reference to an item already read would make it owned twice.
    const std::string twice = head + std::string("\x02\x00", 2) + classRecord + LeafRecord("C", 1) +
                              std::string("\x02\x00", 2) + std::string("\0\0", 2);
    EXPECT_EQ(ParseError(twice), OutlineReadError::UnexpectedFileFormat);
    // A reference naming the object index as a class.
    const std::string objectAsClass = head + std::string("\x02\x00", 2) + classRecord + LeafRecord("C", 1) +
                                      std::string("\x02\x80", 2) + LeafRecord("D", 1) + std::string("\0\0", 2);
    EXPECT_EQ(ParseError(objectAsClass), OutlineReadError::UnexpectedFileFormat);
    // The big form of the class index is accepted.
    const std::string bigClass = head + std::string("\x02\x00", 2) + classRecord + LeafRecord("C", 1) +
                                 std::string("\xFF\x7F\x01\x00\x00\x80", 6) + LeafRecord("D", 1) +
                                 std::string("\0\0", 2);
    const auto rows = Parse(bigClass);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->HiddenItems().size(), 2u);
}

TEST(OutlineFileTest, NullReferencesAreEmptySlotsThatRoundTrip)
{
    const std::string bytes = RowCount(1) + std::string("\x01R\0\0\0\0\0\0\0", 9) + std::string("\x03\x00", 2) +
                              std::string("\x00\x00", 2) + std::string("\xFF\x7F\x00\x00\x00\x00", 6) +
                              std::string("\xFF\xFF\x01\x00\x13\x00", 6) + "COutlineListBoxItem" + LeafRecord("C", 1) +
                              std::string("\0\0", 2);
    const auto rows = Parse(bytes);
    ASSERT_EQ(rows[0]->HiddenItems().size(), 3u);
    EXPECT_EQ(rows[0]->HiddenItems()[0], nullptr);
    EXPECT_EQ(rows[0]->HiddenItems()[1], nullptr);
    EXPECT_EQ(rows[0]->HiddenItems()[2]->Title(), "C");
    EXPECT_EQ(Parse(EncodeOutlineRows(rows)).size(), 1u);
    EXPECT_EQ(rows[0]->CountSubtree(), 2);
}

TEST(OutlineFileTest, EveryTruncationOfARealFileIsRefusedAsUnexpectedFormat)
{
    const std::string full = ToString(kWorkedExample);
    // Starts at length 1 because zero bytes are a valid empty file. Even losing only the final
    // byte of the last state is refused.
    for (std::size_t length = 1; length < full.size(); ++length)
        EXPECT_EQ(ParseError(full.substr(0, length)), OutlineReadError::UnexpectedFileFormat) << length;
}

TEST(OutlineFileTest, HugeCountsAndLengthsAreRefusedWithoutAllocatingThem)
{
    // The first case announces 0x7FFFFFFF rows but supplies one, and the last announces 0xFFFFFFFF
    // hidden items and supplies none. The reader has to run into the end of the data rather than
    // trust the announced number.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"row count", RowCount(0x7FFFFFFF) + LeafRecord("A")},
        {"title length", RowCount(1) + std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7)},
        {"wide title length", RowCount(1) + std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 9)},
        {"hidden count", RowCount(1) + std::string("\x01R\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF\xFF\xFF", 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.bytes), OutlineReadError::UnexpectedFileFormat) << c.name;
}

// A count that claims more records or elements than the bytes left could hold is refused as
// soon as it is read: nothing of what follows is parsed. Zeros are the smallest records there
// are (an empty leaf is twelve zero bytes), so without that check each count below would make
// a hundred thousand items before the file ran out.
TEST(OutlineFileTest, CountsClaimingMoreThanTheFileHoldsAreRefusedWhereTheyAreRead)
{
    const std::string zeros(12 * 100000, '\0');
    const std::string bigHead = std::string("\x01R\0\0\0\0\0\0\0\xFF\xFF", 11);
    const struct {
        const char* name;
        std::string bytes;
        std::size_t refusedAt;
    } cases[] = {
        {"row count", RowCount(0x7FFFFFFF) + zeros, 4},
        {"row count by one", RowCount(100001) + zeros, 4},
        {"hidden count", RowCount(1) + bigHead + std::string("\xFF\xFF\xFF\x7F", 4) + zeros, 4 + 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t bytesRead = 0;
        const auto rows = ParseOutlineRows(c.bytes, nullptr, &bytesRead);
        ASSERT_FALSE(rows);
        EXPECT_EQ(rows.Error(), OutlineReadError::UnexpectedFileFormat);
        EXPECT_EQ(bytesRead, c.refusedAt);
    }
    // Exactly as many zero records as claimed is a valid file of empty leaves.
    const auto rows = ParseOutlineRows(RowCount(100000) + zeros);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 100000u);
}

std::string NestedChain(int depth)
{
    // A collapsed row holding a chain of `depth` collapsed items, each holding the next.
    std::string bytes = RowCount(1);
    // States follow the hidden items, so the state of each open item has to wait until the
    // innermost one is written. They gather here and go on the end.
    std::string tail;
    for (int i = 0; i <= depth; ++i) {
        // The row at i == 0 needs no reference. The first hidden item carries the full class
        // record and later ones the short tag. With depth 2 the file holds row, class record,
        // item, tag, item, then three states.
        if (i > 0)
            bytes += i == 1 ? std::string("\xFF\xFF\x01\x00\x13\x00", 6) + "COutlineListBoxItem" : "\x01\x80";
        bytes += std::string("\x01N\0\0\0\0\0\0\0", 9);
        bytes += i < depth ? std::string("\x01\x00", 2) : std::string("\x00\x00", 2);
        tail += std::string("\0\0", 2);
    }
    return bytes + tail;
}

// The limit counts hidden levels below the row, so the deepest accepted chain holds
// kMaxNestingDepth + 1 items. One level more gives FailedToOpen, not the format error used for
// malformed bytes.
TEST(OutlineFileTest, DeepNestingOpensUpToTheLimitAndFailsBeyondIt)
{
    const auto rows = Parse(NestedChain(kMaxNestingDepth));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->CountSubtree(), kMaxNestingDepth + 1);
    EXPECT_EQ(EncodeOutlineRows(rows), NestedChain(kMaxNestingDepth));
    EXPECT_EQ(ParseError(NestedChain(kMaxNestingDepth + 1)), OutlineReadError::FailedToOpen);
}

// Tries 102 × 8 = 816 damaged files. Either outcome is allowed, but whatever parses must also be
// writable and stay within 1 MiB (1 << 20), so a flipped count cannot blow up the result.
TEST(OutlineFileTest, BitFlipsNeverCrash)
{
    const std::string full = ToString(kWorkedExample);
    for (std::size_t byte = 0; byte < full.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = full;
            flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
            auto rows = ParseOutlineRows(flipped);
            if (rows) {
                EXPECT_LE(EncodeOutlineRows(*rows).size(), 1u << 20);
            }
        }
    }
}

TEST(OutlineFileTest, TextOutsideWindows1252IsWrittenAsSixteenBitCharacters)
{
    ItemArray rows;
    rows.push_back(MakeItem("日本", 0, ItemState::Leaf, "a\xF0\x9F\x98\x80"));
    const std::string bytes = EncodeOutlineRows(rows);
    // title: FF FE FF, 2 characters, UTF-16LE
    EXPECT_EQ(bytes.substr(4, 8), std::string("\xFF\xFE\xFF\x02\xE5\x65\x2C\x67", 8));
    // text: 3 code units, so the text-length field holds 6 bytes
    EXPECT_EQ(bytes.substr(12, 4), RowCount(6));
    EXPECT_EQ(Parse(bytes)[0]->Title(), "日本");
    EXPECT_EQ(Parse(bytes)[0]->Text(), "a\xF0\x9F\x98\x80");
}

// Pieces of hand-made records, for forms this program never writes but reads.
std::string Word(std::uint16_t value)
{
    // Low byte first, so 0xFFFE becomes FE FF; put after a single FF byte, it gives the mark of a
    // 16-bit string.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}
std::string Dword(std::uint32_t value)
{
    return RowCount(value);
}
std::string Units(std::initializer_list<char16_t> units)
{
    std::string out;
    for (const char16_t unit : units)
        out += Word(unit);
    return out;
}
// The leading 0xFFFF says that a new class follows: schema 1, then the name's length and the name.
// Reading it uses up one index, and the item after it uses the next.
const std::string kClassRecord = Word(0xFFFF) + Word(1) + Word(19) + "COutlineListBoxItem";
// Title "t", text length 0, empty text, `level`, then the hidden count `count` (raw bytes).
std::string Head(std::uint16_t level, const std::string& count)
{
    // Leaves out the state, which the caller must append after the hidden items.
    return std::string("\x01t\0\0\0\0\0", 7) + Word(level) + count;
}
// The title is passed as raw bytes including its length prefix, so a caller can choose the stored
// form. The rest is level 1, no hidden items and state 2, leaf.
std::string Leaf(const std::string& title = std::string("\x01t", 2))
{
    return title + std::string("\0\0\0\0\0", 5) + Word(1) + Word(0) + Word(2);
}

// Other tests pick cases by position (0, 1, 5 and 8), so a new case belongs at the end of the
// list.
struct StoredFormCase {
    const char* name;
    std::string bytes;
};

const std::vector<StoredFormCase>& StoredFormCases()
{
    // Each entry is well formed but differs from what the writer picks by itself, such as a wide
    // prefix for plain letters or a dword length for two characters. In the case with two class
    // records the numbers run class 1, item 2, class 3, item 4, so 0x8003 and 0x8001 both name the
    // same class through different records.
    static const std::vector<StoredFormCase> cases = {
        {"sixteen_bit_title_that_fits_windows_1252", RowCount(1) + "\xFF" + Word(0xFFFE) + "\x02" +
                                                         Units({u'A', u'b'}) + Dword(0) + std::string("\0", 1) +
                                                         Word(0) + Word(0) + Word(2)},
        {"lone_surrogates", RowCount(1) + "\xFF" + Word(0xFFFE) + "\x04" + Units({0xDC00, 0xD83D, 0xDE00, 0xD800}) +
                                Dword(6) + "\xFF" + Word(0xFFFE) + "\x03" + Units({u'x', 0xDBFF, u'y'}) + Word(0) +
                                Word(0) + Word(2)},
        {"empty_sixteen_bit_strings", RowCount(1) + "\xFF" + Word(0xFFFE) + std::string("\0", 1) + Dword(0) + "\xFF" +
                                          Word(0xFFFE) + std::string("\0", 1) + Word(0) + Word(0) + Word(2)},
        {"word_and_dword_prefixes_of_short_strings", RowCount(1) + "\xFF" + Word(3) + "abc" + Dword(2) + "\xFF" +
                                                         Word(0xFFFF) + Dword(2) + "Q3" + Word(0) + Word(0) + Word(2)},
        {"wide_inner_word_and_dword_prefixes",
         RowCount(1) + "\xFF" + Word(0xFFFE) + "\xFF" + Word(1) + Units({0x0100}) + Dword(2) + "\xFF" + Word(0xFFFE) +
             "\xFF" + Word(0xFFFF) + Dword(1) + Units({0x4E00}) + Word(0) + Word(0) + Word(2)},
        {"text_length_field_that_is_not_the_length",
         RowCount(1) + std::string("\x01t", 2) + Dword(99) + "\x02Q3" + Word(0) + Word(0) + Word(2)},
        {"long_count_of_a_short_array",
         RowCount(1) + Head(0, Word(0xFFFF) + Dword(1)) + kClassRecord + Leaf() + Word(0)},
        {"escaped_null_and_plain_null",
         RowCount(1) + Head(0, Word(3)) + Word(0x7FFF) + Dword(0) + kClassRecord + Leaf() + Word(0) + Word(0)},
        {"second_class_record_and_tags_naming_it", RowCount(2) + Head(0, Word(2)) + kClassRecord + Leaf() +
                                                       kClassRecord + Leaf() + Word(0) + Head(0, Word(2)) +
                                                       Word(0x8003) + Leaf() + Word(0x8001) + Leaf() + Word(0)},
        {"escaped_class_tags",
         RowCount(1) + Head(0, Word(2)) + kClassRecord + Leaf() + Word(0x7FFF) + Dword(0x80000001) + Leaf() + Word(0)},
        {"levels_and_states_of_any_value", RowCount(1) + Head(65535, Word(0)) + Word(40000)},
    };
    return cases;
}

TEST(OutlineFileTest, EveryFormTheReaderAcceptsIsWrittenBackByteForByte)
{
    for (const StoredFormCase& c : StoredFormCases()) {
        SCOPED_TRACE(c.name);
        std::size_t bytesRead = 0;
        const auto rows = ParseOutlineRows(c.bytes, nullptr, &bytesRead);
        ASSERT_TRUE(rows.HasValue());
        // Every case ends exactly at its last state, so a smaller figure would mean the reader
        // stopped early or misjudged a prefix.
        EXPECT_EQ(bytesRead, c.bytes.size());
        // Title, text, level and state alone could not give these bytes back. Parsed items also
        // have to carry the form they were stored in, and the writer has to honour it.
        EXPECT_EQ(EncodeOutlineRows(*rows), c.bytes);
    }
}

TEST(OutlineFileTest, AReadReportsItsItemsAndLongestStringAndMarksItsAsciiStrings)
{
    ItemArray stored = WorkedExampleRows();
    stored[1]->SetText("Stra\xC3\x9F"
                       "e!");                              // eight bytes of UTF-8, seven in the file
    stored[0]->HiddenItems()[1]->SetTitle("\xE6\x97\xA5"); // sixteen-bit
    OutlineReadFacts facts;
    auto rows = ParseOutlineRows(EncodeOutlineRows(stored), nullptr, nullptr, &facts);
    ASSERT_TRUE(rows.HasValue());
    EXPECT_EQ(facts.items, 4);
    EXPECT_EQ(facts.longestString, 8u);
    EXPECT_TRUE((*rows)[0]->Title().IsKnownAscii());
    EXPECT_TRUE((*rows)[0]->HiddenItems()[0]->Title().IsKnownAscii());
    EXPECT_FALSE((*rows)[0]->HiddenItems()[1]->Title().IsKnownAscii());
    EXPECT_FALSE((*rows)[1]->Text().IsKnownAscii());
    (*rows)[0]->SetTitle("Plans"); // an edit, even to the same bytes, forgets it
    EXPECT_FALSE((*rows)[0]->Title().IsKnownAscii());

    // Empty slots are no items; a failed read leaves the facts alone.
    const auto& nulls = StoredFormCases()[7];
    ASSERT_STREQ(nulls.name, "escaped_null_and_plain_null");
    ASSERT_TRUE(ParseOutlineRows(nulls.bytes, nullptr, nullptr, &facts).HasValue());
    EXPECT_EQ(facts.items, 2);
    EXPECT_FALSE(ParseOutlineRows(nulls.bytes.substr(0, nulls.bytes.size() - 1), nullptr, nullptr, &facts).HasValue());
    EXPECT_EQ(facts.items, 2);
}

TEST(OutlineFileTest, AnOverlongStringIsLookedForOnlyWhereTheReadFoundALongOne)
{
    // "\xC3\x9F" is one byte in the file and two of UTF-8; "\xE6\x97\xA5" two bytes in the file.
    const struct {
        const char* text;
        std::uint64_t limit;
    } cases[] = {{"abcdefgh", 8},
                 {"abcdefgh", 7},
                 {"abcdefgh", 16},
                 {"abcdefgh", 15},
                 {"\xC3\x9F\xC3\x9F\xC3\x9F", 3},
                 {"\xE6\x97\xA5\xE6\x97\xA5", 3},
                 {"\xE6\x97\xA5\xE6\x97\xA5", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " limit " + std::to_string(c.limit));
        ItemArray stored;
        stored.push_back(MakeItem("t", 0, ItemState::Leaf, c.text));
        OutlineReadFacts facts;
        const auto rows = ParseOutlineRows(EncodeOutlineRows(stored), nullptr, nullptr, &facts);
        ASSERT_TRUE(rows.HasValue());
        // Whenever a string is too long, the facts say one may be.
        EXPECT_FALSE(FindOverlongString(*rows, c.limit) && !MayHoldOverlongString(facts, c.limit));
        EXPECT_EQ(MayHoldOverlongString(facts, c.limit), std::strlen(c.text) > c.limit / 2);
    }
}

TEST(OutlineFileTest, LoneSurrogatesAreReadAsTheirCodePoints)
{
    const auto rows = Parse(StoredFormCases()[1].bytes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Title(), "\xED\xB0\x80\xF0\x9F\x98\x80\xED\xA0\x80");
    EXPECT_EQ(rows[0]->Text(), "x\xED\xAF\xBFy");
}

TEST(OutlineFileTest, TheFormatDropsTrailingBytesAndTheRowCountOfAnOutlineWithoutRows)
{
    const std::string example = ToString(kWorkedExample);
    struct Case {
        const char* name;
        std::string bytes;
        std::string written;
    };
    // These inputs are accepted but not reproduced: bytes past the last row vanish, and an outline
    // without rows is written with count 0 whatever the file held.
    const Case cases[] = {
        {"trailing_bytes", example + "junk", example},
        {"empty_file", "", RowCount(0)},
        {"negative_count", RowCount(0x80000000u) + "anything", RowCount(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeOutlineRows(Parse(c.bytes)), c.written);
    }
}

// fuzz/corpus holds files the fuzzer found, every one of which opens: each must write back its own
// bytes, less what the format drops, and keep every item through an open, Expand All and
// Collapse All.
TEST(OutlineFileTest, EveryFileOfTheFuzzCorpusRoundTripsByteForByte)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ORLITH_FUZZ_CORPUS_DIR))
        files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the sequence the same from run to run.
    std::sort(files.begin(), files.end());
    // Without a minimum, an empty corpus directory would let the loop below pass without checking
    // anything.
    ASSERT_GE(files.size(), 300u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t bytesRead = 0;
        const auto rows = ParseOutlineRows(bytes, nullptr, &bytesRead);
        ASSERT_TRUE(rows.HasValue());
        // Named exceptions: the bytes after the rows, and the count of an outline without rows.
        const std::string kept = rows->empty() ? RowCount(0) : bytes.substr(0, bytesRead);
        // On a mismatch EXPECT_EQ would print both byte strings in full; here the scoped file name
        // identifies the case.
        EXPECT_TRUE(EncodeOutlineRows(*rows) == kept);

        // From here on only the number of items is compared. Opening, expanding and collapsing may
        // move items between visible rows and hidden arrays, so bytes and shape can change, but no
        // item may be lost or doubled.
        std::int64_t total = 0;
        for (const auto& row : *rows)
            total += row->CountSubtree();
        VisibleList list;
        ASSERT_FALSE(ReadOutline(bytes, list).has_value());
        EXPECT_EQ(list.TotalItemCount(), total);
        ExpandAll(list);
        CollapseAll(list);
        const auto saved = ParseOutlineRows(EncodeOutlineRows(list.Rows()));
        ASSERT_TRUE(saved.HasValue());
        std::int64_t savedTotal = 0;
        for (const auto& row : *saved)
            savedTotal += row->CountSubtree();
        EXPECT_EQ(savedTotal, total);
    }
}

TEST(OutlineFileTest, StoredFormsStillGiveAValidFileAfterEdits)
{
    // The tags 0x8003 and 0x7FFF name the second class record; once its item has moved away they
    // would name nothing, and the writer falls back to 0x8001.
    auto rows = Parse(StoredFormCases()[8].bytes);
    ASSERT_EQ(rows.size(), 2u);
    ItemArray hidden = rows[0]->TakeHiddenItems();
    hidden.pop_back();
    rows[0]->SetHiddenItems(std::move(hidden));
    const auto edited = ParseOutlineRows(EncodeOutlineRows(rows));
    ASSERT_TRUE(edited.HasValue());
    EXPECT_EQ(Dump(*edited), Dump(rows));

    // An edited text gets its true length again; a title stored 16-bit stays 16-bit.
    rows = Parse(StoredFormCases()[5].bytes);
    rows[0]->SetText("Q4");
    EXPECT_EQ(EncodeOutlineRows(rows).substr(6, 4), Dword(2));
    rows = Parse(StoredFormCases()[0].bytes);
    rows[0]->SetTitle("Abc");
    EXPECT_EQ(EncodeOutlineRows(rows).substr(4, 10), "\xFF" + Word(0xFFFE) + "\x03" + Units({u'A', u'b', u'c'}));
}

TEST(OutlineFileTest, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string file = RowCount(1) + std::string("\xFF\xFF\x00", 3) + all + RowCount(0) +
                             std::string("\0\0\0\0\0\x02\x00", 7);
    const auto rows = Parse(file);
    EXPECT_EQ(rows[0]->Title(), DecodeWindows1252(all));
    EXPECT_EQ(EncodeOutlineRows(rows), file);
}

TEST(OutlineFileTest, ReadingCollapsesRowsStoredExpandedAndSelectsRow0)
{
    ItemArray stored;
    stored.push_back(MakeItem("Top", 0, ItemState::Expanded));
    stored.push_back(MakeItem("Child", 1, ItemState::Leaf));
    stored.push_back(MakeItem("Next", 0, ItemState::Leaf));
    VisibleList list;
    int announcements = 0;
    list.SetSelectionAnnouncer([&] { ++announcements; });
    ASSERT_FALSE(ReadOutline(EncodeOutlineRows(stored), list).has_value());
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.ItemAt(0)->State(), ItemState::Collapsed);
    EXPECT_EQ(list.ItemAt(0)->GetHiddenItem(0)->Title(), "Child");
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_GT(announcements, 0);
}

TEST(OutlineFileTest, OpeningAndSavingKeepItemsStoredHiddenUnderExpandedItems)
{
    // Files need not meet the model's invariants: A is stored expanded yet hides X, and the hidden
    // B is stored expanded with its own hidden Y.
    const std::string stored = EncodeOutlineRows(ParseOutline("A0e[X1l] C1l D0c[B1e[Y2l]]"));
    VisibleList list;
    ASSERT_FALSE(ReadOutline(stored, list).has_value());
    // In this notation each item is title, level, state letter and hidden items in brackets.
    // Closing A puts the visible C ahead of X, which was hidden already. B keeps its expanded
    // state, because opening does not reach into items that are already hidden.
    EXPECT_EQ(FormatList(list), "A0c[C1l X1l] D0c[B1e[Y2l]]");
    ExpandAll(list);
    CollapseAll(list);
    // Expanding everything brings B into view, so the collapse that follows closes it as well, and
    // its state changes from e to c.
    EXPECT_EQ(FormatList(list), "A0c[C1l X1l] D0c[B1c[Y2l]]");
    const auto saved = ParseOutlineRows(EncodeOutlineRows(list.Rows()));
    ASSERT_TRUE(saved.HasValue());
    EXPECT_EQ(FormatRows(*saved), "A0c[C1l X1l] D0c[B1c[Y2l]]");
}

TEST(OutlineFileTest, AFailedReadLeavesTheListAsItWas)
{
    VisibleList list;
    list.Insert(0, MakeItem("Kept", 0, ItemState::Leaf));
    EXPECT_EQ(ReadOutline(ToString(kWorkedExample).substr(0, 50), list), OutlineReadError::UnexpectedFileFormat);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.ItemAt(0)->Title(), "Kept");
}

// Accepts bytes up to a total limit; a write that lands exactly on it still succeeds. The running
// total grows before the check, so once one write fails the following non-empty ones fail too.
class CountingSink final : public IByteSink {
public:
    explicit CountingSink(std::size_t failAfter) : m_failAfter(failAfter) {}
    bool Write(const char*, std::size_t size) override
    {
        m_written += size;
        return m_written <= m_failAfter;
    }

private:
    std::size_t m_failAfter;
    std::size_t m_written = 0;
};

TEST(OutlineFileTest, AFailingSinkFailsTheWrite)
{
    ItemArray rows;
    for (int i = 0; i < 20000; ++i)
        rows.push_back(MakeItem("Some title", 0, ItemState::Leaf, "text"));
    CountingSink failing(100000);
    EXPECT_FALSE(WriteOutlineRows(rows, failing));
    CountingSink roomy(1u << 30);
    EXPECT_TRUE(WriteOutlineRows(rows, roomy));
}

// Time stands still unless a test changes `now`, so the spacing of progress texts is exact and
// needs no waiting.
class FakeClock final : public IClock {
public:
    std::uint32_t TickCount() override { return now; }
    std::uint32_t now = 0;
};

class RecordingSink final : public IProgressSink {
public:
    void ShowProgressText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// Each item written advances the clock by 300 ms.
class TickingSink final : public IByteSink {
public:
    explicit TickingSink(FakeClock& clock) : m_clock(clock) {}
    bool Write(const char*, std::size_t) override { return true; }
    FakeClock& m_clock;
};

TEST(OutlineFileTest, ProgressIsReportedAtMostOnceASecond)
{
    FakeClock clock;
    clock.now = 5000;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);
    // Item 0 reports at 5000. The next item at least a second later is item 4 at 6200, then item 8
    // at 7400. The second is counted from the last report: on fixed steps from 5000, item 7 at
    // 7100 would have reported instead.
    for (int item = 0; item < 10; ++item) {
        meter.BeforeItem(ProgressKind::Saving, item, 10);
        clock.now += 300;
    }
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Saving file:  0% complete", "Saving file:  40% complete",
                                                    "Saving file:  80% complete"}));
}

TEST(OutlineFileTest, ProgressTextsAndPercentages)
{
    // A total of zero or below gives 0% instead of a division, and fractions round down, so
    // 2999999 of 3000000 is still 99%.
    EXPECT_EQ(ProgressMeter::Text(ProgressKind::Opening, 51, 102), "Opening file:  50% complete");
    EXPECT_EQ(ProgressMeter::Text(ProgressKind::Opening, -1, -1), "Opening file:  0% complete");
    EXPECT_EQ(ProgressMeter::Text(ProgressKind::Saving, 3, 0), "Saving file:  0% complete");
    EXPECT_EQ(ProgressMeter::Text(ProgressKind::Saving, 2999999, 3000000), "Saving file:  99% complete");
}

TEST(OutlineFileTest, ASaveReportsItsFirstItemAndNeverExceeds100Percent)
{
    FakeClock clock;
    clock.now = 100000;
    RecordingSink sink;
    ProgressMeter meter(clock, &sink);
    StringByteSink bytes;
    ASSERT_TRUE(WriteOutlineRows(WorkedExampleRows(), bytes, &meter));
    // The clock does not move during the save, so only the first item gets a text.
    EXPECT_EQ(sink.texts, std::vector<std::string>{"Saving file:  0% complete"});
    // Both calls share one meter, so the open is held back by the save's report as well. Exactly
    // 1000 ms is enough to let the next one through.
    clock.now += 1000;
    ASSERT_TRUE(ParseOutlineRows(bytes.Bytes(), &meter).HasValue());
    ASSERT_EQ(sink.texts.size(), 2u);
    // Opening measures progress in bytes: 4 of 102 is 3.9%, cut to 3.
    EXPECT_EQ(sink.texts[1], "Opening file:  3% complete"); // the first row starts after the 4-byte count
}

} // namespace
} // namespace orlith
