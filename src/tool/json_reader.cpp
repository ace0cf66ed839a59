// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/json_reader.h"

#include "core/text/utf8.h"

#include <cstdint>

namespace orlith::tool {

namespace {

// Reads JSON text as a stream of events, one for each call of Next, without building a tree. What
// may come next is held in m_expect, and the brackets still open are held as a stack in m_open;
// together they replace recursion. Values, strings, numbers and literals are read by helpers that
// advance m_pos through the shared text. The first error records its offset and detail and moves
// the reader to Finished, after which no more events come.
std::string Quoted(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
        static const char kHex[] = "0123456789ABCDEF";
        return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
    }
    return std::string("'") + c + "'";
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

JsonPullReader::JsonPullReader(std::string_view text, std::size_t maxDepth) : m_text(text), m_nMaxDepth(maxDepth)
{
    // A leading UTF-8 byte order mark is stepped over. Error offsets still count its three bytes,
    // since they are positions in the whole text.
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
}

// Returns false so that a reading method can end with "return Fail(...)". Setting Finished makes
// the failure final: later calls of Next return false and leave the recorded error alone.
bool JsonPullReader::Fail(std::size_t offset, std::string detail)
{
    m_error.offset = offset;
    m_error.detail = std::move(detail);
    m_expect = Expect::Finished;
    return false;
}

void JsonPullReader::SkipWhitespace()
{
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
    }
}

// Loops because a colon or a comma changes only the state and gives no event. False comes back
// both after an error and on calls after the End event, so a caller has to notice End to tell the
// two apart. On false the event's content means nothing.
bool JsonPullReader::Next(JsonEvent& event)
{
    event.text.clear();
    for (;;) {
        SkipWhitespace();
        const bool atEnd = m_pos == m_text.size();
        // The '\0' only stands in at the end of the text. A real NUL byte looks the same, so the
        // branches test atEnd before they judge c.
        const char c = atEnd ? '\0' : m_text[m_pos];
        switch (m_expect) {
        case Expect::Finished:
            return false;
        case Expect::Done:
            if (!atEnd)
                return Fail(m_pos, "unexpected " + Quoted(c) + " after the end of the document");
            m_expect = Expect::Finished;
            event.kind = JsonEventKind::End;
            return true;
        case Expect::Value:
        case Expect::ValueOrArrayEnd:
            // A ']' is accepted here only straight after '['. After a comma the state is plain
            // Value, so "[1,]" fails at the bracket.
            return ReadValue(event, m_expect == Expect::ValueOrArrayEnd);
        case Expect::Key:
        case Expect::KeyOrObjectEnd:
            if (atEnd)
                return Fail(m_pos, "unexpected end of input; expected a key");
            // Closes an empty object only; after a comma the state is Key, so a trailing comma
            // before '}' is an error.
            if (c == '}' && m_expect == Expect::KeyOrObjectEnd) {
                ++m_pos;
                // The pop has to come before AfterValue, which looks at the stack to see whether
                // the closed object was itself inside something.
                m_open.pop_back();
                AfterValue();
                event.kind = JsonEventKind::ObjectEnd;
                return true;
            }
            if (c != '"')
                return Fail(m_pos, "unexpected " + Quoted(c) + "; expected a key in double quotes");
            if (!ReadString(event.text))
                return false;
            m_expect = Expect::Colon;
            event.kind = JsonEventKind::Key;
            return true;
        case Expect::Colon:
            if (atEnd)
                return Fail(m_pos, "unexpected end of input; expected ':'");
            if (c != ':')
                return Fail(m_pos, "unexpected " + Quoted(c) + "; expected ':'");
            ++m_pos;
            m_expect = Expect::Value;
            continue;
        case Expect::CommaOrEnd: {
            // The stack cannot be empty here, as AfterValue chooses CommaOrEnd only while a
            // bracket is open.
            const bool inObject = m_open.back() == '{';
            const char close = inObject ? '}' : ']';
            if (atEnd)
                return Fail(m_pos, std::string("unexpected end of input; expected ',' or '") + close + "'");
            if (c == ',') {
                ++m_pos;
                m_expect = inObject ? Expect::Key : Expect::Value;
                continue;
            }
            if (c != close)
                return Fail(m_pos, "unexpected " + Quoted(c) + "; expected ',' or '" + close + "'");
            ++m_pos;
            m_open.pop_back();
            AfterValue();
            event.kind = inObject ? JsonEventKind::ObjectEnd : JsonEventKind::ArrayEnd;
            return true;
        }
        }
    }
}

// Scalars are finished when read and go on to AfterValue. An object or array returns through Open
// instead, because it counts as a complete value only once its closing bracket is reached.
bool JsonPullReader::ReadValue(JsonEvent& event, bool allowArrayEnd)
{
    if (m_pos == m_text.size())
        return Fail(m_pos, "unexpected end of input; expected a value");
    const char c = m_text[m_pos];
    if (c == ']' && allowArrayEnd) {
        ++m_pos;
        m_open.pop_back();
        AfterValue();
        event.kind = JsonEventKind::ArrayEnd;
        return true;
    }
    switch (c) {
    case '{':
        event.kind = JsonEventKind::ObjectStart;
        return Open('{');
    case '[':
        event.kind = JsonEventKind::ArrayStart;
        return Open('[');
    case '"':
        event.kind = JsonEventKind::String;
        if (!ReadString(event.text))
            return false;
        break;
    case 't':
        event.kind = JsonEventKind::True;
        if (!ReadLiteral("true"))
            return false;
        break;
    case 'f':
        event.kind = JsonEventKind::False;
        if (!ReadLiteral("false"))
            return false;
        break;
    case 'n':
        event.kind = JsonEventKind::Null;
        if (!ReadLiteral("null"))
            return false;
        break;
    default:
        if (c != '-' && !IsDigit(c))
            return Fail(m_pos, "unexpected " + Quoted(c) + "; expected a value");
        event.kind = JsonEventKind::Number;
        if (!ReadNumber(event.text))
            return false;
    }
    AfterValue();
    return true;
}

bool JsonPullReader::Open(char bracket)
{
    // Tested before the push, so a limit of 2 lets three brackets be open at once and refuses the
    // fourth.
    if (m_open.size() > m_nMaxDepth) {
        Fail(m_pos, "nested too deeply");
        m_error.tooDeep = true;
        return false;
    }
    ++m_pos;
    m_open.push_back(bracket);
    m_expect = bracket == '{' ? Expect::KeyOrObjectEnd : Expect::ValueOrArrayEnd;
    return true;
}

// Called after each complete value, closed containers included. With nothing open the document is
// done and only whitespace may follow.
void JsonPullReader::AfterValue()
{
    m_expect = m_open.empty() ? Expect::Done : Expect::CommaOrEnd;
}

// Does not look past the literal: in "truex" the word is taken and the x fails in Next as an
// unexpected character.
bool JsonPullReader::ReadLiteral(std::string_view literal)
{
    if (m_text.substr(m_pos, literal.size()) != literal) {
        // Point at the first byte that differs.
        std::size_t at = m_pos;
        // For "trux" this stops at the x, offset 3 from the start of the word; for a text ending
        // in "tru" it stops at the end of input.
        while (at < m_text.size() && at - m_pos < literal.size() && m_text[at] == literal[at - m_pos])
            ++at;
        if (at == m_text.size())
            return Fail(at, "unexpected end of input in '" + std::string(literal) + "'");
        return Fail(at, "unexpected " + Quoted(m_text[at]) + " in '" + std::string(literal) + "'");
    }
    m_pos += literal.size();
    return true;
}

// Checks the grammar and hands out the number as it was spelt, without converting it, so range and
// precision are left to the user of the event. "-0.5e+3" passes as sign, single zero, fraction and
// signed exponent.
bool JsonPullReader::ReadNumber(std::string& out)
{
    const std::size_t start = m_pos;
    // Takes one digit or more; `what` names the missing part in the message.
    auto digits = [this](const char* what) {
        if (m_pos == m_text.size())
            return Fail(m_pos, std::string("unexpected end of input; expected ") + what);
        if (!IsDigit(m_text[m_pos]))
            return Fail(m_pos, "unexpected " + Quoted(m_text[m_pos]) + "; expected " + what);
        while (m_pos < m_text.size() && IsDigit(m_text[m_pos]))
            ++m_pos;
        return true;
    };
    // Reading m_text[m_pos] needs no end check, since ReadValue has already seen a '-' or a digit
    // there.
    if (m_text[m_pos] == '-')
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '0')
        ++m_pos; // no leading zeros: a digit after it ends the number and fails as what follows
    else if (!digits("a digit"))
        return false;
    if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        if (!digits("a digit after '.'"))
            return false;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
        ++m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
            ++m_pos;
        if (!digits("a digit in the exponent"))
            return false;
    }
    out.assign(m_text.substr(start, m_pos - start));
    return true;
}

