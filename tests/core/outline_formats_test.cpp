// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/outline_formats.h"

#include "core/output/opml_reader.h"
#include "core/text/imported_text.h"
#include "core/util/buffered_output.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>
#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace orlith {
namespace {

// Tests the export of outlines to Markdown, HTML and OPML by building rows, setting awkward titles
// and texts on them and comparing what comes out. Fixed cases compare the exact output. For
// Markdown there is also a check by meaning: the export goes through a temporary file to the cmark
// program, its XML is parsed back into a flat list of items with depths, and that list is compared
// with the rows. OPML is checked by reading it back, and the block-wise writers by a sink that
// logs their writes. The tests share no state, and those that need cmark skip themselves when it
// cannot be run.
OutlineRows Rows(std::string_view notation)
{
    return ParseOutline(notation);
}

TEST(OutlineFormatsTest, MarkdownNestsByLevelAndKeepsMarkupLiteral)
{
    OutlineRows rows = Rows("A0c[B1l C3l] D0l");
    rows[0]->SetTitle("# 1. *x*");
    // Covers three cases at once: a single CR LF becomes a backslash line break, an empty line
    // starts a new paragraph, and the four leading blanks become character references, because
    // plain ones would be dropped or read as code.
    rows[0]->SetText("call Ann\r\nbuy paint\r\n\r\n    code?");
    EXPECT_EQ(OutlineToMarkdown(rows, OutlineNumbers::Off), "- \\# 1. \\*x\\*\n"
                                                            "\n"
                                                            "  call Ann\\\n"
                                                            "  buy paint\n"
                                                            "\n"
                                                            "  &#32;&#32;&#32;&#32;code?\n"
                                                            "\n"
                                                            "  - B\n"
                                                            "    - C\n"
                                                            "- D\n");
    // With a number in front, the escaping moves: "1." now opens the item and would start a nested
    // list, so its dot is escaped, while the # behind it is no longer at the start and stays
    // plain. The 20 characters reach just past the empty line, to the indent of the text.
    EXPECT_EQ(OutlineToMarkdown(rows, OutlineNumbers::On).substr(0, 20), "- 1\\. # 1. \\*x\\*\n\n  ");
    // A number with several parts, such as 1.1.0.1., is no CommonMark list marker, so its dots
    // need no backslash.
    EXPECT_NE(OutlineToMarkdown(rows, OutlineNumbers::On).find("    - 1.1.0.1. C\n"), std::string::npos);
}

TEST(OutlineFormatsTest, MarkdownEscapesOnlyWhatCommonMarkWouldReadAsMarkup)
{
    // Many cases come in pairs, one on each side of a CommonMark rule. "# no heading" is escaped
    // but "#hashtag" is not, as a heading needs a blank after the #. A lone backtick stays, a pair
    // is escaped. A link is broken at its "](", so "[plain]" is left alone. A backslash before a
    // letter is literal, but one before a * has to be doubled and the * escaped as well.
    const struct {
        const char* title;
        const char* markdown; // the list item's line
    } cases[] = {
        {"Don't stop: it's 5 o'clock!", "- Don't stop: it's 5 o'clock!"},
        {"https://example.com/a_b/c.html?x=1&y=2#top", "- https://example.com/a_b/c.html?x=1&y=2#top"},
        {"snake_case, a * b, 50% (about) {x} | y ~ z", "- snake_case, a * b, 50% (about) {x} | y ~ z"},
        {"*stars* and _under_ 2*3*4", "- \\*stars\\* and \\_under\\_ 2\\*3\\*4"},
        {"# no heading", "- \\# no heading"},
        {"#hashtag", "- #hashtag"},
        {"1. first", "- 1\\. first"},
        {"1.2. numbered", "- 1.2. numbered"},
        {"- dash", "- \\- dash"},
        {"> quote", "- \\> quote"},
        {"a < b and <b> &amp; AT&T", "- a < b and \\<b> \\&amp; AT&T"},
        {"[link](x) [plain] ![img](y)", "- [link\\](x) [plain] ![img\\](y)"},
        {"`code` and it`s", "- \\`code\\` and it\\`s"},
        {"only one ` here", "- only one ` here"},
        {"C:\\Users\\me\\*", "- C:\\Users\\me\\\\\\*"},
        {"  two blanks  ", "- &#32;&#32;two blanks&#32;&#32;"},
        // Markup at the edges of the sixteen-byte steps that runs of plain text are skipped in.
        {"abcdefghijklmno*x* abcdefghijklmnop*y* q", "- abcdefghijklmno\\*x\\* abcdefghijklmnop\\*y\\* q"},
        {"abcdefghijklmnopqrstuvwxyz01234<b>", "- abcdefghijklmnopqrstuvwxyz01234\\<b>"},
        {"123456789. nine digits", "- 123456789\\. nine digits"},
        {"stra\xC3\x9F"
         "e caf\xC3\xA9 na\xC3\xAFve [a](b)",
         "- stra\xC3\x9F"
         "e caf\xC3\xA9 na\xC3\xAFve [a\\](b)"},
    };
    for (const auto& c : cases) {
        OutlineRows rows = Rows("A0l");
        rows[0]->SetTitle(c.title);
        // The whole output is compared, so an item without a text must give exactly one line, with
        // no empty line after it.
        EXPECT_EQ(OutlineToMarkdown(rows, OutlineNumbers::Off), std::string(c.markdown) + "\n") << c.title;
    }
}

// What a CommonMark renderer made of an exported outline: its list items in order with their
// nesting depth, each title and text with "\n" for a line break and "\n\n" between paragraphs, and
// anything that rendered as markup instead.
struct RenderedItem {
    // Counted from 0 for an item of the outermost list, so that it can be compared with a row's
    // level.
    std::size_t depth = 0;
    std::string title;
    std::string text;
    // Paragraphs and HTML blocks seen so far directly in the item. The first one stands for the
    // title, and later paragraphs belong to the text.
    std::size_t blocks = 0;
};

// Collects the items from expat's callbacks, using a stack of open elements to decide where each
// piece of text goes. Elements that plain titles and texts should not produce, such as emphasis or
// a heading, are noted in problems and do not stop the parse.
class RenderedOutline {
public:
    std::vector<RenderedItem> items;
    std::vector<std::string> problems;

