// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/markdown_reader.h"

#include "core/output/outline_formats.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orlith {
namespace {

// Checks that Markdown becomes a flat list of outline rows, with nesting carried by each row's
// level and state. Expected rows are written in the outline notation, which holds titles, levels
// and states but not texts, so the texts are collected separately in row order and compared beside
// it. One test goes the other way first, exporting an outline to Markdown and reading that back.
// Others cover escapes, bytes that are not UTF-8 and a sample file.
std::vector<std::string> Texts(const ItemArray& rows)
{
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.emplace_back(row->Text().View());
    return texts;
}

TEST(MarkdownReaderTest, HeadingsAndListsBecomeItemsAndTheLinesUnderThemTheirTexts)
{
    // In the notation, Budget1l is the title, the level and the state, with e for expanded and l
    // for leaf. Levels follow the nesting and not the number of marks: after "### Deep first" and
    // "# Top", both at level 0, "#### Jump" lands at level 1. A paragraph that follows a list
    // without indentation belongs to the heading above the list.
    const struct {
        const char* markdown;
        const char* outline;
        // One entry for each row of the outline, in the same order, with line ends as CR LF.
        std::vector<std::string> texts;
    } cases[] = {
        {"# Plans\nQ3 goals\nand more\n\n## Budget\n## Staff\n# Notes\n",
         "Plans0e Budget1l Staff1l Notes0l",
         {"Q3 goals\r\nand more", "", "", ""}},
        {"Plans\n=====\n\nText\n\nBudget\n------\n", "Plans0e Budget1l", {"Text", ""}},
        {"# A\n- one\n- two\n  - deeper\n    still its text\n- three\n",
         "A0e one1l two1e deeper2l three1l",
         {"", "", "", "still its text", ""}},
        {"1. first\n2) second\n   more of it\n", "first0l second0l", {"", "more of it"}},
        {"---\ntitle: x\n---\n# Real\n", "Real0l", {""}},
        {"Loose first line\nand the next\n# H\n", "'Loose first line'0l H0l", {"and the next", ""}},
        {"# Code\n```\n# not a heading\n- not a list\n```\n",
         "Code0l",
         {"```\r\n# not a heading\r\n- not a list\r\n```"}},
        {"# A\n- item\n\nAfter the list\n", "A0e item1l", {"After the list", ""}},
        {"### Deep first\n# Top\n#### Jump\n", "'Deep first'0l Top0e Jump1l", {"", "", ""}},
        {"# Closed #\n#NoSpace\n", "Closed0l", {"#NoSpace"}},
        {"# A\n***\n---\n", "A0l", {"***\r\n---"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markdown);
        const auto rows = ReadMarkdown(c.markdown);
        EXPECT_EQ(FormatRows(rows), c.outline);
        EXPECT_EQ(Texts(rows), c.texts);
    }
}

TEST(MarkdownReaderTest, EscapesReferencesAndHardBreaksAreUndoneOutsideCode)
{
    // The reference &#32; stands for a space, so it gives a second one before the x. Both forms of
    // hard break, a backslash and two spaces at the line end, are removed, while the backslashes
    // inside the code span stay.
    const auto rows = ReadMarkdown("# 1\\. Don\\'t \\*panic\\* &amp; &#32;x\nline\\\nnext  \nlast `\\*code\\*`\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Title().View(), "1. Don't *panic* &  x");
    EXPECT_EQ(rows[0]->Text().View(), "line\r\nnext\r\nlast `\\*code\\*`");
}

TEST(MarkdownReaderTest, AnOutlineExportedAsMarkdownReadsBackWithItsTitlesTextsAndNesting)
{
    // The brackets put the rows under the first item into its hidden items, so the parsed outline
    // has only two top rows. HiddenItems()[1] is 'Staff #1'.
    const auto outline = ParseOutline("'Plans & *goals*'0e[Budget1e['Q1'2l] 'Staff #1'1l] 'Notes_x'0l");
    // The blank line, the indentation and the link characters must all come back as they are, so
    // the export has to protect them from being read as Markdown.
    outline[0]->SetText("First line\r\n\r\n  indented [link](x)\r\nlast");
    outline[0]->HiddenItems()[1]->SetText("1. not a list\r\n# not a heading");
    for (const auto& row : outline)
        row->SetState(row->HiddenItems().empty() ? ItemState::Leaf : ItemState::Expanded);
    const std::string markdown = OutlineToMarkdown(outline, OutlineNumbers::Off);
    const auto rows = ReadMarkdown(markdown);
    // The reader gives all levels in one list, so the two top rows and the three below the first
    // come back as five.
    ASSERT_EQ(rows.size(), 5u) << markdown;
    const std::vector<std::string> titles = {"Plans & *goals*", "Budget", "Q1", "Staff #1", "Notes_x"};
    const std::vector<int> levels = {0, 1, 2, 1, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->Title().View(), titles[i]) << markdown;
        EXPECT_EQ(rows[i]->Level(), levels[i]) << markdown;
    }
    EXPECT_EQ(rows[0]->Text().View(), outline[0]->Text().View()) << markdown;
    // Row 3 is 'Staff #1': its two lines look like a list item and a heading, and had they been
    // read as such there would be more rows than five.
    EXPECT_EQ(rows[3]->Text().View(), outline[0]->HiddenItems()[1]->Text().View()) << markdown;
}

TEST(MarkdownReaderTest, BytesThatAreNotUtf8AreReadAsWindows1252AndCrLineEndsCount)
{
    // The byte E9 followed by a CR cannot be UTF-8, so it is taken as Windows-1252 and becomes the
    // two bytes C3 A9. Each lone CR ends a line, otherwise the second heading would be part of the
    // first.
    const auto rows = ReadMarkdown("# Caf\xE9\r# Na\xEFve\rtext\r");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Title().View(), "Caf\xC3\xA9");
    EXPECT_EQ(rows[1]->Title().View(), "Na\xC3\xAFve");
    EXPECT_EQ(rows[1]->Text().View(), "text");
}

TEST(MarkdownReaderTest, TheSampleNotesOpenAsTheirHeadingsAndListsWithoutTheFrontMatter)
{
    std::ifstream in(std::string(ORLITH_TEST_DATA_DIR) + "/markdown/notes.md", std::ios::binary);
    // The stream iterators take the bytes as they are, without skipping white space. A file that
    // cannot be opened gives an empty string, and so no rows, which the comparison below reports.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto rows = ReadMarkdown(bytes);
    EXPECT_EQ(FormatRows(rows), "Work0e Projects1e 'Garden shed'2e 'Buy timber'3l 'Ask Ann about the roof'3l Website2e "
                                "'Pick a theme'3l 'Write the *about* page'3l Reading1l Home0l");
    EXPECT_EQ(Texts(rows),
              (std::vector<std::string>{"Meetings on Monday and Thursday.\r\nThe review moved to *Friday*.", "", "",
                                        "Two metres of 4x2.", "", "", "", "",
                                        "```\r\n# not a heading, a comment in code\r\n- nor a list\r\n```",
                                        "Call the plumber & the electrician."}));
}

} // namespace
} // namespace orlith
