// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/util/byte_sink.h"

#include <memory>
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

/// A writer fed one item at a time in outline order, for a walk of the caller's own (such as one
/// over a file's records as they are read): each item's title, text and level, every item of the
/// outline once. Finish writes the end; false when the sink failed.
class IOutlineItemWriter {
public:
    virtual ~IOutlineItemWriter() = default;
    virtual void Item(std::string_view title, std::string_view text, int level) = 0;
    /// The same for a title and text the caller knows to be valid UTF-8 (decoded from a code page,
    /// or ASCII), which a writer may then copy without checking them.
    virtual void ValidItem(std::string_view title, std::string_view text, int level) { Item(title, text, level); }
    virtual bool Finish() = 0;
};

/// The writers of WriteMarkdown and WriteHtml, item by item.
std::unique_ptr<IOutlineItemWriter> MakeMarkdownWriter(OutlineNumbers numbers, IByteSink& sink);
std::unique_ptr<IOutlineItemWriter> MakeHtmlWriter(OutlineNumbers numbers, std::string_view pageTitle, IByteSink& sink);

/// OutlineToMarkdown into `sink` a block at a time, never holding the whole output; false when
/// the sink failed. Likewise WriteHtml and WriteOpml.
bool WriteMarkdown(const OutlineRows& rows, OutlineNumbers numbers, IByteSink& sink);

/// One self-contained HTML5 page of nested lists, texts below their titles with their line breaks,
/// everything escaped. `pageTitle` names the page (a file's name); empty gives "Outline".
std::string OutlineToHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle);

bool WriteHtml(const OutlineRows& rows, OutlineNumbers numbers, std::string_view pageTitle, IByteSink& sink);

/// OPML 2.0: <outline text="title" _note="text"> nested as the outline is, with the open branches
/// as the head's expansionState (when any row is an open branch). CR, LF and tab are
/// written as character references so that they survive; the few characters XML cannot hold at all
/// (other C0 controls, U+FFFE, U+FFFF, lone surrogates) become U+FFFD.
std::string OutlineToOpml(const OutlineRows& rows, std::string_view documentTitle);

bool WriteOpml(const OutlineRows& rows, std::string_view documentTitle, IByteSink& sink);

} // namespace orlith
