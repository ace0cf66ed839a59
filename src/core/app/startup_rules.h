// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace orlith {

class ISettingsStore;

// What the start-up decides from the command line and the settings before and after the main
// window exists.

/// The file a command line (`arguments`, the program first) asks to open: its first argument
/// that is neither empty nor a switch; empty for none. Only "-" starts a switch, since "/"
/// starts every absolute path here.
std::string CommandLineFile(const std::vector<std::string>& arguments);

/// The document to open at start-up: "StartupFileName", the most recent file ("File1" of
/// "Recent File List") or none, as "RadioButton" says; a file named on the command line wins
/// whenever it is not empty. The name is made full against the current folder (MakeFullPath),
/// as the open will make it, so the stored arrangement is looked up under the document's name.
/// Empty means a new document.
std::string ChooseStartupFile(ISettingsStore& store, const std::string& commandLineFile);

/// The window starts maximized when its size and position are remembered and it was maximized.
bool StartsMaximized(ISettingsStore& store);

/// The panes are given equal sizes once laid out, unless size and position are remembered.
bool ShouldEqualisePanes(ISettingsStore& store);

/// Only the first row is selected unless the arrangement of `startupFile` is remembered and
/// stored, whether or not that file could be opened.
bool ShouldSelectFirstRow(ISettingsStore& store, const std::string& startupFile);

} // namespace orlith
