// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/background_recovery.h"
#include "core/format/progress_meter.h"

#include <optional>

namespace orlith {

/// What the document needs from its two views, the outline pane and the text pane, which show
/// the document's outline. Either view may be absent (before the main window exists and after it
/// is gone): then the calls for it do nothing. The progress texts of a load or save go to the
/// status bar's first pane.
class IDocumentPanes : public IProgressSink {
public:
    /// Copies edited text of the text pane into its item, setting the document's modified flag
    /// when the text changed.
    virtual void StoreText() = 0;
    /// The text pane's edits not yet stored into its item, leaving both as they are; none when
    /// the pane has none.
    virtual std::optional<PendingText> PendingEdits() { return std::nullopt; }
    /// Whether the text pane has such edits (PendingEdits without reading them out).
    virtual bool HasPendingEdits() { return false; }
    /// Every row's item is about to be destroyed (New, Open, close): the panes let go of them.
    virtual void BeginOutlineClear() = 0;
    /// The outline has been emptied: the outline pane shows it so, and whatever else kept items
    /// of it (the undo history) lets them go.
    virtual void EndOutlineClear() = 0;
    /// Empties and disables the text pane.
    virtual void EmptyTextPane() = 0;

    /// Hides the outline pane, without input or repainting, while a file's rows go in.
    virtual void BeginOutlineLoad() = 0;
    /// Shows the outline pane again, taking input and repainting, and gives it the focus.
    virtual void EndOutlineLoad() = 0;
};

} // namespace orlith
