// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/out_of_memory.h"

#include "core/program_texts.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace orlith {

namespace {

std::function<void()>& Keeper()
{
    static std::function<void()> keeper;
    return keeper;
}

} // namespace

void SetUnsavedWorkKeeper(std::function<void()> keepUnsavedWork)
{
    Keeper() = std::move(keepUnsavedWork);
}

void ShowOutOfMemory(QWidget* parent)
{
    MessageBox::Show(parent, ProgramText(texts::kOutOfMemory), MessageIcon::Warning, texts::kOutOfMemoryHelp);
}

void TerminateOnFatalOutOfMemory(QWidget* parent)
{
    // The work first: the message box needs memory of its own and may not get it.
    if (Keeper()) {
        try {
            Keeper()();
        } catch (...) {
        }
    }
    try {
        MessageBox::Show(parent, ProgramText(texts::kFatalOutOfMemory), MessageIcon::Warning,
                         texts::kFatalOutOfMemoryHelp);
    } catch (...) {
    }
    // At once: nothing else of the program runs, no destructor and no exit handler.
    std::_Exit(kFatalOutOfMemoryExitCode);
}

bool COrlithApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        TerminateOnFatalOutOfMemory(activeWindow());
    }
}

} // namespace orlith
