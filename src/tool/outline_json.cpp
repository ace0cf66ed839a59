// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/outline_json.h"

#include "core/format/outline_file.h"
#include "core/text/imported_text.h"
#include "core/text/utf8.h"
#include "tool/json_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace orlith::tool {

using Owned = COutlineListBoxItem::Owned;

namespace {

// Indentation stops growing here, so that a deeply nested outline costs linear output, not quadratic.
constexpr std::size_t kMaxIndentDepth = 32;
constexpr std::int64_t kMaxSixteenBit = 65535;

const char* StateName(int state)
{
    switch (static_cast<ItemState>(state)) {
    case ItemState::Collapsed:
        return "collapsed";
    case ItemState::Expanded:
        return "expanded";
    case ItemState::Leaf:
        return "leaf";
    default:
        return nullptr;
    }
}

// The top-level key and value that say the strings are exactly as stored, not imported text.
constexpr std::string_view kStringsKey = "strings";
constexpr std::string_view kExactStrings = "exact";

/// Calls `visit` with every item of `rows` and of their hidden branches, iteratively.
template <typename Visit>
void ForEachItemIn(const ItemArray& rows, Visit&& visit)
{
    std::vector<const ItemArray*> pending{&rows};
    while (!pending.empty()) {
        const ItemArray& items = *pending.back();
        pending.pop_back();
        for (auto& item : items) {
            if (item == nullptr)
                continue;
            visit(*item);
            pending.push_back(&item->HiddenItems());
        }
    }
}

/// Whether some title or text would change if read as imported text.
bool NeedsExactStrings(const ItemArray& rows)
{
    bool needed = false;
    ForEachItemIn(rows, [&needed](const COutlineListBoxItem& item) {
        needed = needed || !IsImportedTitle(item.Title()) || !IsImportedText(item.Text());
    });
    return needed;
}

// Two spaces a level, so 64 at depth 32 and at any greater depth.
void AppendIndent(std::string& out, std::size_t depth)
{
    out.append(2 * std::min(depth, kMaxIndentDepth), ' ');
}

// Everything of an item but its hidden elements; leaves the "hidden" array open.
void AppendItemHead(std::string& out, const COutlineListBoxItem& item)
{
    out += "{\"title\": ";
    AppendJsonString(out, item.Title());
    out += ", \"text\": ";
    AppendJsonString(out, item.Text());
    out += ", \"level\": ";
    out += std::to_string(item.Level());
    out += ", \"state\": ";
    if (const char* name = StateName(item.StoredState()))
        AppendJsonString(out, name);
    else
        out += std::to_string(item.StoredState());
    out += ", \"hidden\": [";
}

} // namespace

// Appends text as a quoted JSON string. A lone surrogate in its 3-byte form is written as an
// escape, because JsonPullReader refuses it as raw text. Other characters from 0x80 up are copied
// as they are. Malformed bytes become U+FFFD, so they are not restored on reading.
void AppendJsonString(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    auto appendUnit = [&out](char32_t unit) {
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(unit >> shift) & 0xF];
    };
    out += '"';
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const DecodedCodePoint decoded = DecodeUtf8At(text, pos);
            if (decoded.malformed)
                out += "\xEF\xBF\xBD";
            else if (IsSurrogate(decoded.cp))
                appendUnit(decoded.cp);
            else
                out.append(text.substr(pos, decoded.length));
            // Malformed input moves on by the decoded length as well, so DecodeUtf8At has to
            // report at least one byte or the loop would not end.
            pos += decoded.length;
            continue;
        }
        ++pos;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                appendUnit(static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    out += '"';
}

std::string OutlineToJson(const ItemArray& rows)
{
    struct Frame {
        const ItemArray* items;
        std::size_t next;
    };
    std::string out = "{";
    if (NeedsExactStrings(rows)) {
        AppendJsonString(out, kStringsKey);
        out += ": ";
        AppendJsonString(out, kExactStrings);
        out += ", ";
    }
    out += "\"rows\": [";
    std::vector<Frame> frames{{&rows, 0}};
    while (!frames.empty()) {
        Frame& top = frames.back();
        if (top.next == top.items->size()) {
            const bool hadElements = !top.items->empty();
            frames.pop_back();
            if (hadElements) {
                out += '\n';
                AppendIndent(out, frames.size());
            }
            out += "]}";
            continue;
        }
        const COutlineListBoxItem* item = (*top.items)[top.next].get();
        if (top.next > 0)
            out += ',';
        ++top.next;
        out += '\n';
        AppendIndent(out, frames.size());
        if (item == nullptr) {
            out += "null";
            continue;
        }
        AppendItemHead(out, *item);
        frames.push_back({&item->HiddenItems(), 0});
    }
    out += '\n';
    return out;
}

