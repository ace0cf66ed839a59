// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/startup_rules.h"

#include "core/document/arrangement_memory.h"
#include "core/document/document_path.h"
#include "core/settings/settings.h"

namespace orlith {

// These functions settle the start-up's choices from the arguments and the stored settings, and
// keep no state between calls. The name CommandLineFile finds is the one ChooseStartupFile takes,
// and the full path that returns is the form ShouldSelectFirstRow needs to look up an arrangement.
// Each settings question builds its own Settings over the store it is given.
std::string CommandLineFile(const std::vector<std::string>& arguments)
{
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!argument.empty() && argument.front() != '-')
            return argument;
    }
    return std::string();
}

std::string ChooseStartupFile(ISettingsStore& store, const std::string& commandLineFile)
{
    if (!commandLineFile.empty())
        return MakeFullPath(commandLineFile);
    const Settings settings(store);
    switch (settings.RadioButton()) {
    case StartupFile::NamedFile:
        return MakeFullPath(settings.StartupFileName());
    case StartupFile::MostRecentFile:
        return MakeFullPath(settings.RecentFile(1));
    case StartupFile::NewDocument:
        break;
    }
    return {};
}

bool StartsMaximized(ISettingsStore& store)
{
    const Settings settings(store);
    return settings.SaveSizeAndPosition() && settings.Maximized();
}

bool ShouldEqualisePanes(ISettingsStore& store)
{
    return !Settings(store).SaveSizeAndPosition();
}

bool ShouldSelectFirstRow(ISettingsStore& store, const std::string& startupFile)
{
    // The arrangement is looked up only when remembering is on, so with it off the first row is
    // selected even if one is stored.
    return !Settings(store).RememberOutlineArrangement() || !HasArrangement(store, startupFile);
}

} // namespace orlith
