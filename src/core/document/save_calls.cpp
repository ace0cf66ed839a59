// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/save_calls.h"

#include <utility>

namespace orlith {

namespace {

// Keeps one hook for the whole process, empty until one is set, and answers 0 for each call while
// it is empty.
SaveCallHook& Hook()
{
    static SaveCallHook hook;
    return hook;
}

} // namespace

void SetSaveCallHook(SaveCallHook hook)
{
    Hook() = std::move(hook);
}

int SaveCallRefusal(SaveCall call, const std::string& path)
{
    const SaveCallHook& hook = Hook();
    return hook ? hook(call, path) : 0;
}

} // namespace orlith
