// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/disk_stamp.h"
#include "core/outline/outline_list_box_item.h"

#include <optional>
#include <string>
#include <vector>

namespace orlith {

class RecoveryStore;

/// Text typed into the text pane that its item does not hold yet.
struct PendingText {
    COutlineListBoxItem* pItem = nullptr;
    std::string strText; ///< in the item's form
};

/// Keeps the unsaved work in this process's recovery file while the user goes on working.
///
/// Writing a large outline takes as long as saving it, so it is not written here: Start forks a
/// writer process, whose copy-on-write image of this one is the outline as it is at that moment,
/// immutable for the writer whatever this process changes afterwards. The writer puts the pending
/// text into its copy of the item, writes the recovery file as RecoveryStore::Keep does (a
/// temporary file, flushed, renamed over the own file) and ends; the cost here is the fork, which
/// copies page tables, not the outline. A kill -9 of this process leaves a running writer to
/// finish. One writer runs at a time.
class BackgroundRecovery {
public:
    explicit BackgroundRecovery(RecoveryStore& store);
    /// Stops a writer still running (Cancel).
    ~BackgroundRecovery();
    BackgroundRecovery(const BackgroundRecovery&) = delete;
    BackgroundRecovery& operator=(const BackgroundRecovery&) = delete;

    /// Starts a writer of `rows` and where they belong, with `pending` (may be null) in its item.
    /// Returns 0, EBUSY while a writer runs, or the errno of the fork.
    int Start(const ItemArray& rows, const std::string& originalPath, const std::optional<DiskStamp>& stamp,
              const PendingText* pending);
    bool IsWriting() const { return m_nWriter > 0; }
    /// Collects a writer that has ended: its result (0, or the errno it failed with; EINTR when
    /// it was killed), or none while it runs or when none was started.
    std::optional<int> Poll();
    /// Waits for the writer to end and collects it; none when none runs.
    std::optional<int> Wait();
    /// Ends a running writer at once; its temporary file goes, the own recovery file stays as
    /// the last writer that finished left it. Call it before the own file is removed or replaced.
    void Cancel();

private:
    std::optional<int> Collect(int options);

    RecoveryStore& m_store;
    long m_nWriter = 0; ///< the running writer's process id, or 0
};

} // namespace orlith
