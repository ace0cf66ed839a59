// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/opml_reader.h"

#include "core/outline/expansion_state.h"
#include "core/program_texts.h"
#include "core/text/code_page.h"
#include "core/text/imported_text.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

namespace orlith {

namespace {

/// Room for <opml>, <body> and a few wrappers around the deepest outline allowed.
constexpr std::size_t kMaxElementNesting = kMaxOpmlNesting + 8;

/// What an open element is to the reader.
enum class Element : std::uint8_t { Opml, Head, ExpansionState, Body, Outline, Ignored };

// Holds the state of one expat run, reached by the static callbacks through the user data pointer.
// Start pushes each element it accepts onto m_elements and OnEnd pops it, so back() is the
// innermost open element; m_openItems does the same for outline elements alone. With outline A
// holding outline B, both are in rows, and while B is open m_openItems is {0, 1}.
class OpmlParse {
public:
    explicit OpmlParse(XML_Parser parser) : m_pParser(parser) {}

    ItemArray rows;
    // Empty when the element never appeared. An element without text leaves an empty string, which
    // later becomes an empty list of open lines rather than none.
    std::optional<std::string> expansionState;
    OpmlError error;
    // Once set, the handlers do nothing: expat may still make some calls after XML_StopParser, and
    // the element stack no longer matches them.
    bool failed = false;
    bool bodySeen = false;

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<OpmlParse*>(self)->Start(name, attributes);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char* /*name*/)
    {
        auto& parse = *static_cast<OpmlParse*>(self);
        // Expat still reports the end of an empty element whose start failed, which was never
        // pushed.
        if (parse.failed)
            return;
        // Looked at before the pop below, while back() is still the closing element. The item
        // stays in rows; only its index leaves the open ones.
        if (parse.m_elements.back() == Element::Outline)
            parse.m_openItems.pop_back();
        parse.m_elements.pop_back();
    }
    static void XMLCALL OnText(void* self, const XML_Char* text, int length)
    {
        auto& parse = *static_cast<OpmlParse*>(self);
        // Expat may deliver one element's text in several calls, so each piece is appended. The
        // optional holds a value here, since Start fills it before pushing ExpansionState. Text in
        // a child element is skipped, as the child is on top then.
        if (!parse.failed && !parse.m_elements.empty() && parse.m_elements.back() == Element::ExpansionState)
            parse.expansionState->append(text, static_cast<std::size_t>(length));
    }
    static void XMLCALL OnDoctype(void* self, const XML_Char* /*name*/, const XML_Char* /*sysid*/,
                                  const XML_Char* /*pubid*/, int /*hasInternalSubset*/)
    {
        // Failing at the start of the declaration stops the parse before entities declared in it
        // could be expanded, which can turn a small file into a huge text.
        static_cast<OpmlParse*>(self)->Fail("a document type declaration is not accepted in OPML");
    }
    static void XMLCALL OnEntity(void* self, const XML_Char* /*name*/, int /*isParameter*/, const XML_Char* /*value*/,
                                 int /*length*/, const XML_Char* /*base*/, const XML_Char* /*sysid*/,
                                 const XML_Char* /*pubid*/, const XML_Char* /*notation*/)
    {
        static_cast<OpmlParse*>(self)->Fail("entity declarations are not accepted in OPML");
    }

