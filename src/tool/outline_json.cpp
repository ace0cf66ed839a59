#include "outline_json.h"

#include "model/outline_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace orlith::tool {

using Owned = COutlineListBoxItem::Owned;
using nlohmann::json;

namespace {

// Indentation stops growing here, so that a deeply nested outline costs linear output, not quadratic.
constexpr std::size_t kMaxIndentDepth = 32;
constexpr std::int64_t kMaxSixteenBit = 65535;

const char* StateName(int state)
{
    switch (state) {
    case COutlineListBoxItem::stateCollapsed:
        return "collapsed";
    case COutlineListBoxItem::stateExpanded:
        return "expanded";
    case COutlineListBoxItem::stateLeaf:
        return "leaf";
    default:
        return nullptr;
    }
}

void AppendIndent(std::string& out, std::size_t depth)
{
    out.append(2 * std::min(depth, kMaxIndentDepth), ' ');
}

// The core holds valid UTF-8, so only quotes, backslashes and control characters need escapes.
void AppendString(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Everything of an item but its hidden elements; leaves the "hidden" array open.
void AppendItemHead(std::string& out, const COutlineListBoxItem& item)
{
    out += "{\"title\": ";
    AppendString(out, item.m_strTitle);
    out += ", \"text\": ";
    AppendString(out, item.m_strText);
    out += ", \"level\": ";
    out += std::to_string(item.m_nLevel);
    out += ", \"state\": ";
    if (const char* name = StateName(item.m_nState))
        AppendString(out, name);
    else
        out += std::to_string(item.m_nState);
    out += ", \"hidden\": [";
}

} // namespace

std::string OutlineToJson(const std::vector<Owned>& rows)
{
    struct Frame {
        const std::vector<Owned>* items;
        std::size_t next;
    };
    std::string out = "{\"rows\": [";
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
        frames.push_back({&item->m_hiddenItems, 0});
    }
    out += '\n';
    return out;
}

