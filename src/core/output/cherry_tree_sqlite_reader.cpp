// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/cherry_tree_sqlite_reader.h"

#include "core/output/cherry_tree_text.h"
#include "core/output/safe_xml_parser.h"
#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace orlith {

namespace {

using Result = Expected<ItemArray, ImportError>;

// Turns the bytes of a CherryTree SQLite database into outline rows. The bytes are copied into an
// in-memory connection and checked as a whole before any table is queried. The queries fill maps
// keyed by node id with texts, fathers, children and embedded objects, and the walk that follows
// uses those maps alone. It goes depth first from the top nodes and adds a row for a node as it
// visits it. The reading steps share one error slot: a failing step fills it and returns false,
// which ends the read. The constant's length is explicit because its last byte is a NUL.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

// sqlite3_close refuses while a statement is still open, so statements must be finalized before
// their database goes; Query ensures this by keeping its statement local.
struct DatabaseClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

ImportError NotCherryTree(std::string_view detail)
{
    return ImportError{0, 0, "not a CherryTree document: " + std::string(detail)};
}

// The view points into SQLite's own buffer and lasts only until the statement steps on or is
// finalized, so callers copy what they keep. NULL gives an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr)
        return {};
    // The byte count is asked for after the text, because sqlite3_column_text may convert the
    // value and so change its size. Taking the count also keepsembedded NULs.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The characters of a node's rich text: <node><rich_text ...>...</rich_text>...</node>.
class RichTextParse final : public SafeXmlParser {
public:
    explicit RichTextParse(CherryTreeText& text) : SafeXmlParser(kMaxNesting), m_text(text) {}

private:
    static constexpr std::size_t kMaxNesting = 64;

    void OnStart(const char* name, const char** /*attributes*/) override
    {
        if (Depth() == 1 && std::strcmp(name, "node") != 0)
            return Fail(std::string("the root element is <") + name + ">, not <node>");
        // Recomputed at each start tag, so an element nested inside rich_text turns collecting
        // off. It stays off after that element ends: of "ab<x>c</x>d" only "ab" is taken.
        m_bInRichText = Depth() == 2 && std::strcmp(name, "rich_text") == 0;
    }
    void OnEnd() override { m_bInRichText = false; }
    void OnText(std::string_view text) override
    {
        if (m_bInRichText)
            m_text.AddCharacters(text);
    }

    // Borrowed from the caller, and must outlive the parse.
    CherryTreeText& m_text;
    bool m_bInRichText = false;
};

// One row of the node table. The text is XML when bRich is set and plain characters otherwise.
struct Node {
    std::string name;
    std::string text;
    bool bRich = false;
};

// Something embedded in a node's text: the lines that stand for it and the offset where they go.
// The lines may be empty, as for an image row that is an anchor.
struct Object {
    std::int64_t offset;
    std::string lines;
};

// Borrows the connection, which must stay open during Read. The maps are filled and never cleared,
// so an instance serves a single Read.
class CherryTreeDatabase {
public:
    explicit CherryTreeDatabase(sqlite3* db) : m_pDb(db) {}

    Result Read()
    {
        for (const char* table : {"node", "children"}) {
            if (!HasTable(table))
                return Fail(std::string("it has no ") + table + " table");
        }
        // The order matters only in that all three must finish before BuildOutline, which does no
        // SQL. Each one leaves its reason in m_error when it returns false.
        if (!ReadNodes() || !ReadChildren() || !ReadObjects())
            return Result::Failure(std::move(m_error));
        return BuildOutline();
    }

private:
    Result Fail(std::string_view detail)
    {
        m_error = NotCherryTree(detail);
        return Result::Failure(m_error);
    }
    // The result is false in every case, so that a failing step can return this call directly. It
    // must run before another call on the connection replaces the message.
    bool FailedWithDatabaseError()
    {
        m_error = NotCherryTree(sqlite3_errmsg(m_pDb));
        return false;
    }

