// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/cherry_tree_sqlite_reader.h"

#include "core/output/cherry_tree_xml_reader.h"

#include "cherry_tree_test_data.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace orlith {
namespace {

// The bytes of a database made by `sql` (after CherryTree's tables unless told otherwise).
enum class Schema { CherryTree, None };
// Builds the database in memory and returns the image that SQLite would keep on disk, so the
// reader can be given bytes without a file.
std::string DatabaseBytes(const std::string& sql, Schema schema = Schema::CherryTree)
{
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::string script = (schema == Schema::CherryTree ? CherryTreeTestFile("schema.sql") : "") + sql;
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    // On success the pointer is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    sqlite3_int64 size = 0;
    // With no flags, SQLite hands out its own allocation, which the caller has to release with
    // sqlite3_free once the bytes are copied.
    unsigned char* data = sqlite3_serialize(db, "main", &size, 0);
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    sqlite3_close(db);
    return bytes;
}

// Builds one line of nested nodes, each the child of the one before: a count of 3 gives the pairs
// 1 under 0, 2 under 1 and 3 under 2. Father 0 is the top, so the deepest node is at level count -
// 1. The node table gets no rows.
std::string Chain(int count)
{
    return "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " + std::to_string(count) +
           ") INSERT INTO children SELECT n, n - 1, 0 FROM c;";
}

TEST(CherryTreeSqliteReaderTest, TheSampleDatabaseOpensAsItsXmlFormDoes)
{
    const std::string bytes = CherryTreeTestFile("plans.ctb");
    const auto rows = ReadCherryTreeSqlite(bytes);
    ASSERT_TRUE(rows) << rows.Error().Describe();
    // The expected constants pin the result itself; comparing with the XML reader alone would miss
    // a mistake that both readers share.
    EXPECT_EQ(FormatRows(*rows), kPlansOutline);
    EXPECT_EQ(TextsOf(*rows), kPlansTexts);
    const auto xml = ReadCherryTreeXml(CherryTreeTestFile("plans.ctd"));
    ASSERT_TRUE(xml);
    EXPECT_EQ(FormatRows(*rows), FormatRows(*xml));
    EXPECT_EQ(TextsOf(*rows), TextsOf(*xml));
}

TEST(CherryTreeSqliteReaderTest, UnusualButHarmlessTreesAreRead)
{
    // In the case of offsets past either end, the table at -5 moves to the start and the one at
    // the highest offset to the end. The first table takes up one position itself, so the code box
    // at offset 1 follows it, ahead of the 'a'. Each byte that isn't UTF-8 becomes its own U+FFFD,
    // so the cut sequence E2 82 gives two.
    const struct {
        const char* name;
        std::string bytes;
        const char* outline;
        std::vector<std::string> texts;
    } cases[] = {
        {"a child of a father in no tree goes to the top",
         DatabaseBytes("INSERT INTO node (node_id, name, txt, is_richtxt) VALUES (1, 'A', 'a', 0), (2, 'B', 'b', 0);"
                       "INSERT INTO children VALUES (1, 0, 1), (2, 77, 1);"),
         "A0l B0l",
         {"a", "b"}},
        {"a node missing from the node table is an empty item",
         DatabaseBytes("INSERT INTO children VALUES (5, 0, 1);"),
         "''0l",
         {""}},
        {"offsets past either end, and a name, plain text and code that are not UTF-8",
         DatabaseBytes(
             "INSERT INTO node (node_id, name, txt, is_richtxt) VALUES (1, CAST(X'41FE' AS TEXT), CAST(X'61FF62' AS TEXT), 0);"
             "INSERT INTO children VALUES (1, 0, 1);"
             "INSERT INTO grid (node_id, offset) VALUES (1, 9223372036854775807), (1, -5);"
             "INSERT INTO codebox (node_id, offset, txt) VALUES (1, 1, CAST(X'E282' AS TEXT));"),
         "A\xEF\xBF\xBD"
         "0l",
         {"[table]\r\n\xEF\xBF\xBD\xEF\xBF\xBD\r\na\xEF\xBF\xBD"
          "b\r\n[table]"}},
        {"a file last written with a write-ahead log",
         [] {
             std::string bytes = DatabaseBytes("INSERT INTO node (node_id, name) VALUES (1, 'A');"
                                               "INSERT INTO children VALUES (1, 0, 1);");
             // Bytes 18 and 19 of an SQLite header are the write and read versions, where 2 stands
             // for write-ahead logging. They are patched by hand because an in-memory database
             // can't be switched to that mode.
             bytes[18] = bytes[19] = 2;
             return bytes;
         }(),
         "A0l",
         {""}},
        {"no object tables",
         DatabaseBytes("CREATE TABLE node (node_id, name, txt, is_richtxt);"
                       "CREATE TABLE children (node_id, father_id, sequence);"
                       "INSERT INTO node VALUES (1, 'A', 'a', 0); INSERT INTO children VALUES (1, 0, 0);",
                       Schema::None),
         "A0l",
         {"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = ReadCherryTreeSqlite(c.bytes);
        ASSERT_TRUE(rows) << rows.Error().Describe();
        EXPECT_EQ(FormatRows(*rows), c.outline);
        // Texts are compared apart from the outline, whose notation shows titles, levels and
        // states.
        EXPECT_EQ(TextsOf(*rows), c.texts);
    }
}

TEST(CherryTreeSqliteReaderTest, HostileOrCorruptDatabasesAreRefusedWithWhatIsWrong)
{
    const std::string plans = CherryTreeTestFile("plans.ctb");
    // A node that is its own father can't be reached from the top, so a walk down from father 0
    // would not meet it; it must still be refused, not dropped. The node listed twice needs tables
    // made without a key, which accept the second row. The chain of kMaxImportedNesting + 2 nodes
    // ends one level past the limit.
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"not a database", "<?xml version=\"1.0\"?><cherrytree/>",
         "not a CherryTree document: it is not an SQLite database"},
        {"no bytes", "", "it is not an SQLite database"},
        {"cut short", plans.substr(0, plans.size() / 2), "not a CherryTree document: the database is damaged"},
        {"not CherryTree's tables", DatabaseBytes("CREATE TABLE notes (x);", Schema::None), "it has no node table"},
        {"a cycle", CherryTreeTestFile("cycle.ctb"), "its tree has a cycle through node 3"},
        {"a node its own father",
         DatabaseBytes("INSERT INTO children VALUES (1, 0, 0); INSERT INTO children VALUES (4, 4, 0);"),
         "its tree has a cycle through node 4"},
        {"a node listed twice",
         DatabaseBytes(
             "CREATE TABLE node (node_id, name, txt, is_richtxt); CREATE TABLE children (node_id, father_id, sequence);"
             "INSERT INTO children VALUES (1, 0, 0), (2, 1, 0), (2, 0, 1);",
             Schema::None),
         "node 2 is listed twice in its tree"},
        {"nested too deep", DatabaseBytes(Chain(kMaxImportedNesting + 2)), "nodes are nested more than 65535 deep"},
        {"rich text that is not XML",
         DatabaseBytes(
             "INSERT INTO node (node_id, name, txt, is_richtxt) VALUES (1, 'A', '<node><rich_text>a</node>', 1);"
             "INSERT INTO children VALUES (1, 0, 0);"),
         "the text of node 1: line 1, column 21: mismatched tag"},
        {"rich text with entities",
         DatabaseBytes("INSERT INTO node (node_id, name, txt, is_richtxt) VALUES (1, 'A', "
                       "'<!DOCTYPE n [<!ENTITY a \"aaaa\">]><node><rich_text>&a;</rich_text></node>', 1);"
                       "INSERT INTO children VALUES (1, 0, 0);"),
         "a document type declaration is not accepted"},
        // Views are switched off, so no query of the schema runs.
        {"a view for the node table",
         DatabaseBytes(
             "CREATE TABLE node0 (node_id, name, txt, is_richtxt); CREATE TABLE children (node_id, father_id, sequence);"
             "CREATE VIEW node AS SELECT * FROM node0;",
             Schema::None),
         "it has no node table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = ReadCherryTreeSqlite(c.bytes);
        ASSERT_FALSE(rows);
        // A part of the message is enough, so some cases give the common prefix and others just
        // the reason.
        EXPECT_NE(rows.Error().Describe().find(c.error), std::string::npos) << rows.Error().Describe();
    }
}

TEST(CherryTreeSqliteReaderTest, EveryCutOrFlippedByteOfTheSampleGivesAnOutlineOrAMessage)
{
    // The reader holds against a damaged file wherever the damage falls; which bytes are read
    // back decides nothing here beyond "no crash, and a refusal says so".
    const std::string plans = CherryTreeTestFile("plans.ctb");
    std::size_t refused = 0;
    // Takes every 97th byte, which spreads the damage over the file without a round for each byte.
    for (std::size_t pos = 0; pos < plans.size(); pos += 97) {
        std::string damaged = plans;
        // The mask isn't zero, so the byte is sure to change. Each round damages a fresh copy, so
        // a result depends on one byte alone.
        damaged[pos] = static_cast<char>(damaged[pos] ^ 0x5A);
        const auto rows = ReadCherryTreeSqlite(damaged);
        if (!rows) {
            ++refused;
            // Finding the text at position 0 means that the message starts with it.
            EXPECT_EQ(rows.Error().Describe().rfind("not a CherryTree document: ", 0), 0u) << rows.Error().Describe();
        }
    }
    // Guards against a loop in which nothing is refused and the message check above never runs.
    EXPECT_GT(refused, 0u);
}

TEST(CherryTreeSqliteReaderTest, NodesNestedAsDeepAsADocumentAllowsAreRead)
{
    // Counting from level 0, this many nodes end exactly at kMaxImportedNesting. One node more is
    // the refused case in the test of corrupt databases, so the two together fix the limit from
    // both sides.
    const auto rows = ReadCherryTreeSqlite(DatabaseBytes(Chain(kMaxImportedNesting + 1)));
    ASSERT_TRUE(rows) << rows.Error().Describe();
    ASSERT_EQ(rows->size(), static_cast<std::size_t>(kMaxImportedNesting) + 1);
    // The rows come in tree order, so the last one is the deepest node of the chain.
    EXPECT_EQ(rows->back()->Level(), kMaxImportedNesting);
}

} // namespace
} // namespace orlith