// Appends to `out` without clearing it; Next empties the event's text beforehand. Each round
// copies a plain run, then handles the one byte that stopped it: closing quote, escape, control
// character or the start of a multi-byte character.
bool JsonPullReader::ReadString(std::string& out)
{
    ++m_pos; // the opening quote
    for (;;) {
        // Plain runs are copied whole.
        std::size_t run = m_pos;
        while (run < m_text.size()) {
            const auto byte = static_cast<unsigned char>(m_text[run]);
            if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80)
                break;
            ++run;
        }
        out.append(m_text.substr(m_pos, run - m_pos));
        m_pos = run;
        if (m_pos == m_text.size())
            return Fail(m_pos, "unexpected end of input in a string");
        const auto byte = static_cast<unsigned char>(m_text[m_pos]);
        if (byte == '"') {
            ++m_pos;
            return true;
        }
        if (byte == '\\') {
            if (!ReadEscape(out))
                return false;
        } else if (byte < 0x20) {
            return Fail(m_pos, "control character " + Quoted(static_cast<char>(byte)) + " in a string; use an escape");
        } else if (!ReadRawCharacter(out)) {
            return false;
        }
    }
}

bool JsonPullReader::ReadRawCharacter(std::string& out)
{
    const DecodedCodePoint decoded = DecodeUtf8At(m_text, m_pos);
    // Raw text is strict UTF-8: a surrogate may come only as an escape.
    if (decoded.malformed || IsSurrogate(decoded.cp))
        return Fail(m_pos, "invalid UTF-8 " + Quoted(m_text[m_pos]) + " in a string");
    // The bytes are copied as they stand, since the decoding has just shown them to be valid.
    out.append(m_text.substr(m_pos, decoded.length));
    m_pos += decoded.length;
    return true;
}

