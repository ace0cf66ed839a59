// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/plain_text_lines.h"

#include "core/outline/hidden_branch.h"
#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"

#include <utility>

namespace orlith {

namespace {

// Turns outline items into plain text entries: a title, then the text between two empty entries
// when there is one. The selection walk goes down the visible rows and hands each selected item,
// with the rows below it, to the item step, which adds the hidden branch. Everything ends in a
// sink; the overloads taking a list wrap it in one. The numbering is shared by the whole walk, so
// items must come in outline order.
class LineListSink : public IPlainTextSink {
public:
    explicit LineListSink(PlainTextLines& lines) : m_lines(lines) {}
    void Append(std::string_view entry) override { m_lines.emplace_back(entry); }

private:
    // Borrowed from the caller and only appended to, so it must outlive the sink.
    PlainTextLines& m_lines;
};

void AppendOneItem(IPlainTextSink& lines, const COutlineListBoxItem& item, const LineRendering& rendering)
{
    // Without a number the counters are not advanced either.
    if (rendering.numbering != nullptr && !rendering.noNumbering) {
        const int level = item.Level();
        rendering.numbering->Advance(level);
        // Four blanks per level: a title numbered 1.2.3. at level 2 is indented by eight. A
        // negative level counts as 0, since the cast would make it a huge length.
        std::string line(static_cast<std::size_t>(level > 0 ? level : 0) * 4, ' ');
        line += rendering.numbering->Format(level);
        line += ' ';
        line += item.Title();
        lines.Append(line);
    } else {
        lines.Append(item.Title());
    }
    if (item.Text().empty())
        return;
    lines.Append({});
    // The selected text only ever stands in for a text that exists; an item with an empty one has
    // returned above.
    lines.Append(rendering.selectedTextOnly ? rendering.selectedText : std::string_view(item.Text()));
    lines.Append({});
}

} // namespace

void AppendItemLines(PlainTextLines& lines, const COutlineListBoxItem& item, const LineRendering& rendering)
{
    LineListSink sink(lines);
    AppendItemLines(sink, item, rendering);
}

void AppendItemLines(IPlainTextSink& lines, const COutlineListBoxItem& item, const LineRendering& rendering)
{
    AppendOneItem(lines, item, rendering);
    // The selected text is the item's own: a file may hold a leaf with hidden items, whose texts stay
    // theirs.
    LineRendering descendants = rendering;
    descendants.selectedTextOnly = false;
    ForEachHiddenItem(
        item, [&](const COutlineListBoxItem& hidden, std::size_t) { AppendOneItem(lines, hidden, descendants); });
}

CollectResult CollectSelectedLines(const VisibleList& list, bool numberOutline, COutlineNumbering& numbering,
                                   ISelectedTextPort& port, PlainTextLines& lines)
{
    LineListSink sink(lines);
    return CollectSelectedLines(list, numberOutline, numbering, port, sink);
}

CollectResult CollectSelectedLines(const VisibleList& list, bool numberOutline, COutlineNumbering& numbering,
                                   ISelectedTextPort& port, IPlainTextSink& lines)
{
    // Numbers start again with each run, and unselected rows are not counted: the first selected
    // item at level 0 is 1. wherever it stands.
    numbering.Reset();
    for (int i = 0; i < list.GetCount(); ++i) {
        const COutlineListBoxItem* item = list.ItemAt(i);
        if (!list.IsSelected(i) || item == nullptr)
            continue;
        LineRendering rendering;
        rendering.numbering = numberOutline ? &numbering : nullptr;
        // One selected leaf is copied without a number, and only then is the pane's selection
        // asked for.
        rendering.noNumbering = list.GetSelCount() == 1 && item->State() == ItemState::Leaf;
        std::string selectedText;
        if (rendering.noNumbering) {
            selectedText = port.SelectedPaneText();
            if (!selectedText.empty()) {
                const SelectedTextChoice choice = port.AskSelectedTextChoice();
                // Cancelling returns before this item's lines are appended.
                if (choice == SelectedTextChoice::Cancel)
                    return CollectResult::Cancelled;
                rendering.selectedTextOnly = choice == SelectedTextChoice::SelectedTextOnly;
            }
        }
        rendering.selectedText = selectedText;
        AppendItemLines(lines, *item, rendering);
        // The expanded descendants follow as rows; selected or not, they are taken here, once.
        while (i + 1 < list.GetCount()) {
            // Deeper rows belong to the selected item: with it at level 1 and rows at 2, 3, 2, 1
            // after it, three are taken and the last ends the loop.
            const COutlineListBoxItem* descendant = list.ItemAt(i + 1);
            if (descendant == nullptr || descendant->Level() <= item->Level())
                break;
            LineRendering descendantRendering = rendering;
            descendantRendering.selectedTextOnly = false;
            // Goes through the whole item step, because a row in the branch may itself be closed
            // and hide items.
            AppendItemLines(lines, *descendant, descendantRendering);
            ++i;
        }
    }
    return CollectResult::Complete;
}

} // namespace orlith
