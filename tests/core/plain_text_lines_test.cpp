// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/plain_text_lines.h"

#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "support/outline_notation.h"
#include "support/scripted_selected_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orlith {
namespace {

using test::ScriptedSelectedText;

/// Fills the list from the notation, gives items texts by title and selects the given rows.
void Prepare(VisibleList& list, std::string_view outline, const std::map<std::string, std::string>& texts,
             const std::vector<int>& selected)
{
    // Rows must exist before texts and selection can be set, since both refer to the filled list.
    FillList(list, outline);
    // An explicit stack of items still to visit reaches hidden items at any depth without
    // recursion. The order of visits does not matter, because texts are found by title.
    std::vector<COutlineListBoxItem*> pending;
    for (const auto& row : list.Rows())
        pending.push_back(row.get());
    while (!pending.empty()) {
        COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        // The notation's "_" makes an empty hidden slot, which has no item to give a text to.
        if (item == nullptr)
            continue;
        if (const auto found = texts.find(item->Title()); found != texts.end())
            item->SetText(found->second);
        for (const auto& hidden : item->HiddenItems())
            pending.push_back(hidden.get());
    }
    for (const int row : selected)
        list.SetSelected(row, true);
}

// In the outlines, a letter is the title, the digit its level, and l, e or c marks a leaf, an
// expanded or a collapsed item; brackets hold hidden items. Expected lines are indented by four
// blanks per level when numbering is on, so an item at level 2 starts after eight.
struct WalkCase {
    const char* name;
    const char* outline;
    std::map<std::string, std::string> texts;
    std::vector<int> selected;
    bool numbering;
    // What the text pane has selected. It matters when a single leaf is selected in the list; a
    // parent, or two leaves, print their full texts and no question is asked.
    std::string paneSelection;
    SelectedTextChoice answer;
    // A text is one entry even when it contains line breaks, with an empty entry before and after
    // it. An item without text adds its title line alone.
    PlainTextLines expected;
    // How often the walk put the question, which checks that it is skipped where the answer could
    // change nothing.
    int asked;
};

TEST(PlainTextLinesTest, RendersTheSelectionAsTheTableSays)
{
    const auto only = SelectedTextChoice::SelectedTextOnly;
    const auto all = SelectedTextChoice::AllText;
    const WalkCase cases[] = {
        {"single leaf, pane selection, selected text only",
         "A0l B0l",
         {{"A", "call Ann\r\nbuy paint"}},
         {0},
         true,
         "buy",
         only,
         {"A", "", "buy", ""},
         1},
        {"single leaf, pane selection, all text",
         "A0l",
         {{"A", "call Ann\r\nbuy paint"}},
         {0},
         true,
         "buy",
         all,
         {"A", "", "call Ann\r\nbuy paint", ""},
         1},
        {"single leaf, no pane selection: no question",
         "A0l",
         {{"A", "x"}},
         {0},
         true,
         "",
         only,
         {"A", "", "x", ""},
         0},
        {"single collapsed item with children is numbered",
         "P0c[G1l H1l]",
         {{"P", "t"}},
         {0},
         true,
         "sel",
         only,
         {"1. P", "", "t", "", "    1.1. G", "    1.2. H"},
         0},
        {"single expanded item with children is numbered",
         "P0e G1l H1l",
         {},
         {0},
         true,
         "sel",
         only,
         {"1. P", "    1.1. G", "    1.2. H"},
         0},
        {"a descendant selected with its ancestor is rendered once",
         "P0e G1l H1l Q0l",
         {},
         {0, 2, 3},
         true,
         "",
         only,
         {"1. P", "    1.1. G", "    1.2. H", "2. Q"},
         0},
        {"empty texts give only the title line",
         "A0l B0l",
         {{"B", "b"}},
         {0, 1},
         true,
         "",
         only,
         {"1. A", "2. B", "", "b", ""},
         0},
        {"a deep first item starts at 1.1.1.",
         "A2c[B3l]",
         {},
         {0},
         true,
         "",
         only,
         {"        1.1.1. A", "            1.1.1.1. B"},
         0},
        {"numbering off: titles alone, no indentation", "P0c[G1l]", {}, {0}, false, "", only, {"P", "G"}, 0},
        {"two leaves selected: no question, numbered",
         "A0l B0l",
         {{"A", "a"}},
         {0, 1},
         true,
         "a",
         only,
         {"1. A", "", "a", "", "2. B"},
         0},
        {"hidden descendants keep their own text",
         "A0l[B1l]",
         {{"A", "whole"}, {"B", "own"}},
         {0},
         true,
         "ho",
         only,
         {"A", "", "ho", "", "B", "", "own", ""},
         1},
        {"empty hidden slots are skipped", "A0c[_ B1l]", {}, {0}, true, "", only, {"1. A", "    1.1. B"}, 0},
    };
    for (const WalkCase& c : cases) {
        VisibleList list;
        Prepare(list, c.outline, c.texts, c.selected);
        ScriptedSelectedText port;
        port.selected = c.paneSelection;
        port.answer = c.answer;
        // The same numbering serves both walks of a case, so the second one also shows that
        // numbers left over from the first do no harm.
        COutlineNumbering numbering;
        PlainTextLines lines;
        EXPECT_EQ(CollectSelectedLines(list, c.numbering, numbering, port, lines), CollectResult::Complete) << c.name;
        EXPECT_EQ(lines, c.expected) << c.name;
        EXPECT_EQ(port.asked, c.asked) << c.name;
        // Written straight into an export's bytes, the walk gives the bytes of its entries.
        ScriptedSelectedText again;
        again.selected = c.paneSelection;
        again.answer = c.answer;
        ExportTextWriter writer;
        CollectSelectedLines(list, c.numbering, numbering, again, writer);
        EXPECT_EQ(writer.Bytes(), ExportTextBytes(c.expected)) << c.name;
    }
}

// The title comes before the text in the output, yet it must not be left behind when the question
// about that text is cancelled.
TEST(PlainTextLinesTest, CancelEndsTheWalkWithNothingAppended)
{
    VisibleList list;
    Prepare(list, "A0l", {{"A", "text"}}, {0});
    ScriptedSelectedText port;
    port.selected = "te";
    port.answer = SelectedTextChoice::Cancel;
    COutlineNumbering numbering;
    PlainTextLines lines;
    EXPECT_EQ(CollectSelectedLines(list, true, numbering, port, lines), CollectResult::Cancelled);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(port.asked, 1);
}

TEST(PlainTextLinesTest, EveryWalkStartsNumberingAgain)
{
    VisibleList list;
    Prepare(list, "A0l B0l", {}, {0, 1});
    ScriptedSelectedText port;
    // Shared by both walks on purpose: had the second continued the first one's count, it would
    // give "3. A" and "4. B".
    COutlineNumbering numbering;
    PlainTextLines first;
    PlainTextLines second;
    CollectSelectedLines(list, true, numbering, port, first);
    CollectSelectedLines(list, true, numbering, port, second);
    EXPECT_EQ(second, (PlainTextLines{"1. A", "2. B"}));
    EXPECT_EQ(first, second);
}

// The indentation is four blanks for each of the 100 levels, hence 400. The blank that would
// follow the number stays, which makes 401 before the title.
TEST(PlainTextLinesTest, LevelsOf100AndMoreAreIndentedButUnnumbered)
{
    COutlineListBoxItem item("Deep", 100);
    COutlineNumbering numbering;
    LineRendering rendering;
    rendering.numbering = &numbering;
    PlainTextLines lines;
    AppendItemLines(lines, item, rendering);
    EXPECT_EQ(lines, PlainTextLines{std::string(400, ' ') + " Deep"});
}

// Each item owns the next, 200000 levels down. One nested call per level could exhaust the stack,
// so both rendering and destruction have to work without recursion.
TEST(PlainTextLinesTest, AVeryDeepHiddenBranchNeedsNoDeepStack)
{
    auto root = std::make_unique<COutlineListBoxItem>("r", 0);
    // Points at the deepest item so far; ownership stays with the chain that starts at root.
    COutlineListBoxItem* owner = root.get();
    constexpr int kDepth = 200000;
    for (int level = 1; level <= kDepth; ++level) {
        owner->AddHiddenItem(std::make_unique<COutlineListBoxItem>("x", level));
        owner = owner->HiddenItems().back().get();
    }
    PlainTextLines lines;
    AppendItemLines(lines, *root, LineRendering{});
    // One title line for each level, plus one for the root.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kDepth) + 1);
    ItemArray rows;
    rows.push_back(std::move(root));
    // Takes the rows over and frees the chain here. Left to the destructors of the nested owners,
    // the release would go one call deeper for each level.
    DestroyItems(std::move(rows));
}

} // namespace
} // namespace orlith
