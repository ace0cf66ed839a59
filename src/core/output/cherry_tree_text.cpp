// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/cherry_tree_text.h"

#include "core/output/export_text.h"

#include <algorithm>

namespace orlith {

namespace {

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Moves `pos` on by `count` code points (at most to the end); the count is decremented by the
// code points passed.
std::size_t SkipCodePoints(std::string_view text, std::size_t pos, std::int64_t count)
{
    for (; count > 0 && pos < text.size(); --count) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return pos;
}

} // namespace

std::string ValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendValidUtf8(out, text);
    return out;
}

void CherryTreeText::AddCharacters(std::string_view text)
{
    m_text += ValidUtf8(text);
}

void CherryTreeText::AddObject(std::int64_t offset, std::string_view lines)
{
    m_objects.push_back({std::max<std::int64_t>(offset, 0), ValidUtf8(lines)});
}

std::string CherryTreeText::Take()
{
    if (m_objects.empty())
        return std::move(m_text);
    std::stable_sort(m_objects.begin(), m_objects.end(),
                     [](const Object& a, const Object& b) { return a.offset < b.offset; });
    std::string out;
    std::size_t bytePos = 0;       // how far the text has been copied
    std::int64_t characterPos = 0; // the same place in code points
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        // Each object before this one took a character of the offset.
        const std::int64_t target = m_objects[i].offset - static_cast<std::int64_t>(i);
        if (target > characterPos) {
            const std::size_t next = SkipCodePoints(m_text, bytePos, target - characterPos);
            out.append(m_text, bytePos, next - bytePos);
            bytePos = next;
            characterPos = target;
        }
        if (m_objects[i].lines.empty())
            continue;
        if (!out.empty() && !IsLineBreak(out.back()))
            out += '\n';
        out += m_objects[i].lines;
        if (bytePos < m_text.size() && !IsLineBreak(m_text[bytePos]))
            out += '\n';
    }
    out.append(m_text, bytePos);
    m_text.clear();
    m_objects.clear();
    return out;
}

} // namespace orlith