    // Runs `sql`, calling `row` for each row; false (with the database's message) when it fails.
    template <typename RowFunction>
    bool Query(const char* sql, RowFunction row)
    {
        // A row function that returns false stops the query without a database error, so it must
        // set m_error itself first.
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_pDb, sql, -1, &raw, nullptr) != SQLITE_OK)
            return FailedWithDatabaseError();
        const Statement statement(raw);
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(raw)) == SQLITE_ROW) {
            if (!row(raw))
                return false;
        }
        return status == SQLITE_DONE || FailedWithDatabaseError();
    }

    // False means either that there is no such table or that the query failed; only the second
    // sets m_error. The name goes into the SQL unescaped, so pass only fixed names.
    bool HasTable(const char* name)
    {
        bool found = false;
        const std::string sql = std::string("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = '") + name +
                                "'";
        return Query(sql.c_str(), [&](sqlite3_stmt*) { return found = true; }) && found;
    }

    bool ReadNodes()
    {
        return Query("SELECT node_id, name, txt, is_richtxt FROM node", [&](sqlite3_stmt* row) {
            // Only the lowest bit of is_richtxt decides: 1 and 3 mean rich text, 0 and 2 plain.
            const std::int64_t id = sqlite3_column_int64(row, 0);
            // A node_id listed twice keeps its first row, as a UNIQUE column would have.
            m_nodes.try_emplace(id, Node{ValidUtf8(ColumnText(row, 1)), std::string(ColumnText(row, 2)),
                                         (sqlite3_column_int64(row, 3) & 1) != 0});
            return true;
        });
    }

    bool ReadChildren()
    {
        // node_id comes last in the sort so that siblings with equal sequence numbers still have a
        // fixed order.
        return Query("SELECT node_id, father_id FROM children ORDER BY father_id, sequence, node_id",
                     [&](sqlite3_stmt* row) {
                         const std::int64_t id = sqlite3_column_int64(row, 0);
                         const std::int64_t father = sqlite3_column_int64(row, 1);
                         // One father per node is what lets Tops and NodeInCycle follow
                         // m_fatherOf, so a second row for the same id ends the read.
                         if (!m_fatherOf.emplace(id, father).second) {
                             m_error = NotCherryTree("node " + std::to_string(id) + " is listed twice in its tree");
                             return false;
                         }
                         m_childrenOf[father].push_back(id);
                         m_order.push_back(id);
                         return true;
                     });
    }

    bool ReadObjects()
    {
        const auto add = [&](sqlite3_stmt* row, std::string lines) {
            m_objectsOf[sqlite3_column_int64(row, 0)].push_back({sqlite3_column_int64(row, 1), std::move(lines)});
            return true;
        };
        if (HasTable("codebox") && !Query("SELECT node_id, offset, txt FROM codebox",
                                          [&](sqlite3_stmt* row) { return add(row, std::string(ColumnText(row, 2))); }))
            return false;
        if (HasTable("grid") && !Query("SELECT node_id, offset FROM grid",
                                       [&](sqlite3_stmt* row) { return add(row, texts::kImportedTable); }))
            return false;
        // A file name wins over the rest. Without one, a row with an anchor adds an object with no
        // lines, and a row without an anchor adds the image placeholder.
        if (HasTable("image") && !Query("SELECT node_id, offset, anchor, filename FROM image", [&](sqlite3_stmt* row) {
                const std::string_view fileName = ColumnText(row, 3);
                if (!fileName.empty())
                    return add(row, FillPlaceholder(texts::kImportedFile, fileName));
                return add(row, ColumnText(row, 2).empty() ? texts::kImportedImage : "");
            }))
            return false;
        // HasTable also gives false when its query fails, which skips the table above as if it
        // were absent. This check catches that case.
        return !Failed();
    }

    // Works because NotCherryTree puts a prefix before its detail, so a stored error is never
    // empty.
    bool Failed() const { return !m_error.detail.empty(); }

    // A node's text with its objects; the error when its rich text cannot be read.
    std::optional<ImportError> TextOf(std::int64_t id, std::string& out)
    {
        // An id with no row in the node table still gets its objects, placed in an otherwise empty
        // text.
        CherryTreeText text;
        if (const auto node = m_nodes.find(id); node != m_nodes.end()) {
            if (node->second.bRich) {
                if (auto error = RichTextParse(text).Parse(node->second.text)) {
                    error->detail = "the text of node " + std::to_string(id) + ": " + error->Describe();
                    // The position counts within this node's text, not within the document, so it
                    // is cleared once Describe has been called.
                    error->line = error->column = 0;
                    return error;
                }
            } else {
                text.AddCharacters(node->second.text);
            }
        }
        if (const auto objects = m_objectsOf.find(id); objects != m_objectsOf.end()) {
            // Objects are passed in the order read, which is codeboxes, grids, then images, and
            // not by offset.
            for (const Object& object : objects->second)
                text.AddObject(object.offset, object.lines);
        }
        out = text.Take();
        return std::nullopt;
    }

    // The tops: the children of 0, then those whose father is in no tree, in the order read.
    std::vector<std::int64_t> Tops() const
    {
        std::vector<std::int64_t> tops;
        for (const std::int64_t id : m_order) {
            const std::int64_t father = m_fatherOf.at(id);
            // A father counts as present only if it has its own row in the children table; a row
            // in the node table is not enough.
            if (father == 0 || !m_fatherOf.contains(father))
                tops.push_back(id);
        }
        // Negative father ids sort before 0, so the order read is not enough. With 10 under a
        // missing -5, 11 under 0 and 12 under a missing 7, the tops 10, 11, 12 become 11, 10, 12.
        std::stable_partition(tops.begin(), tops.end(), [&](std::int64_t id) { return m_fatherOf.at(id) == 0; });
        return tops;
    }

    // Walks with an explicit stack instead of recursion, so deep nesting uses no call stack.
    Result BuildOutline()
    {
        ImportedOutline outline;
        struct Step {
            std::int64_t id;
            int level;
        };
        std::vector<Step> stack;
        const std::vector<std::int64_t> tops = Tops();
        // Pushed backwards so that the first top is popped first. With tops A and B, and C and D
        // under A, the rows come out as A, C, D, B at levels 0, 1, 1, 0.
        for (auto top = tops.rbegin(); top != tops.rend(); ++top)
            stack.push_back({*top, 0});
        std::size_t reached = 0;
        while (!stack.empty()) {
            const Step step = stack.back();
            stack.pop_back();
            // Levels start at 0, and a node exactly at the limit is still accepted.
            if (step.level > kMaxImportedNesting)
                return Fail("nodes are nested more than " + std::to_string(kMaxImportedNesting) + " deep");
            std::string text;
            if (auto error = TextOf(step.id, text))
                return Result::Failure(NotCherryTree(error->detail));
            const auto node = m_nodes.find(step.id);
            // A child without a row in the node table becomes an item with an empty title, so its
            // own children keep their place.
            outline.Add(step.level, node == m_nodes.end() ? std::string_view() : node->second.name, text);
            ++reached;
            if (const auto children = m_childrenOf.find(step.id); children != m_childrenOf.end()) {
                for (auto child = children->second.rbegin(); child != children->second.rend(); ++child)
                    stack.push_back({*child, step.level + 1});
            }
        }
        // Every node not reached from a top has its father, and so its ancestors, in the table:
        // they go round in a cycle.
        if (reached < m_order.size())
            return Fail("its tree has a cycle through node " + std::to_string(NodeInCycle()));
        return outline.TakeRows();
    }

    // Call only when BuildOutline's walk has ended with nodes left over. The walk here has no
    // depth check of its own and relies on that one having come to an end.
    std::int64_t NodeInCycle() const
    {
        std::unordered_set<std::int64_t> reached;
        std::vector<std::int64_t> tops = Tops();
        std::vector<std::int64_t> stack(tops.begin(), tops.end());
        while (!stack.empty()) {
            const std::int64_t id = stack.back();
            stack.pop_back();
            reached.insert(id);
            if (const auto children = m_childrenOf.find(id); children != m_childrenOf.end())
                stack.insert(stack.end(), children->second.begin(), children->second.end());
        }
        std::int64_t id = 0;
        for (const std::int64_t candidate : m_order) {
            if (!reached.contains(candidate)) {
                id = candidate;
                break;
            }
        }
        // Following the fathers from a node off the tree ends in the cycle; the first node met
        // twice is on it.
        std::unordered_set<std::int64_t> seen;
        // With 3 under 4, 4 under 5 and 5 under 4, starting at 3 goes 3, 4, 5 and back to 4, which
        // is returned. The lookup cannot miss, since a node whose father is absent would be a top
        // and so already reached.
        while (seen.insert(id).second)
            id = m_fatherOf.at(id);
        return id;
    }

    sqlite3* m_pDb;
    // An empty detail means that nothing has failed so far.
    ImportError m_error;
    std::unordered_map<std::int64_t, Node> m_nodes;
    std::unordered_map<std::int64_t, std::int64_t> m_fatherOf;
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> m_childrenOf;
    std::unordered_map<std::int64_t, std::vector<Object>> m_objectsOf;
    std::vector<std::int64_t> m_order; // the children table's nodes as read
};