    static RenderedOutline FromCmarkXml(const std::string& xml)
    {
        RenderedOutline outline;
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                  &XML_ParserFree);
        // The callbacks get the address of this local object, which is sound because XML_Parse
        // makes all its calls before it returns.
        XML_SetUserData(parser.get(), &outline);
        XML_SetElementHandler(parser.get(), OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser.get(), OnText);
        // XML_TRUE marks this as the last piece of input, so a document that is cut short is
        // reported as an error as well.
        if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK)
            outline.problems.push_back("cmark's XML does not parse");
        return outline;
    }

private:
    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** /*attributes*/)
    {
        static_cast<RenderedOutline*>(self)->Start(name);
    }
    // The name is not needed, because expat accepts only matching tags and the element that ends
    // is the one on top of m_open. The pop has to come after the checks, which read that top.
    static void XMLCALL OnEnd(void* self, const XML_Char* /*name*/)
    {
        auto& outline = *static_cast<RenderedOutline*>(self);
        if (outline.m_open.back() == "list")
            --outline.m_lists;
        if (outline.m_open.back() == "item")
            outline.m_items.pop_back();
        // Checked at the end of the block, as its content may arrive in several pieces. An empty
        // comment is the one HTML block accepted, and it leaves the item's title empty.
        if (outline.m_open.back() == "html_block" && outline.m_html != "<!-- -->\n")
            outline.problems.push_back("an HTML block: " + outline.m_html);
        outline.m_open.pop_back();
        // From here until the next text element nothing is appended, so the line breaks and
        // indents between cmark's elements do not get into a title or text.
        outline.m_pTarget = nullptr;
    }
    // Expat may split a run of characters over several calls and does not end them with a null, so
    // the pieces are appended by length.
    static void XMLCALL OnText(void* self, const XML_Char* text, int length)
    {
        auto& outline = *static_cast<RenderedOutline*>(self);
        if (outline.m_open.back() == "text" && outline.m_pTarget != nullptr)
            outline.m_pTarget->append(text, static_cast<std::size_t>(length));
        if (outline.m_open.back() == "html_block")
            outline.m_html.append(text, static_cast<std::size_t>(length));
    }

    // Each branch accepts an element only under the parent where a plain nested list has it, and
    // returns. What falls through to the end is a problem, so "*x*" left unescaped would be
    // reported as an emph in a paragraph.
    void Start(const std::string& name)
    {
        // A copy, taken before the push: the push makes the new element the top and may move the
        // stack's strings.
        const std::string parent = m_open.empty() ? "" : m_open.back();
        m_open.push_back(name);
        if (name == "document")
            return;
        if (name == "list" && (parent == "document" || parent == "item")) {
            ++m_lists;
            return;
        }
        if (name == "item" && parent == "list") {
            // An index and not a pointer, since items grows while outer items are still open. It
            // is taken before the new item is added and so is that item's index.
            m_items.push_back(items.size());
            items.push_back({m_lists - 1, "", "", 0});
            return;
        }
        if ((name == "paragraph" || name == "html_block") && parent == "item") {
            RenderedItem& item = items[m_items.back()];
            if (name == "html_block") {
                m_html.clear();
                // An HTML block counts as a block too. When it comes first it takes the title's
                // place, so the paragraph after it goes to the text and not to the title.
                if (item.blocks++ > 0)
                    problems.push_back("an HTML block after the title of " + item.title);
                return;
            }
            // Block 0 goes to the title, block 1 to the text, and block 2 is added to the text
            // after "\n\n". The pointer leads into items and may dangle once another item is
            // added, but each new paragraph sets it afresh before it is used.
            m_pParagraph = item.blocks++ == 0 ? &item.title : &item.text;
            if (!m_pParagraph->empty())
                *m_pParagraph += "\n\n";
            return;
        }
        if (name == "text" && parent == "paragraph") {
            m_pTarget = m_pParagraph;
            return;
        }
        // A hard line break. A soft one has another name and ends up as a problem, so a line break
        // exported without its backslash is noticed.
        if (name == "linebreak" && parent == "paragraph") {
            *m_pParagraph += '\n';
            return;
        }
        problems.push_back("<" + name + "> in <" + parent + ">");
    }

    std::vector<std::string> m_open;
    std::vector<std::size_t> m_items; // the open items
    // The number of lists now open. It goes down when a list ends, so an item that follows a
    // nested list gets its own depth again.
    std::size_t m_lists = 0;
    // Stays set across the text and linebreak elements of a paragraph, while m_pTarget is set only
    // inside a text element.
    std::string* m_pParagraph = nullptr;
    std::string* m_pTarget = nullptr;
    std::string m_html;
};

