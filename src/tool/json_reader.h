// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orlith::tool {

/// One step through a JSON text.
enum class JsonEventKind { ObjectStart, ObjectEnd, ArrayStart, ArrayEnd, Key, String, Number, True, False, Null, End };

struct JsonEvent {
    JsonEventKind kind = JsonEventKind::End;
    /// The decoded key or string (UTF-8; a lone \uD800-style escape as its 3-byte form, see
    /// text/utf8.h), or the number exactly as written.
    std::string text;
};

/// A streaming, iterative JSON reader: Next hands out one event at a time, so memory is the
/// current string and the stack of open containers, and time is linear in the text whatever its
/// shape. Strict RFC 8259 (a leading UTF-8 byte order mark is skipped); raw text must be UTF-8.
/// Unlike most readers it accepts unpaired surrogate escapes, which a document's 16-bit strings
/// may hold.
class JsonPullReader {
public:
    /// Containers nested inside more than `maxDepth` others are refused (TooDeep).
    JsonPullReader(std::string_view text, std::size_t maxDepth);

    /// The next event; false on an error, which Failure describes. After End, false.
    bool Next(JsonEvent& event);

    struct Failure {
        std::size_t offset = 0; ///< of the offending byte, or the text's length at its end
        std::string detail;
        bool tooDeep = false;
    };
    const Failure& Error() const { return m_error; }

private:
    enum class Expect { Value, ValueOrArrayEnd, Key, KeyOrObjectEnd, Colon, CommaOrEnd, Done, Finished };

    bool Fail(std::size_t offset, std::string detail);
    void SkipWhitespace();
    bool ReadValue(JsonEvent& event, bool allowArrayEnd);
    bool ReadString(std::string& out);
    bool ReadEscape(std::string& out);
    bool ReadHex4(char32_t& unit);
    bool ReadRawCharacter(std::string& out);
    bool ReadNumber(std::string& out);
    bool ReadLiteral(std::string_view literal);
    bool Open(char bracket);
    void AfterValue();

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_nMaxDepth;
    std::vector<char> m_open; // '{' or '[' for each open container
    Expect m_expect = Expect::Value;
    Failure m_error;
};

} // namespace orlith::tool
