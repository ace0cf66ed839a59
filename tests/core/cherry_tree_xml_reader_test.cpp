// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/cherry_tree_xml_reader.h"

#include "cherry_tree_test_data.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Checks ReadCherryTreeXml on sample files and on small documents that Document and NestedNodes
// build in place. XML text goes in, and a test looks at either the rows or the described error
// that comes out. The last two tests share the nesting limit: one goes a level past it and the
// other stops exactly on it.
std::string Document(std::string_view nodes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cherrytree>" + std::string(nodes) + "</cherrytree>\n";
}

// Puts each node inside the one before, so a count of 2 gives levels 0 and 1, and the deepest
// level is count - 1.
std::string NestedNodes(int count)
{
    std::string nodes;
    for (int i = 0; i < count; ++i)
        nodes += "<node name=\"n\">";
    for (int i = 0; i < count; ++i)
        nodes += "</node>";
    return Document(nodes);
}

TEST(CherryTreeXmlReaderTest, TheSampleDocumentOpensAsItsNodesWithTheirPlainTexts)
{
    const auto rows = ReadCherryTreeXml(CherryTreeTestFile("plans.ctd"));
    ASSERT_TRUE(rows) << rows.Error().Describe();
    EXPECT_EQ(FormatRows(*rows), kPlansOutline);
    EXPECT_EQ(TextsOf(*rows), kPlansTexts);
    const auto empty = ReadCherryTreeXml(CherryTreeTestFile("empty.ctd"));
    ASSERT_TRUE(empty) << empty.Error().Describe();
    EXPECT_TRUE(empty->empty());
}

TEST(CherryTreeXmlReaderTest, ObjectsStandOnLinesOfTheirOwnAtTheirOffsets)
{
    // An offset past the end puts the object last, even when the number is too large for an
    // integer; a negative or unreadable one puts it first. Breaks are added only where needed:
    // offset 3 of "ab\ncd" is already a line start, so only the break after the picture is new.
    const struct {
        const char* node;
        const char* text;
    } cases[] = {
        {"<rich_text>ab</rich_text><table char_offset=\"0\"><row><cell>x</cell></row></table>", "[table]\r\nab"},
        {"<rich_text>ab\ncd</rich_text><encoded_png char_offset=\"3\">AA==</encoded_png>", "ab\r\n[image]\r\ncd"},
        // Each object before another counts as one character of the later offset.
        {"<rich_text>ab</rich_text><encoded_png char_offset=\"1\"/><encoded_png char_offset=\"2\"/>",
         "a\r\n[image]\r\n[image]\r\nb"},
        {"<rich_text>ab</rich_text><encoded_png char_offset=\"1\" anchor=\"x\"/><codebox char_offset=\"2\">c</codebox>",
         "a\r\nc\r\nb"},
        // Code points, not bytes: "é" is one character.
        {"<rich_text>éé</rich_text><encoded_png char_offset=\"1\"/>", "é\r\n[image]\r\né"},
        {"<rich_text>ab</rich_text><encoded_png char_offset=\"99999999999999999999\"/>", "ab\r\n[image]"},
        {"<rich_text>ab</rich_text><encoded_png char_offset=\"-4\"/>", "[image]\r\nab"},
        {"<rich_text>ab</rich_text><encoded_png char_offset=\"x\" filename=\"a.txt\"/>", "[file: a.txt]\r\nab"},
        {"<rich_text>a</rich_text><unknown>no</unknown><rich_text>b</rich_text>", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        const auto rows = ReadCherryTreeXml(Document(std::string("<node name=\"N\">") + c.node + "</node>"));
        ASSERT_TRUE(rows) << rows.Error().Describe();
        // Neither objects nor unknown elements add rows; they only shape the text of their node.
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0]->Text().View(), c.text);
    }
}

TEST(CherryTreeXmlReaderTest, HostileOrForeignXmlIsRefusedWithWhatAndWhere)
{
    // Columns count from 1. In the first case 12 characters of root tag and 15 of node tag come
    // first, so the name after "</" is at column 30. The document type is refused at its opening
    // bracket, column 16, ahead of the entities inside.
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {"<cherrytree><node name=\"a\"></cherrytree>", "line 1, column 30: mismatched tag"},
        {"<opml version=\"2.0\"/>",
         "line 1, column 1: not a CherryTree document: the root element is <opml>, not <cherrytree>"},
        {"<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>"
         "<cherrytree><node name=\"&lol2;\"/></cherrytree>",
         "line 1, column 16: a document type declaration is not accepted"},
        {"<cherrytree><node name=\"caf\xE9\"/></cherrytree>", "line 1, column 28: not well-formed (invalid token)"},
        {"", "line 1, column 1: no element found"},
        {NestedNodes(kMaxImportedNesting + 2), "nodes are nested more than 65535 deep"},
    };
    for (const auto& c : cases) {
        // Cut short because the nested document runs to more than a million bytes.
        SCOPED_TRACE(c.xml.substr(0, 80));
        const auto rows = ReadCherryTreeXml(c.xml);
        ASSERT_FALSE(rows);
        EXPECT_NE(rows.Error().Describe().find(c.error), std::string::npos) << rows.Error().Describe();
    }
}

TEST(CherryTreeXmlReaderTest, NodesNestedAsDeepAsADocumentAllowsAreRead)
{
    // Levels start at 0, so one node more than the limit still ends on the limit itself.
    const auto rows = ReadCherryTreeXml(NestedNodes(kMaxImportedNesting + 1));
    ASSERT_TRUE(rows) << rows.Error().Describe();
    ASSERT_EQ(rows->size(), static_cast<std::size_t>(kMaxImportedNesting) + 1);
    EXPECT_EQ(rows->back()->Level(), kMaxImportedNesting);
    EXPECT_EQ(rows->front()->State(), ItemState::Expanded);
}

} // namespace
} // namespace orlith