// Takes exactly four hex digits of either case and leaves m_pos behind them. "20AC" builds up as
// 0x2, 0x20, 0x20A, 0x20AC.
bool JsonPullReader::ReadHex4(char32_t& unit)
{
    unit = 0;
    for (int i = 0; i < 4; ++i, ++m_pos) {
        if (m_pos == m_text.size())
            return Fail(m_pos, "unexpected end of input in a \\u escape");
        const char c = m_text[m_pos];
        int digit = 0;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return Fail(m_pos, "unexpected " + Quoted(c) + " in a \\u escape; expected a hex digit");
        unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

bool JsonPullReader::ReadEscape(std::string& out)
{
    ++m_pos; // the backslash
    if (m_pos == m_text.size())
        return Fail(m_pos, "unexpected end of input in an escape");
    const char c = m_text[m_pos++];
    switch (c) {
    case '"':
        out += '"';
        return true;
    case '\\':
        out += '\\';
        return true;
    case '/':
        out += '/';
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u':
        break;
    default:
        return Fail(m_pos - 1, "unknown escape \\" + std::string(1, c));
    }
    char32_t unit = 0;
    if (!ReadHex4(unit))
        return false;
    // A high surrogate followed by an escaped low one is one character; any other surrogate
    // stands alone and is kept as its code point.
    if (unit >= 0xD800 && unit <= 0xDBFF && m_text.substr(m_pos, 2) == "\\u") {
        const std::size_t save = m_pos;
        m_pos += 2;
        char32_t low = 0;
        if (!ReadHex4(low))
            return false;
        if (low >= 0xDC00 && low <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            return true;
        }
        m_pos = save;
    }
    AppendUtf8(out, unit);
    return true;
}

} // namespace orlith::tool