// Brings line breaks to the form the rendered outline uses: CR LF and a lone CR both become "\n".
// So "a\r\nb" gives "a\nb" and "a\r\r\nb" gives "a\n\nb".
std::string WithNewlines(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the CR of a pair and lets the next round copy its LF. The bounds test comes first,
        // so a CR at the very end counts as a lone one.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

// cmark's XML rendering of `markdown`, or nothing when cmark cannot be run.
std::optional<std::string> CmarkXml(const std::string& markdown)
{
    std::string path = (std::filesystem::temp_directory_path() / "outline-formats-test-XXXXXX").string();
    // mkstemp replaces the six X in place, so path holds the real file name only after this call.
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before cmark opens it.
    std::ofstream(path, std::ios::binary) << markdown;
    std::FILE* pipe = ::popen(("cmark --to xml '" + path + "'").c_str(), "r");
    std::string xml;
    char buffer[65536];
    // Reads until fread returns 0. The null test comes first in the condition, so the loop is
    // skipped when popen failed.
    for (std::size_t got = 0; pipe != nullptr && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        xml.append(buffer, got);
    // pclose waits for cmark to finish, so the file is removed only after that. A shell that
    // cannot find cmark also gives a nonzero status here.
    const int status = pipe == nullptr ? -1 : ::pclose(pipe);
    std::filesystem::remove(path);
    if (status != 0)
        return std::nullopt;
    return xml;
}

/// Checks that cmark renders the Markdown of `rows` as their titles and texts, nested as they are.
void ExpectRendersAsWritten(const OutlineRows& rows)
{
    // Without numbers, as the rendered titles are compared with the rows' own titles.
    const std::string markdown = OutlineToMarkdown(rows, OutlineNumbers::Off);
    const auto xml = CmarkXml(markdown);
    // The assertion leaves the function on failure, which keeps the next line from reading an
    // empty optional.
    ASSERT_TRUE(xml) << "cmark failed";
    const RenderedOutline rendered = RenderedOutline::FromCmarkXml(*xml);
    EXPECT_TRUE(rendered.problems.empty()) << ::testing::PrintToString(rendered.problems) << "\n" << markdown;
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(rendered.items.size(), rows.size()) << markdown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "item " << i << ": " << rows[i]->Title());
        // This asks for rows that go down by at most one level at a time. A row that skips a level
        // is rendered less deep than its level says.
        EXPECT_EQ(rendered.items[i].depth, static_cast<std::size_t>(rows[i]->Level()));
        EXPECT_EQ(rendered.items[i].title, WithNewlines(rows[i]->Title()));
        EXPECT_EQ(rendered.items[i].text, WithNewlines(rows[i]->Text()));
    }
}

