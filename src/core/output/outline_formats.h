// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

// An outline written in the formats other programs read. Each takes rows as a document holds
// them (hidden branches included) and walks every item once, in outline order; the nesting comes
// from the items' levels, so a level that jumps by more than one nests one step. Output is valid
// UTF-8: a lone surrogate becomes U+FFFD.

using OutlineRows = ItemArray;

/// Whether titles get their outline numbers (1.2.3.) in front.
enum class OutlineNumbers { Off, On };

/// Markdown: one nested list item per title, the text as its own paragraph below it with its line
/// breaks kept (AppendMarkdownBlock). A CommonMark reader renders every title and text as it is:
/// only what it would read as markup at its place is escaped. An empty title is an empty HTML
/// comment, which keeps the item an item and its text inside it.
std::string OutlineToMarkdown(const OutlineRows& rows, OutlineNumbers numbers);

/// One self-contained HTML5 page of nested lists, texts below their titles with their line breaks,
/// everything escaped. `pageTitle` names the page (a file's name); empty gives "Outline".
std::string OutlineToHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle);

/// OPML 2.0: <outline text="title" _note="text"> nested as the outline is, with the open branches
/// as the head's expansionState (when any row is an open branch). CR, LF and tab are
/// written as character references so that they survive; the few characters XML cannot hold at all
/// (other C0 controls, U+FFFE, U+FFFF, lone surrogates) become U+FFFD.
std::string OutlineToOpml(const OutlineRows& rows, std::string_view documentTitle);

} // namespace orlith