namespace {

constexpr const char* kItemKeys[] = {"title", "text", "level", "state", "hidden"};

// An item at hidden nesting h is a JSON object at depth 2 + 2h (the top object is depth 0, the rows
// array 1), and its hidden array is one deeper; nothing valid goes past the deepest such array.
constexpr int kMaxJsonDepth = 3 + 2 * kMaxNestingDepth;

const std::string kTooDeep = "hidden items are nested more than " + std::to_string(kMaxNestingDepth)
                             + " levels deep";

struct TooDeep {};

std::string Describe(const json& value)
{
    switch (value.type()) {
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string: {
        const auto& text = value.get_ref<const json::string_t&>();
        if (text.size() > 40)
            return "a string";
        break;
    }
    default:
        break;
    }
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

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

std::string SyntaxErrorMessage(std::string_view text, const json::parse_error& error)
{
    // error.byte counts the bytes read up to and including the offending one.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    const auto [line, column] = LineAndColumn(text, offset);
    // The library's own text reads "[json.exception.parse_error.101] parse error at ...: DETAIL".
    std::string detail = error.what();
    const std::size_t start = detail.find("parse error");
    const std::size_t colon = detail.find(": ", start == std::string::npos ? 0 : start);
    if (colon != std::string::npos)
        detail.erase(0, colon + 2);
    return "invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": "
           + detail;
}

// Converts the parsed document to items depth first with an explicit stack, so that nesting
// costs heap, never stack.
class JsonOutlineBuilder {
public:
    Expected<std::vector<Owned>, std::string> Build(const json& document);

private:
    struct Frame {
        const json* elements;
        std::size_t next;
        std::vector<Owned>* target;
    };

    bool ConvertElement(const json& element);
    bool ReadItem(const json& object, COutlineListBoxItem& item, const json*& hidden);
    /// Records a problem with the current element, or with its `member` (".level" and so on).
    bool Fail(std::string_view member, const std::string& problem);
    std::string PathOfCurrent() const;

    std::vector<Frame> m_frames;
    std::string m_error;
};

std::string JsonOutlineBuilder::PathOfCurrent() const
{
    // The current element is the one just taken from the top frame.
    std::vector<std::string> segments;
    for (std::size_t i = 0; i < m_frames.size(); ++i)
        segments.push_back((i == 0 ? "rows[" : "hidden[") + std::to_string(m_frames[i].next - 1) + "]");
    constexpr std::size_t kKeep = 4;
    std::string path;
    for (std::size_t i = 0; i < segments.size(); ++i) {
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

Expected<std::vector<Owned>, std::string> JsonOutlineBuilder::Build(const json& document)
{
    using Result = Expected<std::vector<Owned>, std::string>;
    if (!document.is_object())
        return Result::Failure("the top level: expected an object {\"rows\": [...]}, found " + Describe(document));
    for (const auto& [key, value] : document.items()) {
        if (key != "rows")
            return Result::Failure("the top level: unknown key \"" + key + "\"");
    }
    const auto rows = document.find("rows");
    if (rows == document.end())
        return Result::Failure("the top level: missing \"rows\"");
    if (!rows->is_array())
        return Result::Failure("rows: expected an array, found " + Describe(*rows));

    std::vector<Owned> result;
    m_frames.push_back({&*rows, 0, &result});
    while (!m_frames.empty()) {
        Frame& top = m_frames.back();
        if (top.next == top.elements->size()) {
            m_frames.pop_back();
            continue;
        }
        const json& element = (*top.elements)[top.next++];
        if (!ConvertElement(element))
            return Result::Failure(m_error);
    }
    return result;
}

bool JsonOutlineBuilder::ConvertElement(const json& element)
{
    const bool isRow = m_frames.size() == 1;
    if (element.is_null() && !isRow) {
        m_frames.back().target->push_back(nullptr);
        return true;
    }
    if (!element.is_object()) {
        const char* expected = isRow ? "expected an item object" : "expected an item object or null";
        return Fail("", std::string(expected) + ", found " + Describe(element));
    }
    // The reader accepts empty slots one level deeper than items, so only items are counted.
    if (m_frames.size() - 1 > static_cast<std::size_t>(kMaxNestingDepth))
        return Fail("", kTooDeep);
    auto item = std::make_unique<COutlineListBoxItem>();
    const json* hidden = nullptr;
    if (!ReadItem(element, *item, hidden))
        return false;
    COutlineListBoxItem& placed = *item;
    m_frames.back().target->push_back(std::move(item));
    if (hidden != nullptr && !hidden->empty())
        m_frames.push_back({hidden, 0, &placed.m_hiddenItems});
    return true;
}

// A whole number from 0 to 65535, as the file stores levels and states.
std::optional<int> SixteenBitValue(const json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(kMaxSixteenBit))
            return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number <= kMaxSixteenBit)
            return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<int> StateValue(const json& value)
{
    if (value.is_string()) {
        const auto& name = value.get_ref<const json::string_t&>();
        for (int state = 0; state <= COutlineListBoxItem::stateLeaf; ++state) {
            if (name == StateName(state))
                return state;
        }
        return std::nullopt;
    }
    return SixteenBitValue(value);
}

bool JsonOutlineBuilder::ReadItem(const json& object, COutlineListBoxItem& item, const json*& hidden)
{
    for (const auto& [key, value] : object.items()) {
        if (std::find(std::begin(kItemKeys), std::end(kItemKeys), key) == std::end(kItemKeys))
            return Fail("", "unknown key \"" + key + "\"");
    }
    for (const char* required : {"title", "level", "state"}) {
        if (!object.contains(required))
            return Fail("", std::string("missing \"") + required + "\"");
    }

    const json& title = object["title"];
    if (!title.is_string())
        return Fail(".title", "expected a string, found " + Describe(title));
    item.m_strTitle = title.get<std::string>();

    if (const auto text = object.find("text"); text != object.end()) {
        if (!text->is_string())
            return Fail(".text", "expected a string, found " + Describe(*text));
        item.m_strText = text->get<std::string>();
    }

    const json& level = object["level"];
    const std::optional<int> levelValue = SixteenBitValue(level);
    if (!levelValue)
        return Fail(".level", "expected a whole number from 0 to 65535, found " + Describe(level));
    item.m_nLevel = *levelValue;

    const json& state = object["state"];
    const std::optional<int> stateValue = StateValue(state);
    if (!stateValue) {
        return Fail(".state", "expected \"collapsed\", \"expanded\", \"leaf\" or a whole number from 0 "
                                     "to 65535, found " + Describe(state));
    }
    item.m_nState = *stateValue;

    if (const auto found = object.find("hidden"); found != object.end()) {
        if (!found->is_array())
            return Fail(".hidden", "expected an array, found " + Describe(*found));
        hidden = &*found;
    }
    return true;
}

} // namespace

Expected<std::vector<Owned>, std::string> OutlineFromJson(std::string_view text)
{
    using Result = Expected<std::vector<Owned>, std::string>;
    // The library parses without recursion, but an absurdly deep document would still cost memory
    // for nothing: stop at the first container deeper than any valid outline needs.
    const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)
            && depth > kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    json document;
    try {
        document = json::parse(text.begin(), text.end(), limitDepth);
    } catch (const json::parse_error& error) {
        return Result::Failure(SyntaxErrorMessage(text, error));
    } catch (const TooDeep&) {
        return Result::Failure(kTooDeep);
    } catch (const json::exception& error) {
        return Result::Failure(std::string("invalid JSON: ") + error.what());
    }
    return JsonOutlineBuilder().Build(document);
}

} // namespace orlith::tool