namespace {

// An item at hidden nesting h is a JSON object inside 2 + 2h containers (the top object, the rows
// array, then an item and its hidden array per level), and its hidden array inside one more;
// nothing valid goes deeper than the deepest such array.
constexpr std::size_t kMaxJsonDepth = 3 + 2 * static_cast<std::size_t>(kMaxNestingDepth);

const std::string kTooDeep = "hidden items are nested more than " + std::to_string(kMaxNestingDepth) + " levels deep";

// A string of more bytes than this is only called "a string" in a message, not quoted.
constexpr std::size_t kMaxQuotedLength = 40;

// Line and column (both from 1, the column in characters) of the byte at `offset`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) { // continuation bytes belong to the character before
            ++column;
        }
    }
    return {line, column};
}

// A whole number from 0 to 65535, as the file stores levels and states, written as such.
std::optional<int> SixteenBitValue(const std::string& number)
{
    std::string_view digits = number;
    // The one signed form let through, as JSON allows this spelling of zero. Fractions and
    // exponents are refused even when the value is whole, so 5.0 and 1e2 give nothing.
    if (digits == "-0")
        return 0;
    // Five digits reach at most 99999, so the sum below can't overflow. Values from 65536 up are
    // refused by the last test.
    if (digits.empty() || digits.size() > 5)
        return std::nullopt;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxSixteenBit)
        return std::nullopt;
    return value;
}

// Builds the outline from the reader's events with explicit stacks, so that nesting costs heap,
// never stack, and every element costs the same whatever the array's length.
class JsonOutlineBuilder {
public:
    explicit JsonOutlineBuilder(std::string_view text) : m_text(text), m_reader(text, kMaxJsonDepth) {}

    Expected<ItemArray, std::string> Build();

private:
    // One bit each, so that ItemFrame::seen can hold the set of keys met so far: title and level
    // give 1 + 4 = 5.
    enum Key : unsigned { kTitle = 1, kText = 2, kLevel = 4, kState = 8, kHidden = 16 };

    enum class Expect { TopObject, TopKey, StringsValue, RowsArray, Element, ItemKey, ItemValue };

    /// The rows array (no owner) or the hidden array of `owner`.
    struct ArrayFrame {
        COutlineListBoxItem* owner = nullptr;
        std::size_t count = 0;
    };
    // An item whose object is still open. The pointer stays good while the arrays grow, as the
    // vectors hold pointers to the items and not the items themselves.
    struct ItemFrame {
        COutlineListBoxItem* item;
        unsigned seen = 0;
        Key pending = kTitle;
    };

    using Result = Expected<ItemArray, std::string>;

    bool Step(const JsonEvent& event);
    bool OnTopKey(const JsonEvent& event);
    bool OnElement(const JsonEvent& event);
    bool OnItemKey(const JsonEvent& event);
    bool OnItemValue(const JsonEvent& event);
    bool FinishItem();
    void Add(const ArrayFrame& array, Owned item)
    {
        if (array.owner)
            array.owner->AddHiddenItem(std::move(item));
        else
            m_rows.push_back(std::move(item));
    }
    /// Records a problem with the current element, or with its `member` (".level" and so on).
    bool Fail(std::string_view member, const std::string& problem);
    bool FailPlain(const std::string& message)
    {
        m_error = message;
        return false;
    }
    std::string PathOfCurrent() const;
    static std::string Describe(const JsonEvent& event);

    std::string_view m_text;
    JsonPullReader m_reader;
    Expect m_expect = Expect::TopObject;
    bool m_bRowsSeen = false;
    bool m_bStringsSeen = false;
    bool m_bExactStrings = false;
    ItemArray m_rows;
    std::vector<ArrayFrame> m_arrays; // the rows array, then one hidden array per open item
    std::vector<ItemFrame> m_items;   // the open items, outermost first
    std::string m_error;
};

std::string JsonOutlineBuilder::Describe(const JsonEvent& event)
{
    switch (event.kind) {
    case JsonEventKind::ObjectStart:
        return "an object";
    case JsonEventKind::ArrayStart:
        return "an array";
    case JsonEventKind::String: {
        if (event.text.size() > kMaxQuotedLength)
            return "a string";
        std::string quoted;
        AppendJsonString(quoted, event.text);
        return quoted;
    }
    case JsonEventKind::Number:
        return event.text;
    case JsonEventKind::True:
        return "true";
    case JsonEventKind::False:
        return "false";
    case JsonEventKind::Null:
        return "null";
    default:
        return "nothing";
    }
}

