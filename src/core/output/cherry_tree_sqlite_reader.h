// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/output/imported_outline.h"
#include "core/util/expected.h"

#include <string_view>
#include <vector>

namespace orlith {

/// Reads a CherryTree SQLite document (.ctb) into rows, as a document with every row expanded: one
/// item per node of the "children" table, under its "father_id" (0 for the top) in "sequence"
/// order, titled by the node's "name"; its text is the node's "txt" (reduced to its characters
/// when it is rich text), with each object of the "codebox", "grid" and "image" tables on lines
/// of its own at its "offset", as the XML form has them (see ReadCherryTreeXml).
///
/// The bytes are opened as a read-only database in memory, never as a file, with SQLite's
/// defensive mode, no trusted schema, and no triggers or views. Refused, with what is wrong: bytes
/// that are not an SQLite database or are corrupt, a database without the node and children
/// tables, a node listed twice, a cycle in the children table, nodes nested deeper than
/// kMaxImportedNesting, and a node's rich text that is not well-formed XML. A child whose
/// father is not in the tree is put at the top.
Expected<ItemArray, ImportError> ReadCherryTreeSqlite(std::string_view bytes);

} // namespace orlith