// The bytes as a read-only database in memory, hardened against a hostile schema.
Expected<Database, ImportError> OpenInMemory(std::string_view bytes)
{
    using Opened = Expected<Database, ImportError>;
    if (!bytes.starts_with(kSqliteHeader))
        return Opened::Failure(NotCherryTree("it is not an SQLite database"));
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    // Takes ownership before the status is checked, because a failed open can still leave a handle
    // that must be closed.
    Database db(raw);
    if (opened != SQLITE_OK)
        return Opened::Failure(ImportError{0, 0, texts::kOutOfMemory});
    // These switches are set before the content is loaded, so they already hold when its schema is
    // first read.
    for (const int option : {SQLITE_DBCONFIG_DEFENSIVE})
        sqlite3_db_config(raw, option, 1, nullptr);
    for (const int option : {SQLITE_DBCONFIG_TRUSTED_SCHEMA, SQLITE_DBCONFIG_ENABLE_TRIGGER,
                             SQLITE_DBCONFIG_ENABLE_VIEW, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION})
        sqlite3_db_config(raw, option, 0, nullptr);
    sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, 0);
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    // The buffer must come from SQLite's allocator, because SQLite frees it itself. Being a copy,
    // it can also have its header changed without touching the caller's bytes.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr)
        return Opened::Failure(ImportError{0, 0, texts::kOutOfMemory});
    std::memcpy(copy, bytes.data(), bytes.size());
    // A database last written with a write-ahead log is whole without it once the log is gone (as
    // it is for a file handed on); in memory there is no log, so it is read as a journalled one.
    if (bytes.size() > 19 && copy[18] == 2 && copy[19] == 2)
        copy[18] = copy[19] = 1;
    // SQLite owns the copy from here, and frees it with the database.
    if (sqlite3_deserialize(raw, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
        return Opened::Failure(NotCherryTree(sqlite3_errmsg(raw)));
    // Cells that do not fit their page are reported as corruption rather than read past.
    if (sqlite3_exec(raw, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Opened::Failure(NotCherryTree(sqlite3_errmsg(raw)));
    // One pass over every page first, so a damaged file says so rather than reading as a
    // different outline.
    std::string check;
    // quick_check(1) reports at most one problem, or the single row "ok", so keeping the last
    // value is enough. Returning 0 lets sqlite3_exec go on.
    const auto keep = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
        return 0;
    };
    if (sqlite3_exec(raw, "PRAGMA quick_check(1)", keep, &check, nullptr) != SQLITE_OK)
        return Opened::Failure(NotCherryTree(std::string("the database is damaged (") + sqlite3_errmsg(raw) + ")"));
    // Damage found by the check arrives as a row while the call itself succeeds, so both the
    // status and the text are tested.
    if (check != "ok")
        return Opened::Failure(NotCherryTree("the database is damaged (" + check + ")"));
    return Opened(std::move(db));
}

} // namespace

Result ReadCherryTreeSqlite(std::string_view bytes)
{
    auto db = OpenInMemory(bytes);
    if (!db)
        return Result::Failure(db.Error());
    // db keeps the connection open until Read has returned; the rows hold no reference to it.
    return CherryTreeDatabase(db->get()).Read();
}

} // namespace orlith