TEST(OutlineFormatsTest, MarkdownRendersAsEveryTitleAndTextUnderCommonMark)
{
    if (std::system("cmark --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cmark is not installed (scripts/install-deps.sh)";
    const std::vector<std::string> titles = {
        "Don't stop",
        "https://example.com/a_b?x=1&y=2#top",
        "snake_case_name",
        "a * b * c",
        "2*3*4",
        "*emph* and **strong**",
        "_under_ __dunder__",
        "a_ _a a_b_",
        "**",
        "*",
        "_",
        "-",
        "+",
        "=",
        "- item",
        "+ item",
        "* item",
        "# heading",
        "###### six",
        "####### seven",
        "#hashtag",
        "#",
        "> quote",
        ">",
        "1. one",
        "1) one",
        "2. two",
        "1.",
        "123456789. nine",
        "1234567890. ten",
        "---",
        "***",
        "___",
        "- - -",
        "* * *",
        "===",
        "```",
        "~~~ fence",
        "`code`",
        "it`s",
        "``double`` and `single`",
        "`` ` ``",
        "[link](http://x)",
        "![img](x.png)",
        "[ref]: /url",
        "[a]",
        "[a] (b)",
        "<b>bold</b>",
        "<http://x.y>",
        "a < b > c",
        "<!-- c -->",
        "<?php ?>",
        "AT&T",
        "&amp;",
        "&#42;",
        "&#x2A;",
        "&copy;",
        "& ;",
        "back\\slash",
        "trailing\\",
        "\\*",
        "C:\\Users\\x\\",
        "tabs\tinside",
        "  leading",
        "trailing  ",
        "\tlead tab",
        "|table|",
        "~~strike~~",
        "caf\xC3\xA9 *\xC3\xBCn\xC3\xAF*",
        "\xC2\xAB*guillemets*\xC2\xBB",
        "\xE2\x82\xAC*x*\xE2\x82\xAC",
        "a*\xE2\x82\xAC",
        "\xE2\x80\x83*em space*",
        "1.2. numbered",
        "",
    };
    const std::vector<std::string> texts = {
        "",
        "line1\r\nline2\r\n\r\npara2",
        "# a\r\n## b",
        "a\r\n===\r\nb\r\n---\r\nc\r\n-\r\nd\r\n--",
        "a\r\n- b\r\n+ c\r\n* d",
        "a\r\n1. x\r\n2. y\r\n01) z",
        "a\r\n> q\r\n    code\r\n\tcode",
        "`a\r\nb` and [a\r\nb](c)",
        "*a\r\nb* _c\r\nd_",
        "a\\\r\nb\\",
        "a  \r\nb\t\r\nc",
        "[foo]: /url\r\n[foo]",
        "[foo\r\nbar]: /url",
        "x\r\n```\r\ny\r\n```\r\n~~~",
        "<div>\r\nhtml\r\n</div>",
        "text *\r\n* text",
        "lone\rCR and lone\nLF",
        "*",
        "1.",
    };
    OutlineRows rows;
    // No step goes up by more than one, not even the wrap from the last entry to the first, so the
    // rendered depth equals the level.
    const int levels[] = {0, 1, 2, 2, 1, 0, 1};
    std::size_t count = 0;
    for (const std::string& title : titles) {
        // Gives each title two texts, both chosen before the inner loop raises count. With 19
        // texts, the first title gets numbers 0 and 3, and the second, at count 2, gets 2 and (2 *
        // 7 + 3) % 19 = 17.
        for (const std::string* text : {&texts[count % texts.size()], &texts[(count * 7 + 3) % texts.size()]}) {
            auto item = std::make_unique<COutlineListBoxItem>(title, levels[count % std::size(levels)]);
            item->SetText(*text);
            rows.push_back(std::move(item));
            ++count;
        }
    }
    // An empty title without a text, holding a child.
    rows.push_back(std::make_unique<COutlineListBoxItem>("", 0));
    rows.push_back(std::make_unique<COutlineListBoxItem>("child", 1));
    ExpectRendersAsWritten(rows);
}

TEST(OutlineFormatsTest, MarkdownRendersAsRandomTitlesAndTextsOfMarkupCharacters)
{
    if (std::system("cmark --version >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "cmark is not installed (scripts/install-deps.sh)";
    // Strings made of what CommonMark gives a meaning, mixed with letters, blanks and symbols;
    // titles of one or two lines, texts of lines with single empty lines between them, which
    // Markdown can carry.
    const char* const pieces[] = {"*",
                                  "_",
                                  "`",
                                  "[",
                                  "]",
                                  "(",
                                  ")",
                                  "<",
                                  ">",
                                  "&",
                                  "#",
                                  "!",
                                  "\\",
                                  "-",
                                  "+",
                                  "=",
                                  "~",
                                  "1",
                                  ".",
                                  ";",
                                  ":",
                                  "/",
                                  "|",
                                  "'",
                                  "a",
                                  "b",
                                  " ",
                                  "\t",
                                  "x:",
                                  "\xC3\xA9",
                                  "\xE2\x82\xAC",
                                  "\xC2\xA0",
                                  "\xC2\xAB",
                                  "http://",
                                  "&#",
                                  "<!--",
                                  "  ",
                                  "***",
                                  "---",
                                  "```",
                                  "~~~",
                                  "    ",
                                  "1)",
                                  "\xE2\x80\x83",
                                  "\xE3\x80\x80",
                                  "\xE3\x80\x81",
                                  "===",
                                  "**",
                                  "__",
                                  "\xF0\x9F\x98\x80",
                                  "<a>",
                                  "&amp;",
                                  "](",
                                  "![",
                                  "]:"};
    // A fixed seed, so a failure can be repeated by running the test again.
    std::mt19937 random(2027);
    const auto piece = [&] { return std::string(pieces[random() % std::size(pieces)]); };
    // Joins one to eight pieces, so a line is never an empty string, though it may consist of
    // blanks alone.
    const auto line = [&] {
        std::string text;
        for (std::size_t n = 1 + random() % 8; n > 0; --n)
            text += piece();
        return text;
    };
    OutlineRows rows;
    int level = 0;
    for (int i = 0; i < 5000; ++i) {
        std::string title;
        // About one title in ten stays empty, and about one in five of the others has two lines.
        if (random() % 10 != 0)
            title = random() % 5 == 0 ? line() + "\r\n" + line() : line();
        auto item = std::make_unique<COutlineListBoxItem>(title, level);
        std::string text;
        for (std::size_t lines = random() % 4; lines > 0; --lines) {
            text += line();
            // No line break follows the last line, since Markdown would not carry one at the end
            // of a text.
            if (lines > 1)
                text += random() % 4 == 0 ? "\r\n\r\n" : "\r\n";
        }
        item->SetText(text);
        rows.push_back(std::move(item));
        // Moves by -1, 0 or +1 and stops at 0, so no level is skipped. The cast comes before the
        // subtraction because the remainder is unsigned, and 0 - 1 would wrap around.
        level = std::max(0, level + static_cast<int>(random() % 3) - 1);
    }
    ExpectRendersAsWritten(rows);
}

TEST(OutlineFormatsTest, HtmlIsOneEscapedPageOfNestedLists)
{
    OutlineRows rows = Rows("A0c[B1l] C0l");
    rows[0]->SetTitle("<b>&\"");
    // Both the CR LF and the lone CR must come out as one "\n", which the page's pre-wrap style
    // makes visible, and the control character as U+FFFD.
    rows[0]->SetText("one\r\ntwo\rthree\x01");
    EXPECT_EQ(OutlineToHtml(rows, OutlineNumbers::On, "plans"),
              "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>plans</title>\n"
              "<style>.title, .text { white-space: pre-wrap; }</style>\n</head>\n<body>\n"
              "<ul>\n"
              "<li><span class=\"title\">1. &lt;b&gt;&amp;&quot;</span>\n"
              "<p class=\"text\">one\ntwo\nthree\xEF\xBF\xBD</p>\n"
              "<ul>\n<li><span class=\"title\">1.1. B</span>\n</li>\n</ul>\n</li>\n"
              "<li><span class=\"title\">2. C</span>\n</li>\n"
              "</ul>\n</body>\n</html>\n");
    // Without rows there is no ul element at all, not an empty one.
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
        // The empty text gets the title "t", so that its row still has a title to compare.
        auto item = std::make_unique<COutlineListBoxItem>(text.empty() ? "t" : text, level);
        item->SetText(text);
        rows.push_back(std::move(item));
        level = level == 0 ? 1 : 0;
    }
    // Read back as any imported outline: texts with CR LF line breaks, titles on one line.
    const auto back = ReadOpml(OutlineToOpml(rows, "awkward"));
    ASSERT_TRUE(back) << back.Error().Describe();
    ASSERT_EQ(back->size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The originals go through the import conversions too, since reading back changes line
        // breaks and a raw comparison would fail on them.
        EXPECT_EQ((*back)[i]->Title(), ImportedTitle(rows[i]->Title())) << i;
        EXPECT_EQ((*back)[i]->Text(), ImportedText(rows[i]->Text())) << i;
        EXPECT_EQ((*back)[i]->Level(), rows[i]->Level()) << i;
    }
}

TEST(OutlineFormatsTest, HtmlTextsTakeEachCrLfAsOneBreakAndCopyCharactersAsTheyAre)
{
    // In "a\r\r\nb" the first CR stands alone and the second belongs to the LF, which makes two
    // breaks. The two bytes C2 85 are one control character and give one replacement.
    const struct {
        const char* name;
        std::string text;
        std::string paragraph;
    } cases[] = {
        {"CR CR LF", "a\r\r\nb", "a\n\nb"},
        {"CR LF at the end", "a\r\n", "a\n"},
        {"a lone CR at the end", "a\r", "a\n"},
        {"CR LF between characters", "\xC3\xA9\r\n\xC3\xA9", "\xC3\xA9\n\xC3\xA9"},
        {"a C1 control after a character", "\xC3\xA9\xC2\x85x", "\xC3\xA9\xEF\xBF\xBDx"},
        {"a tab kept, DEL replaced", "tab\there\x7F", "tab\there\xEF\xBF\xBD"},
        {"U+FFFE kept in HTML", "\xEF\xBF\xBE", "\xEF\xBF\xBE"},
        {"markup after eight plain bytes", "abcdefgh&<>\"", "abcdefgh&amp;&lt;&gt;&quot;"},
    };
    for (const auto& c : cases) {
        OutlineRows rows = Rows("A0l");
        rows[0]->SetText(c.text);
        // The search includes both p tags, so a missing or extra break at the end of the text is
        // noticed.
        EXPECT_NE(OutlineToHtml(rows, OutlineNumbers::Off, "").find("<p class=\"text\">" + c.paragraph + "</p>\n"),
                  std::string::npos)
            << c.name;
    }
}

TEST(OutlineFormatsTest, CharactersXmlCannotHoldBecomeTheReplacementCharacter)
{
    OutlineRows rows = Rows("A0l");
    // A control character, an encoded surrogate and U+FFFF. Each must become one replacement
    // character, not one for each byte. The literal is split because a hex escape would take the
    // "b" or "c" after it as another digit.
    rows[0]->SetTitle("a\x01"
                      "b\xED\xA0\x80"
                      "c\xEF\xBF\xBF");
    const auto back = ReadOpml(OutlineToOpml(rows, ""));
    ASSERT_TRUE(back) << back.Error().Describe();
    EXPECT_EQ((*back)[0]->Title(), "a\xEF\xBF\xBD"
                                   "b\xEF\xBF\xBD"
                                   "c\xEF\xBF\xBD");
}

// Keeps each write apart; fails them all with `fail`.
class WriteLog final : public IByteSink {
public:
    explicit WriteLog(bool fail = false) : m_bFail(fail) {}
    bool Write(const char* data, std::size_t size) override
    {
        // The write is recorded even when it is going to fail, so the log also counts refused
        // attempts.
        writes.emplace_back(data, size);
        return !m_bFail;
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& write : writes)
            all += write;
        return all;
    }
    std::vector<std::string> writes;

private:
    bool m_bFail;
};

// An export of a whole outline is written as it is made: the writer hands its output on a block
// at a time, never holding it whole, and what comes out is what the string it used to build held.
TEST(OutlineFormatsTest, EveryWriterHandsALargeOutlineOnInBlocks)
{
    OutlineRows rows;
    for (int i = 0; i < 3000; ++i) {
        auto item = std::make_unique<COutlineListBoxItem>("Item <" + std::to_string(i) + ">", i % 4);
        // Each text is 100 + 2 + 6 = 108 bytes, so the 3000 rows give well over 300,000 bytes of
        // output.
        item->SetText(std::string(100, static_cast<char>('a' + i % 26)) + "\r\n& more");
        rows.push_back(std::move(item));
    }
    const struct {
        const char* name;
        std::function<bool(IByteSink&)> write;
        std::string whole;
    } cases[] = {
        {"Markdown", [&](IByteSink& sink) { return WriteMarkdown(rows, OutlineNumbers::On, sink); },
         OutlineToMarkdown(rows, OutlineNumbers::On)},
        {"HTML", [&](IByteSink& sink) { return WriteHtml(rows, OutlineNumbers::Off, "Big", sink); },
         OutlineToHtml(rows, OutlineNumbers::Off, "Big")},
        {"OPML", [&](IByteSink& sink) { return WriteOpml(rows, "Big", sink); }, OutlineToOpml(rows, "Big")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteLog log;
        EXPECT_TRUE(c.write(log));
        EXPECT_EQ(log.All(), c.whole);
        // More than one write shows that the output was not gathered into a single piece first.
        ASSERT_GE(log.writes.size(), 4u);
        // Leaves out the last write, which carries the rest and may be shorter than a block.
        for (std::size_t i = 0; i + 1 < log.writes.size(); ++i) {
            EXPECT_GE(log.writes[i].size(), BufferedOutput::kBlockBytes);
            EXPECT_LT(log.writes[i].size(), BufferedOutput::kBlockBytes + 1024); // a block and an item
        }
        WriteLog failing(true);
        EXPECT_FALSE(c.write(failing));
        // A writer must stop at the first refused write and return false. The same outline takes
        // at least four writes when the sink accepts them.
        EXPECT_EQ(failing.writes.size(), 1u);
    }
}

} // namespace
} // namespace orlith