    // Records the first failure only. It must run inside a callback, where expat's position is
    // that of the current event. Expat counts columns from 0, hence the 1 added; its lines start
    // at 1 already.
    void Fail(std::string detail)
    {
        if (failed)
            return;
        failed = true;
        error.line = XML_GetCurrentLineNumber(m_pParser);
        error.column = XML_GetCurrentColumnNumber(m_pParser) + 1;
        error.detail = std::move(detail);
        XML_StopParser(m_pParser, XML_FALSE);
    }

private:
    void Start(const XML_Char* name, const XML_Char** attributes)
    {
        if (failed)
            return;
        // Ignored elements count here too, so unknown nesting is bounded as well as outlines.
        if (m_elements.size() >= kMaxElementNesting)
            return Fail("elements are nested more than " + std::to_string(kMaxElementNesting) + " deep");
        // Nothing below matches an Ignored parent, so the whole subtree of an unknown element is
        // ignored, including any outline elements in it.
        const Element parent = m_elements.empty() ? Element::Ignored : m_elements.back();
        Element element = Element::Ignored;
        if (m_elements.empty()) {
            if (std::strcmp(name, "opml") != 0)
                return Fail(std::string("not an OPML file: the root element is <") + name + ">, not <opml>");
            element = Element::Opml;
        } else if (parent == Element::Opml && std::strcmp(name, "head") == 0) {
            element = Element::Head;
        } else if (parent == Element::Head && std::strcmp(name, "expansionState") == 0) {
            element = Element::ExpansionState;
            expansionState.emplace(); // a second one replaces the first
        } else if (parent == Element::Opml && std::strcmp(name, "body") == 0) {
            element = Element::Body;
            bodySeen = true;
        } else if ((parent == Element::Body || parent == Element::Outline) && std::strcmp(name, "outline") == 0) {
            element = Element::Outline;
        }
        if (element == Element::Outline) {
            // The number of open items is the level the new one would get, so the highest level is
            // kMaxOpmlNesting - 1.
            if (m_openItems.size() >= static_cast<std::size_t>(kMaxOpmlNesting))
                return Fail("outline elements are nested more than " + std::to_string(kMaxOpmlNesting) + " deep");
            AddItem(attributes);
        }
        // Ignored elements are pushed too, because OnEnd pops for every end tag. The failing
        // returns above skip the push, which OnEnd allows for by testing failed.
        m_elements.push_back(element);
    }

    void AddItem(const XML_Char** attributes)
    {
        auto item = std::make_unique<COutlineListBoxItem>();
        item->SetLevel(static_cast<int>(m_openItems.size()));
        item->SetState(ItemState::Leaf);
        // Expat passes names and values in turn, ended by a null name. Attributes other than these
        // two are dropped.
        for (const XML_Char** a = attributes; a[0] != nullptr; a += 2) {
            // Most strings are in the imported form already and are taken without a copy of
            // their own.
            const std::string_view value = a[1];
            if (std::strcmp(a[0], "text") == 0) {
                if (IsImportedTitle(value))
                    item->SetTitle(value);
                else
                    item->SetTitle(ImportedTitle(value));
            } else if (std::strcmp(a[0], "_note") == 0) {
                if (IsImportedText(value))
                    item->SetText(value);
                else
                    item->SetText(ImportedText(value));
            }
        }
        // An item starts as a leaf and its first child makes it expanded. This comes before the
        // push below, after which back() would be the new item, whose row does not exist yet.
        if (!m_openItems.empty())
            rows[m_openItems.back()]->SetState(ItemState::Expanded);
        m_openItems.push_back(rows.size());
        rows.push_back(std::move(item));
    }

    XML_Parser m_pParser;
    std::vector<Element> m_elements;      // every open element, outermost first
    std::vector<std::size_t> m_openItems; // the rows of the open outline elements
};

/// ISO-8859-15 is ISO-8859-1 but for these eight bytes.
constexpr std::pair<unsigned char, char32_t> kLatin9Differences[] = {
    {0xA4, 0x20AC}, {0xA6, 0x0160}, {0xA8, 0x0161}, {0xB4, 0x017D},
    {0xB8, 0x017E}, {0xBC, 0x0152}, {0xBD, 0x0153}, {0xBE, 0x0178},
};

// The names given must be in lower case, as only the declared name is folded.
bool NameIsOneOf(const XML_Char* name, std::initializer_list<std::string_view> names)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(names.begin(), names.end(), lower) != names.end();
}

/// The single-byte encodings expat does not know itself but outliners of the Windows world
/// declare: each byte's code point, so expat decodes them as it does ISO-8859-1.
int XMLCALL OnUnknownEncoding(void* /*data*/, const XML_Char* name, XML_Encoding* info)
{
    const bool windows1252 = NameIsOneOf(name, {"windows-1252", "cp1252", "x-cp1252"});
    const bool latin9 = NameIsOneOf(name, {"iso-8859-15", "iso8859-15", "iso_8859-15", "latin-9", "latin9", "l9"});
    // Expat then reports an unknown encoding through its status, with parse.failed still unset.
    if (!windows1252 && !latin9)
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        info->map[byte] = windows1252 ? static_cast<int>(Windows1252CodePoint(static_cast<unsigned char>(byte))) : byte;
    }
    if (latin9) {
        // Overwrites eight entries of the identity map: byte 0xA4 becomes 0x20AC, while 0xA5 stays
        // 0xA5.
        for (const auto& [byte, cp] : kLatin9Differences)
            info->map[byte] = static_cast<int>(cp);
    }
    info->data = nullptr;
    // Every byte is a whole character in these encodings, so expat needs no function to convert
    // longer sequences.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

