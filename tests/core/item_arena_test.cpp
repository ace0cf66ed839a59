// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/outline/item_arena.h"

#include "core/editor/outline_editor.h"
#include "core/format/outline_file.h"
#include "core/outline/expand_collapse.h"
#include "editor_test_support.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

using Owned = COutlineListBoxItem::Owned;

// The bytes of a file holding the outline, each item's text its title followed by " text".
std::string FileWithTexts(const char* outline)
{
    ItemArray rows = ParseOutline(outline);
    std::vector<COutlineListBoxItem*> pending;
    for (auto& row : rows)
        pending.push_back(row.get());
    while (!pending.empty()) {
        COutlineListBoxItem* item = pending.back();
        pending.pop_back();
        item->SetText(item->Title() + " text, caf\xC3\xA9");
        for (auto& child : item->HiddenItems())
            pending.push_back(child.get());
    }
    return EncodeOutlineRows(rows);
}

TEST(ItemArenaTest, AFileReadPutsItsItemsAndStringsIntoOneArena)
{
    VisibleList list;
    ASSERT_FALSE(ReadOutline(FileWithTexts("A0e B1l C0l"), list).has_value());
    ASSERT_EQ(FormatList(list), "A0c[B1l] C0l");
    ItemArena* arena = list.ItemAt(0)->Arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->LiveItems(), 3u);
    EXPECT_EQ(list.ItemAt(1)->Arena(), arena);
    EXPECT_TRUE(list.ItemAt(0)->Text().IsArenaView());
    EXPECT_EQ(list.ItemAt(0)->Text(), "A text, caf\xC3\xA9");
    EXPECT_STREQ(list.ItemAt(0)->Text().c_str(), "A text, caf\xC3\xA9");
    EXPECT_STREQ(list.ItemAt(1)->Title().c_str(), "C");
    // Items made by editing live on the heap.
    EXPECT_EQ(ParseItem("N0l")->Arena(), nullptr);
}

TEST(ItemArenaTest, EveryItemOfAReadFindsItsArenaAcrossSlabsAndTheLastGoneFreesIt)
{
    // Enough items for several slabs of items, two arenas read one after the other.
    constexpr int kItems = 20'000;
    const std::string bytes = EncodeOutlineRows(ParseOutline(NumberedLeaves(kItems).c_str()));
    VisibleList first;
    VisibleList second;
    ASSERT_FALSE(ReadOutline(bytes, first).has_value());
    ASSERT_FALSE(ReadOutline(bytes, second).has_value());
    ASSERT_EQ(first.GetCount(), kItems);
    ItemArena* arena = first.ItemAt(0)->Arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_NE(second.ItemAt(0)->Arena(), arena);
    EXPECT_EQ(arena->LiveItems(), static_cast<std::size_t>(kItems));
    for (int row = 0; row < kItems; ++row) {
        ASSERT_EQ(first.ItemAt(row)->Arena(), arena) << row;
        ASSERT_EQ(second.ItemAt(row)->Arena(), second.ItemAt(0)->Arena()) << row;
    }
    Owned kept = first.Remove(kItems - 1);
    DestroyItems(first.RemoveAll());
    EXPECT_EQ(arena->LiveItems(), 1u);
    EXPECT_EQ(kept->Arena(), arena);
    kept.reset(); // the arena goes with it (a leak checker would tell otherwise)
}

TEST(ItemArenaTest, EditsAndCopiesNeverGrowTheArena)
{
    VisibleList list;
    ASSERT_FALSE(ReadOutline(FileWithTexts("A0e B1l C0l"), list).has_value());
    COutlineListBoxItem& a = *list.ItemAt(0);
    const ItemArena& arena = *a.Arena();
    const std::size_t used = arena.BytesUsed();

    EXPECT_TRUE(list.SetItemText(a, "A much longer text than the file held, typed in the text pane"));
    a.SetTitle("Renamed");
    list.ItemAt(1)->SetTitle(list.ItemAt(1)->Title().View().substr(0, 0)); // emptied in place
    const Owned copy = a.Clone();
    ExpandAll(list);
    CollapseAll(list);

    EXPECT_EQ(arena.BytesUsed(), used);
    EXPECT_FALSE(a.Text().IsArenaView());
    EXPECT_FALSE(a.Title().IsArenaView());
    EXPECT_EQ(copy->Arena(), nullptr);
    EXPECT_FALSE(copy->GetHiddenItem(0)->Text().IsArenaView());
    EXPECT_EQ(copy->GetHiddenItem(0)->Text(), "B text, caf\xC3\xA9");
    EXPECT_EQ(a.Title(), "Renamed");
    EXPECT_EQ(FormatList(list), "Renamed0c[B1l] ''0l");
}

// The clipboard keeps a cut branch whose arena's other items all go with the document; closing
// and replacing the document must leave the branch intact (under ASan, any use of freed arena
// memory fails the test).
TEST(ItemArenaTest, AnItemCutFromAFileOutlivesTheDocumentAndPastesIntact)
{
    VisibleList list;
    ScriptedEditorUser user;
    RecordingEditorPanes panes;
    OutlineEditor editor(list, user, panes);
    ASSERT_FALSE(ReadOutline(FileWithTexts("A0e B1l C0l D0l"), list).has_value());
    const ItemArena* arena = list.ItemAt(0)->Arena();
    list.SelectOnly(0);
    editor.RemoveSelected(RemoveMode::Cut);
    ASSERT_EQ(FormatList(list), "C0l D0l");

    ClearOutline(list);                                                // the document is closed ...
    ASSERT_FALSE(ReadOutline(FileWithTexts("X0l"), list).has_value()); // ... and another opened
    EXPECT_EQ(arena->LiveItems(), 2u);                                 // A and B, in the clipboard
    list.SelectOnly(0);
    editor.Paste(PasteFrom::Command);

    ASSERT_EQ(FormatList(list), "X0l A0c[B1l]");
    EXPECT_EQ(list.ItemAt(1)->Text(), "A text, caf\xC3\xA9");
    EXPECT_EQ(list.ItemAt(1)->GetHiddenItem(0)->Text(), "B text, caf\xC3\xA9");
    editor.ClearClipboard(); // the last items of the first file's arena go, and it with them
}

TEST(ItemArenaTest, ACopyOrAMoveOfAnArenaStringOwnsItsBytes)
{
    VisibleList list;
    ASSERT_FALSE(ReadOutline(FileWithTexts("A0l"), list).has_value());
    const ItemString& text = list.ItemAt(0)->Text();
    ASSERT_TRUE(text.IsArenaView());
    const ItemString copy = text;
    ItemString moved = std::move(text);
    EXPECT_FALSE(copy.IsArenaView());
    EXPECT_FALSE(moved.IsArenaView());
    EXPECT_EQ(copy, "A text, caf\xC3\xA9");
    EXPECT_EQ(moved, "A text, caf\xC3\xA9");
    // A part of the string's own bytes, assigned back to it.
    moved = moved.View().substr(2, 4);
    EXPECT_EQ(moved, "text");
    EXPECT_STREQ(moved.c_str(), "text");
    moved.clear();
    EXPECT_STREQ(moved.c_str(), "");
}

} // namespace
} // namespace orlith
