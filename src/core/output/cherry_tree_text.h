// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orlith {

/// `text` with each byte that does not start a UTF-8 sequence (and each surrogate) as U+FFFD.
std::string ValidUtf8(std::string_view text);

/// One CherryTree node's text, as its file keeps it: the characters of the node (rich text already
/// reduced to them) and the objects embedded in it (images, tables, code boxes, each anchored at a
/// character offset in which every object before it counts as one character). Take() gives the
/// plain text with each object as lines of its own at its place.
class CherryTreeText {
public:
    /// Appends characters; bytes that are not UTF-8 become U+FFFD (in an object's lines too).
    void AddCharacters(std::string_view text);
    /// An object at `offset` shown as `lines` (an offset past the end puts it at the end). An
    /// object with no lines (an anchor) shows nothing but still counts in the later offsets.
    void AddObject(std::int64_t offset, std::string_view lines);

    std::string Take();

private:
    struct Object {
        std::int64_t offset;
        std::string lines;
    };

    std::string m_text;
    std::vector<Object> m_objects;
};

} // namespace orlith
