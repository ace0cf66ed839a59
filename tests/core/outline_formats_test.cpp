/*
 * Checks the Markdown, HTML and OPML writers against small outlines built from the test notation,
 * with titles and texts then overwritten by awkward characters. Markdown and HTML output is
 * compared with literal strings, so a change in spacing or escaping shows up here. OPML is written
 * and read back instead, and the comparison is made on titles, texts and levels, not on item
 * states.
 */
#include "core/output/outline_formats.h"

#include "core/output/opml_reader.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace orlith {
namespace {

OutlineRows Rows(std::string_view notation)
{
    return ParseOutline(notation);
}

TEST(OutlineFormatsTest, MarkdownNestsByLevelAndKeepsMarkupLiteral)
{
    OutlineRows rows = Rows("A0c[B1l C3l] D0l");
    rows[0]->m_strTitle = "# 1. *x*";
    rows[0]->m_strText = "call Ann\r\nbuy paint\r\n\r\n    code?";
    // A single line break inside the text becomes a backslash break, while a blank line starts a
    // new paragraph. The four leading spaces are written as entities because Markdown would
    // otherwise strip them or read an indented code block.
    EXPECT_EQ(OutlineToMarkdown(rows, OutlineNumbers::Off), "- \\# 1\\. \\*x\\*\n"
                                                            "\n"
                                                            "  call Ann\\\n"
                                                            "  buy paint\n"
                                                            "\n"
                                                            "  &#32;&#32;&#32;&#32;code\\?\n"
                                                            "\n"
                                                            "  - B\n"
                                                            "    - C\n"
                                                            "- D\n");
    EXPECT_EQ(OutlineToMarkdown(rows, OutlineNumbers::On).substr(0, 22), "- 1\\. \\# 1\\. \\*x\\*\n\n  ");
    // C sits at level 3 directly under B at level 1, so its number has a 0 for the skipped level,
    // yet its bullet is indented just one step further than B's.
    EXPECT_NE(OutlineToMarkdown(rows, OutlineNumbers::On).find("    - 1\\.1\\.0\\.1\\. C\n"), std::string::npos);
}

TEST(OutlineFormatsTest, HtmlIsOneEscapedPageOfNestedLists)
{
    OutlineRows rows = Rows("A0c[B1l] C0l");
    rows[0]->m_strTitle = "<b>&\"";
    rows[0]->m_strText = "one\r\ntwo\rthree\x01";
    EXPECT_EQ(OutlineToHtml(rows, OutlineNumbers::On, "plans"),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>plans</title>\n"
              "<style>.title, .text { white-space: pre-wrap; }</style>\n</head>\n<body>\n"
              "<ul>\n"
              "<li><span class=\"title\">1. &lt;b&gt;&amp;&quot;</span>\n"
              "<p class=\"text\">one\ntwo\nthree\xEF\xBF\xBD</p>\n"
              "<ul>\n<li><span class=\"title\">1.1. B</span>\n</li>\n</ul>\n</li>\n"
              "<li><span class=\"title\">2. C</span>\n</li>\n"
              "</ul>\n</body>\n</html>\n");
    // With no rows the list element is left out altogether, and an empty page title falls back to
    // "Outline".
    EXPECT_EQ(OutlineToHtml({}, OutlineNumbers::Off, ""),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Outline</title>\n"
              "<style>.title, .text { white-space: pre-wrap; }</style>\n</head>\n<body>\n</body>\n</html>\n");
}

TEST(OutlineFormatsTest, OpmlRoundTripsAwkwardTexts)
{
    const std::string awkward[] = {
        "call Ann\r\nbuy paint",        "lone\rCR and lone\nLF", "\ttabs\t", "  spaces  ", "<&>\"'",
        "caf\xC3\xA9 \xF0\x9F\x98\x80", "]]> --> <!-- ",         "\r\n\r\n", "",
    };
    OutlineRows rows;
    int level = 0;
    for (const std::string& text : awkward) {
        // The empty text gets the title "t", so that row tests an empty text alone.
        auto item = std::make_unique<COutlineListBoxItem>(text.empty() ? "t" : text, level);
        item->m_strText = text;
        rows.push_back(std::move(item));
        level = level == 0 ? 1 : 0;
    }
    const auto back = ReadOpml(OutlineToOpml(rows, "awkward"));
    ASSERT_TRUE(back) << back.Error().Describe();
    ASSERT_EQ(back->size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ((*back)[i]->m_strTitle, rows[i]->m_strTitle) << i;
        EXPECT_EQ((*back)[i]->m_strText, rows[i]->m_strText) << i;
        EXPECT_EQ((*back)[i]->m_nLevel, rows[i]->m_nLevel) << i;
    }
}

TEST(OutlineFormatsTest, CharactersXmlCannotHoldBecomeTheReplacementCharacter)
{
    OutlineRows rows = Rows("A0l");
    // The literal is split because a hex escape would swallow the following b or c as another
    // digit. The three bytes ED A0 80 encode a surrogate and come back as one replacement
    // character, not three.
    rows[0]->m_strTitle = "a\x01"
                          "b\xED\xA0\x80"
                          "c\xEF\xBF\xBF";
    const auto back = ReadOpml(OutlineToOpml(rows, ""));
    ASSERT_TRUE(back) << back.Error().Describe();
    EXPECT_EQ((*back)[0]->m_strTitle, "a\xEF\xBF\xBD"
                                      "b\xEF\xBF\xBD"
                                      "c\xEF\xBF\xBD");
}

} // namespace
} // namespace orlith