// Gives a path such as rows[2].hidden[0]. Each open array must have counted an element by the time
// this is called, or count - 1 would wrap round.
std::string JsonOutlineBuilder::PathOfCurrent() const
{
    // The current element is the last one counted in each open array.
    std::vector<std::string> segments;
    for (std::size_t i = 0; i < m_arrays.size(); ++i)
        segments.push_back((i == 0 ? "rows[" : "hidden[") + std::to_string(m_arrays[i].count - 1) + "]");
    constexpr std::size_t kKeep = 4;
    std::string path;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Above 12 segments the middle is left out. With 20, the first 4 are written, then "(12
        // more levels)", and i jumps from 4 to 15 so that the loop's own step goes on at 16 with
        // the last 4.
        if (segments.size() > 3 * kKeep && i == kKeep) {
            const std::size_t skipped = segments.size() - 2 * kKeep;
            path += ".(" + std::to_string(skipped) + " more levels)";
            i += skipped - 1;
            continue;
        }
        if (i > 0)
            path += '.';
        path += segments[i];
    }
    return path;
}

bool JsonOutlineBuilder::Fail(std::string_view member, const std::string& problem)
{
    // Built only on failure: the path is as long as the nesting is deep.
    m_error = PathOfCurrent() + std::string(member) + ": " + problem;
    return false;
}

JsonOutlineBuilder::Result JsonOutlineBuilder::Build()
{
    JsonEvent event;
    for (;;) {
        if (!m_reader.Next(event)) {
            const JsonPullReader::Failure& failure = m_reader.Error();
            if (failure.tooDeep)
                return Result::Failure(kTooDeep);
            const auto [line, column] = LineAndColumn(m_text, failure.offset);
            return Result::Failure("invalid JSON at line " + std::to_string(line) + ", column " +
                                   std::to_string(column) + ": " + failure.detail);
        }
        if (event.kind == JsonEventKind::End) {
            if (!m_bExactStrings) {
                ForEachItemIn(m_rows, [](COutlineListBoxItem& item) {
                    if (!IsImportedTitle(item.Title()))
                        item.SetTitle(ImportedTitle(item.Title()));
                    if (!IsImportedText(item.Text()))
                        item.SetText(ImportedText(item.Text()));
                });
            }
            return std::move(m_rows);
        }
        if (!Step(event))
            return Result::Failure(m_error);
    }
}

bool JsonOutlineBuilder::Step(const JsonEvent& event)
{
    switch (m_expect) {
    case Expect::TopObject:
        if (event.kind != JsonEventKind::ObjectStart)
            return FailPlain("the top level: expected an object {\"rows\": [...]}, found " + Describe(event));
        m_expect = Expect::TopKey;
        return true;
    case Expect::TopKey:
        return OnTopKey(event);
    case Expect::StringsValue:
        if (event.kind != JsonEventKind::String || event.text != kExactStrings)
            return FailPlain("strings: expected \"exact\", found " + Describe(event));
        m_bExactStrings = true;
        m_expect = Expect::TopKey;
        return true;
    case Expect::RowsArray:
        if (event.kind != JsonEventKind::ArrayStart)
            return FailPlain("rows: expected an array, found " + Describe(event));
        m_arrays.push_back({nullptr});
        m_expect = Expect::Element;
        return true;
    case Expect::Element:
        return OnElement(event);
    case Expect::ItemKey:
        return OnItemKey(event);
    case Expect::ItemValue:
        return OnItemValue(event);
    }
    return true;
}

bool JsonOutlineBuilder::OnTopKey(const JsonEvent& event)
{
    if (event.kind == JsonEventKind::ObjectEnd) {
        if (!m_bRowsSeen)
            return FailPlain("the top level: missing \"rows\"");
        return true; // the reader ends the document
    }
    if (event.text == kStringsKey) {
        if (m_bStringsSeen)
            return FailPlain("the top level: \"strings\" is given twice");
        m_bStringsSeen = true;
        m_expect = Expect::StringsValue;
        return true;
    }
    if (event.text != "rows")
        return FailPlain("the top level: unknown key \"" + event.text + "\"");
    if (m_bRowsSeen)
        return FailPlain("the top level: \"rows\" is given twice");
    m_bRowsSeen = true;
    m_expect = Expect::RowsArray;
    return true;
}

