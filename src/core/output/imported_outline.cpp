// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/imported_outline.h"

#include "core/text/imported_text.h"

#include <algorithm>

namespace orlith {

namespace {

// Looks for CR LF only, so it relies on the texts having been through ImportedText. A line holding
// blanks is not empty and stays.
std::string_view WithoutEmptyLinesAround(std::string_view text)
{
    while (text.starts_with("\r\n"))
        text.remove_prefix(2);
    while (text.ends_with("\r\n"))
        text.remove_suffix(2);
    return text;
}

} // namespace

std::string ImportError::Describe() const
{
    if (line == 0)
        return detail;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + detail;
}

std::size_t ImportedOutline::Add(int level, std::string_view title, std::string_view text)
{
    const int bounded = std::clamp(level, 0, kMaxImportedNesting);
    // m_open has one entry per level down to the last row, so its size is the deepest level the
    // new row can take. After a single top row, level 5 becomes depth 1.
    const std::size_t depth = std::min(static_cast<std::size_t>(bounded), m_open.size());
    // Closes the branches at this depth and below, which leaves the new row's parent last.
    m_open.resize(depth);
    if (!m_open.empty())
        m_rows[m_open.back()]->SetState(ItemState::Expanded);
    auto item = std::make_unique<COutlineListBoxItem>();
    item->SetLevel(static_cast<int>(depth));
    item->SetState(ItemState::Leaf);
    item->SetTitle(ImportedTitle(title));
    m_texts.push_back(ImportedText(text));
    // The index is taken before the row is pushed, so it is the new row's own.
    m_open.push_back(m_rows.size());
    m_rows.push_back(std::move(item));
    return m_rows.size() - 1;
}

void ImportedOutline::AppendTextLine(std::size_t row, std::string_view line)
{
    std::string& text = m_texts[row];
    if (!text.empty())
        text += "\r\n";
    text += ImportedText(line);
}

void ImportedOutline::SetText(std::size_t row, std::string_view text)
{
    m_texts[row] = ImportedText(text);
}

ItemArray ImportedOutline::TakeRows()
{
    // Texts reach the items only here; a row's index is the same in m_rows and m_texts.
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_rows[row]->SetText(WithoutEmptyLinesAround(m_texts[row]));
    m_texts.clear();
    m_open.clear();
    return std::move(m_rows);
}

} // namespace orlith
