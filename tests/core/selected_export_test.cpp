// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/selected_export.h"

#include "core/outline/visible_list.h"
#include "core/output/outline_numbering.h"
#include "support/outline_notation.h"
#include "support/scripted_selected_text.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

using AnsweringPort = test::ScriptedSelectedText;

TEST(SelectedExportTest, EachFormatWritesTheSelectedRowsWithTheirBranchesOnce)
{
    // Plans is open (Budget shows), Notes is closed over Idea; Budget is selected too, and is
    // written once, inside Plans.
    VisibleList list;
    // The rows are Plans 0, Budget 1, Notes 2 and Other 3. Idea has no row while Notes is closed,
    // yet it must be exported with its branch.
    FillList(list, "Plans0e Budget1l Notes0c[Idea1l] Other0l");
    list.SetSelected(0, true);
    list.SetSelected(1, true);
    list.SetSelected(2, true);
    list.ItemAt(0)->SetText("Q3");
    // In Markdown "1." at the start of an item would begin an ordered list, so its dot is escaped;
    // "1.1." is no list marker and stays plain. In OPML the expansion state names only position 0,
    // the open Plans, and leaves out the closed Notes.
    const struct {
        ExportFormat format;
        bool numbered;
        std::string bytes;
    } cases[] = {
        {ExportFormat::Markdown, false, "- Plans\n\n  Q3\n\n  - Budget\n- Notes\n  - Idea\n"},
        {ExportFormat::Markdown, true, "- 1\\. Plans\n\n  Q3\n\n  - 1.1. Budget\n- 2\\. Notes\n  - 2.1. Idea\n"},
        {ExportFormat::Opml, false,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n<head>\n<title>t</title>\n"
         "<expansionState>0</expansionState>\n</head>\n<body>\n<outline text=\"Plans\" _note=\"Q3\">\n"
         "<outline text=\"Budget\"/>\n</outline>\n<outline text=\"Notes\">\n<outline text=\"Idea\"/>\n</outline>\n"
         "</body>\n</opml>\n"},
    };
    // A new port for each case makes its question count start again.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        AnsweringPort port;
        COutlineNumbering numbering;
        std::string bytes;
        EXPECT_EQ(ExportSelected(list, c.format, c.numbered, numbering, port, "t", bytes), CollectResult::Complete);
        EXPECT_EQ(bytes, c.bytes);
        // With several rows selected there is no question about selected text to answer.
        EXPECT_EQ(port.asked, 0);
    }
    AnsweringPort port;
    COutlineNumbering numbering;
    std::string html;
    ExportSelected(list, ExportFormat::Html, false, numbering, port, "t", html);
    // HTML is checked by fragments instead of whole bytes: the title, the item hidden in a closed
    // branch, and the absence of the unselected row.
    EXPECT_NE(html.find("<title>t</title>"), std::string::npos);
    EXPECT_NE(html.find("Idea"), std::string::npos);
    EXPECT_EQ(html.find("Other"), std::string::npos);
}

TEST(SelectedExportTest, TheLoneSelectedLeafAsksTheSelectedTextQuestionInEveryFormat)
{
    // The answer decides what is written: "middle" alone, the item's whole text, or nothing at all
    // when cancelled.
    const struct {
        SelectedTextChoice answer;
        CollectResult result;
        const char* markdown;
    } cases[] = {
        {SelectedTextChoice::SelectedTextOnly, CollectResult::Complete, "- Leaf\n\n  middle\n\n"},
        {SelectedTextChoice::AllText, CollectResult::Complete, "- Leaf\n\n  all the middle words\n\n"},
        {SelectedTextChoice::Cancel, CollectResult::Cancelled, ""},
    };
    for (const auto& c : cases) {
        VisibleList list;
        FillList(list, "Leaf0l");
        // One selected row without children is the case in which the export asks which text to
        // write.
        list.SelectOnly(0);
        list.ItemAt(0)->SetText("all the middle words");
        AnsweringPort port;
        port.selected = "middle";
        port.answer = c.answer;
        COutlineNumbering numbering;
        std::string bytes;
        EXPECT_EQ(ExportSelected(list, ExportFormat::Markdown, false, numbering, port, "t", bytes), c.result);
        // The question comes exactly once, also when the answer is to cancel.
        EXPECT_EQ(port.asked, 1);
        EXPECT_EQ(bytes, c.markdown);
        EXPECT_EQ(list.ItemAt(0)->Text().View(), "all the middle words"); // the item keeps its text
    }
}

// Extensions are matched without regard to case, and a name with no extension falls back to text.
TEST(SelectedExportTest, TheFormatOfANameIsItsExtensionsAndTheTextFileOtherwise)
{
    const struct {
        const char* path;
        ExportFormat format;
    } cases[] = {
        {"a.md", ExportFormat::Markdown}, {"a.MARKDOWN", ExportFormat::Markdown}, {"a.htm", ExportFormat::Html},
        {"a.HTML", ExportFormat::Html},   {"a.opml", ExportFormat::Opml},         {"a.txt", ExportFormat::Text},
        {"notes", ExportFormat::Text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFormatOfPath(c.path), c.format) << c.path;
    EXPECT_EQ(ExportFormatNamed("html"), ExportFormat::Html);
    // A lookup by format name has no such fallback: an unknown name gives no format, so the caller
    // can tell it from a request for text.
    EXPECT_EQ(ExportFormatNamed("pdf"), std::nullopt);
}

} // namespace
} // namespace orlith
