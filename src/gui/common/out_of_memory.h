// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <functional>
#include <new>

class QWidget;

namespace orlith {

/// What runs before the program ends because memory ran out where nothing could put it right:
/// it should keep the unsaved document somewhere it can be found again. It runs with little
/// memory left, before the message box, and anything it throws is ignored. Until one is set,
/// nothing is kept; the application's SessionGuard sets the recovery-file writer
/// (SessionGuard::KeepWorkOnFatalOutOfMemory).
void SetUnsavedWorkKeeper(std::function<void()> keepUnsavedWork);

/// "Out of memory." (warning, help 132): a command ran out of memory and ended, the outline whole.
void ShowOutOfMemory(QWidget* parent);

/// Runs `change`, which leaves the outline as it was when memory runs out, and tells the user
/// when it did. Returns whether it got through.
template <typename Change>
bool RunOrShowOutOfMemory(QWidget* parent, Change&& change)
{
    try {
        change();
        return true;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory(parent);
        return false;
    }
}

/// The one way the program ends for lack of memory: keeps the unsaved work through the keeper,
/// shows "Fatal Error.  Out of memory." (warning, help 133) and ends the process with status
/// kFatalOutOfMemoryExitCode. Every command that cannot end with the outline whole, and any
/// std::bad_alloc that would otherwise escape an event handler, comes here.
[[noreturn]] void TerminateOnFatalOutOfMemory(QWidget* parent);

inline constexpr int kFatalOutOfMemoryExitCode = 3;

/// The program's QApplication: an allocation failure that escapes the handler of an event ends
/// the program through TerminateOnFatalOutOfMemory instead of an abort.
class COrlithApplication : public QApplication {
public:
    COrlithApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orlith