Expected<OpmlOutline, OpmlError> ReadOpmlOutline(std::string_view bytes)
{
    using Result = Expected<OpmlOutline, OpmlError>;
    // Declared before parse, which keeps the bare pointer, so the parser outlives it and is freed
    // on every return.
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return Result::Failure(OpmlError{0, 0, Tr(texts::kOutOfMemory)});
    OpmlParse parse(parser.get());
    XML_SetUserData(parser.get(), &parse);
    XML_SetElementHandler(parser.get(), OpmlParse::OnStart, OpmlParse::OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OpmlParse::OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OpmlParse::OnDoctype);
    XML_SetEntityDeclHandler(parser.get(), OpmlParse::OnEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);

    // Fed in pieces: XML_Parse takes an int length.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t pos = 0;
    // Empty input still gets one call, marked last, so expat reports the missing root element. An
    // input of 2,500,000 bytes goes in as 1,048,576, 1,048,576 and 402,848, the third marked last.
    do {
        const std::size_t size = std::min(kPiece, bytes.size() - pos);
        const bool last = pos + size == bytes.size();
        const XML_Status status = XML_Parse(parser.get(), bytes.data() + pos, static_cast<int>(size), last);
        // Tested before the status: stopping the parser makes XML_Parse fail too, with a general
        // abort error that would hide the detail.
        if (parse.failed)
            return Result::Failure(std::move(parse.error));
        if (status != XML_STATUS_OK) {
            return Result::Failure(OpmlError{XML_GetCurrentLineNumber(parser.get()),
                                             XML_GetCurrentColumnNumber(parser.get()) + 1,
                                             XML_ErrorString(XML_GetErrorCode(parser.get()))});
        }
        pos += size;
    } while (pos < bytes.size());
    // A file with no <body> holds no outline at all, which is not an empty one.
    if (!parse.bodySeen)
        return Result::Failure(OpmlError{0, 0, "there is no <body> element in <opml>"});
    OpmlOutline outline;
    outline.rows = std::move(parse.rows);
    if (parse.expansionState)
        outline.openLines = ParseExpansionState(*parse.expansionState);
    return outline;
}

// Drops the expansion state, so every item with children comes back expanded.
Expected<ItemArray, OpmlError> ReadOpml(std::string_view bytes)
{
    using Result = Expected<ItemArray, OpmlError>;
    auto outline = ReadOpmlOutline(bytes);
    if (!outline)
        return Result::Failure(outline.Error());
    return std::move(outline->rows);
}

// Moves the rows out, so it is meant to be called once. An empty list of lines still goes through
// CloseBranchesNotListed; only a missing one leaves the rows as read.
ItemArray OpmlOutline::TakeRowsAsLeft()
{
    if (!openLines)
        return std::move(rows);
    return CloseBranchesNotListed(std::move(rows), *openLines);
}

// Keeps the order given: {1, 4, 12} becomes "1,4,12", and an empty list an empty string.
std::string ExpansionStateText(const std::vector<std::size_t>& lines)
{
    std::string text;
    for (const std::size_t line : lines) {
        if (!text.empty())
            text += ',';
        text += std::to_string(line);
    }
    return text;
}

// Anything but a digit separates numbers, so "1, 4;x7" gives 1, 4 and 7, and a minus sign is
// skipped. Order and duplicates are kept.
std::vector<std::size_t> ParseExpansionState(std::string_view text)
{
    std::vector<std::size_t> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        if (text[pos] < '0' || text[pos] > '9') {
            ++pos;
            continue;
        }
        std::size_t line = 0;
        bool tooLarge = false;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            const std::size_t digit = static_cast<std::size_t>(text[pos] - '0');
            // Tests whether line * 10 + digit would pass the maximum before computing it. With a
            // maximum of 255, 25 may take a 5 but not a 6. The flag stays set, since a wrapped
            // value can look small again, and the loop still consumes the remaining digits so they
            // are not read as another number.
            tooLarge = tooLarge || line > (std::numeric_limits<std::size_t>::max() - digit) / 10;
            line = line * 10 + digit;
        }
        if (!tooLarge)
            lines.push_back(line);
    }
    return lines;
}

} // namespace orlith