bool JsonOutlineBuilder::OnElement(const JsonEvent& event)
{
    ArrayFrame& array = m_arrays.back();
    if (event.kind == JsonEventKind::ArrayEnd) {
        m_arrays.pop_back();
        m_expect = m_items.empty() ? Expect::TopKey : Expect::ItemKey;
        return true;
    }
    ++array.count;
    const bool isRow = m_arrays.size() == 1;
    if (event.kind == JsonEventKind::Null && !isRow) {
        Add(array, nullptr);
        return true;
    }
    if (event.kind != JsonEventKind::ObjectStart) {
        const char* expected = isRow ? "expected an item object" : "expected an item object or null";
        return Fail("", std::string(expected) + ", found " + Describe(event));
    }
    // The reader accepts empty slots one level deeper than items, so only items are counted.
    if (m_arrays.size() - 1 > static_cast<std::size_t>(kMaxNestingDepth))
        return FailPlain(kTooDeep);
    auto item = std::make_unique<COutlineListBoxItem>();
    m_items.push_back({item.get()});
    Add(array, std::move(item));
    m_expect = Expect::ItemKey;
    return true;
}

// Notes the key in pending and leaves its value to OnItemValue. Keys may come in any order but
// only once each, and the comparison is exact, so "Title" is unknown.
bool JsonOutlineBuilder::OnItemKey(const JsonEvent& event)
{
    if (event.kind == JsonEventKind::ObjectEnd)
        return FinishItem();
    static const std::pair<const char*, Key> kKeys[] = {
        {"title", kTitle}, {"text", kText}, {"level", kLevel}, {"state", kState}, {"hidden", kHidden}};
    ItemFrame& frame = m_items.back();
    for (const auto& [name, key] : kKeys) {
        if (event.text == name) {
            if (frame.seen & key)
                return Fail("", "\"" + event.text + "\" is given twice");
            frame.seen |= key;
            frame.pending = key;
            m_expect = Expect::ItemValue;
            return true;
        }
    }
    return Fail("", "unknown key \"" + event.text + "\"");
}

bool JsonOutlineBuilder::OnItemValue(const JsonEvent& event)
{
    ItemFrame& frame = m_items.back();
    COutlineListBoxItem& item = *frame.item;
    m_expect = Expect::ItemKey;
    switch (frame.pending) {
    case kTitle:
    case kText:
        if (event.kind != JsonEventKind::String)
            return Fail(frame.pending == kTitle ? ".title" : ".text", "expected a string, found " + Describe(event));
        if (frame.pending == kTitle)
            item.SetTitle(event.text);
        else
            item.SetText(event.text);
        return true;
    case kLevel: {
        const std::optional<int> level = event.kind == JsonEventKind::Number ? SixteenBitValue(event.text)
                                                                             : std::nullopt;
        if (!level)
            return Fail(".level", "expected a whole number from 0 to 65535, found " + Describe(event));
        item.SetLevel(*level);
        return true;
    }
    case kState: {
        std::optional<int> state;
        if (event.kind == JsonEventKind::Number) {
            state = SixteenBitValue(event.text);
        } else if (event.kind == JsonEventKind::String) {
            for (int value = 0; value <= static_cast<int>(ItemState::Leaf); ++value)
                if (event.text == StateName(value))
                    state = value;
        }
        if (!state) {
            return Fail(".state", "expected \"collapsed\", \"expanded\", \"leaf\" or a whole number from 0 "
                                  "to 65535, found " +
                                      Describe(event));
        }
        item.SetStoredState(*state);
        return true;
    }
    case kHidden:
        if (event.kind != JsonEventKind::ArrayStart)
            return Fail(".hidden", "expected an array, found " + Describe(event));
        m_arrays.push_back({&item});
        m_expect = Expect::Element;
        return true;
    }
    return true;
}

// Runs at the item's closing brace. Text and hidden may be absent and then keep what a new item
// starts with; the other three are required. With only title and state, seen is 1 + 8 = 9, which
// has no bit in common with kLevel, so the error names "level".
bool JsonOutlineBuilder::FinishItem()
{
    const unsigned seen = m_items.back().seen;
    for (const auto& [name, key] :
         {std::pair{"title", kTitle}, std::pair{"level", kLevel}, std::pair{"state", kState}}) {
        if (!(seen & key))
            return Fail("", std::string("missing \"") + name + "\"");
    }
    m_items.pop_back();
    m_expect = Expect::Element;
    return true;
}

} // namespace

Expected<ItemArray, std::string> OutlineFromJson(std::string_view text)
{
    return JsonOutlineBuilder(text).Build();
}

} // namespace orlith::tool
