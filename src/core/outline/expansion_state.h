// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <cstddef>
#include <span>
#include <vector>

namespace orlith {

// Which branches of an outline are open, as the lines of the outline a reader sees: OPML's
// expansionState. Line n is the n-th row shown when the outline is opened as it was, counting
// only rows that show (none of a closed branch), 0 first.

/// The lines of the rows (as a document or the outline pane holds them: a closed row hides its
/// branch) that are open branches: expanded rows with a row of a greater level after them.
std::vector<std::size_t> OpenBranchLines(const ItemArray& rows);

/// Whether any row is a branch, open or closed.
bool HasBranches(const ItemArray& rows);

/// Closes every branch of `allOpen` (rows in outline order with every branch open, as a reader of
/// another program's outline makes them) whose line is not in `openLines`; a closed row takes its
/// branch into its hidden items, the branches inside closed. Linear in the rows: each branch is
/// closed once, through CollapseRun. Lines that are no open branch are ignored.
ItemArray CloseBranchesNotListed(ItemArray allOpen, std::span<const std::size_t> openLines);

} // namespace orlith
