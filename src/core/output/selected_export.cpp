// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/selected_export.h"

#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/output/outline_formats.h"
#include "core/output/outline_numbering.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace orlith {

namespace {

// Copies of the selected items as rows for a writer: the writers take whole outlines.
CollectResult CopySelectedRows(const VisibleList& list, ISelectedTextPort& port, OutlineRows& rows)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        const COutlineListBoxItem* item = list.ItemAt(i);
        if (!list.IsSelected(i) || item == nullptr)
            continue;
        // Cloned before the question is asked, so that a chosen selection replaces the text of the
        // copy and not that of the listed item.
        COutlineListBoxItem::Owned copy = item->Clone();
        // The lone selected leaf with text selected in the pane: the question the text file asks.
        if (list.GetSelCount() == 1 && item->State() == ItemState::Leaf) {
            const std::string selected = port.SelectedPaneText();
            if (!selected.empty()) {
                const SelectedTextChoice choice = port.AskSelectedTextChoice();
                if (choice == SelectedTextChoice::Cancel)
                    return CollectResult::Cancelled;
                if (choice == SelectedTextChoice::SelectedTextOnly)
                    copy->SetText(selected);
            }
        }
        // Appended only after the question is settled, so Cancel leaves nothing of this item in
        // `rows`.
        rows.push_back(std::move(copy));
        // The rows of its branch that show follow it, selected or not, each taken once.
        const int end = list.BranchEnd(i);
        for (int row = i + 1; row < end; ++row) {
            if (const COutlineListBoxItem* descendant = list.ItemAt(row))
                rows.push_back(descendant->Clone());
        }
        // The loop's ++i then lands on `end`. With row 2 selected and a branch end of 5, rows 3
        // and 4 are copied here, i becomes 4 and the scan resumes at 5, so a selected descendant
        // is not copied a second time.
        i = end - 1;
    }
    return CollectResult::Complete;
}

} // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name)
{
    // The match is exact, case included: "Markdown" gives nothing, unlike the extensions below,
    // which are lowered first.
    if (name == "text")
        return ExportFormat::Text;
    if (name == "markdown")
        return ExportFormat::Markdown;
    if (name == "html")
        return ExportFormat::Html;
    if (name == "opml")
        return ExportFormat::Opml;
    return std::nullopt;
}

ExportFormat ExportFormatOfPath(std::string_view path)
{
    // Only the part from the last dot counts: "notes.md.txt" is a text file, and so is a file
    // named just ".md", which has no extension for std::filesystem.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".md" || extension == ".markdown")
        return ExportFormat::Markdown;
    if (extension == ".html" || extension == ".htm")
        return ExportFormat::Html;
    if (extension == ".opml")
        return ExportFormat::Opml;
    return ExportFormat::Text;
}

CollectResult ExportSelected(const VisibleList& list, ExportFormat format, bool numberOutline,
                             COutlineNumbering& numbering, ISelectedTextPort& port, std::string_view title,
                             std::string& bytes)
{
    if (format == ExportFormat::Text) {
        ExportTextWriter writer;
        const CollectResult result = CollectSelectedLines(list, numberOutline, numbering, port, writer);
        // Assigned whatever the result, so on Cancelled `bytes` is replaced here too, while the
        // other formats return with it untouched. Callers must go by the result, not by `bytes`.
        bytes = std::move(writer.Bytes());
        return result;
    }
    OutlineRows rows;
    if (CopySelectedRows(list, port, rows) == CollectResult::Cancelled)
        return CollectResult::Cancelled;
    // The other formats get only this flag; the caller's `numbering` is advanced by the text walk
    // alone.
    const OutlineNumbers numbers = numberOutline ? OutlineNumbers::On : OutlineNumbers::Off;
    switch (format) {
    case ExportFormat::Markdown:
        bytes = OutlineToMarkdown(rows, numbers);
        break;
    case ExportFormat::Html:
        bytes = OutlineToHtml(rows, numbers, title);
        break;
    case ExportFormat::Opml:
    // Text has already returned above, so only OPML arrives here. It takes no `numbers`, which
    // leaves its titles unnumbered.
    case ExportFormat::Text:
        bytes = OutlineToOpml(rows, title);
        break;
    }
    return CollectResult::Complete;
}

} // namespace orlith
