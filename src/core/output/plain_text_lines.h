// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/outline_numbering.h"

#include <string>
#include <string_view>
#include <vector>

namespace orlith {

class COutlineListBoxItem;
class VisibleList;

/// The plain-text rendering of selected items that Export and Send share: usually one line per
/// entry, but the entry that carries an item's text holds the whole text with its CR LF breaks.
using PlainTextLines = std::vector<std::string>;

/// Where a walk puts its entries, one at a time: a line list, or straight into an export's bytes.
class IPlainTextSink {
public:
    virtual ~IPlainTextSink() = default;
    virtual void Append(std::string_view entry) = 0;
};

/// The answer to the selected-text question (the "Send" dialog).
enum class SelectedTextChoice { SelectedTextOnly, AllText, Cancel };

/// What the walk needs from the text pane and the user; the GUI answers with the pane and the
/// dialog, tests from a script.
class ISelectedTextPort {
public:
    virtual ~ISelectedTextPort() = default;
    /// The text selected in the text pane, in the items' form (UTF-8, CR LF); empty when none.
    virtual std::string SelectedPaneText() = 0;
    /// Asks whether only the selected text is wanted ("&Selected text only" preselected).
    virtual SelectedTextChoice AskSelectedTextChoice() = 0;
};

/// How one walk renders its items; fixed for the walk.
struct LineRendering {
    /// Numbers in front of titles: null when numbering is off. The walk's own counters.
    COutlineNumbering* numbering = nullptr;
    /// The lone selected leaf: its title stands alone, unnumbered and not indented.
    bool noNumbering = false;
    /// Put `selectedText` in place of the item's text (never of its descendants' texts).
    bool selectedTextOnly = false;
    std::string_view selectedText;
};

/// Appends the entries of one item of `title`, `text` and `level` alone (its title line; when it
/// has text an empty entry, the text and an empty entry), for a walk of the caller's own.
void AppendItemEntries(IPlainTextSink& sink, std::string_view title, std::string_view text, int level,
                       const LineRendering& rendering);

/// Appends the entries of `item` (its title line; when it has text an empty entry, the text and an
/// empty entry) and then those of its hidden descendants in outline order. Iterative: a deep
/// hidden branch costs heap, not stack.
void AppendItemLines(IPlainTextSink& sink, const COutlineListBoxItem& item, const LineRendering& rendering);
void AppendItemLines(PlainTextLines& lines, const COutlineListBoxItem& item, const LineRendering& rendering);

enum class CollectResult { Complete, Cancelled };

/// Fills `lines` from the selected rows of `list`: each selected row with its hidden descendants
/// and the expanded descendants that follow it, each item once. With numbering on
/// (`numberOutline`), `numbering` is reset and numbers every title. A single selected leaf is not
/// numbered; when the text pane has a selection for it the port is asked whether only the
/// selection is wanted, and Cancel stops the walk before anything of the item is appended.
CollectResult CollectSelectedLines(const VisibleList& list, bool numberOutline, COutlineNumbering& numbering,
                                   ISelectedTextPort& port, IPlainTextSink& sink);
CollectResult CollectSelectedLines(const VisibleList& list, bool numberOutline, COutlineNumbering& numbering,
                                   ISelectedTextPort& port, PlainTextLines& lines);

} // namespace orlith
