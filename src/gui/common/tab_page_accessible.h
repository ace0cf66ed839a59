// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// Makes the pages of every QTabWidget read as a screen reader reads a GTK notebook's: each page
/// is a panel named by its tab's text (its mnemonic mark taken out), so moving into another page
/// says its name, and the stack that holds the pages is a plain container, left unsaid (Qt makes
/// it a "layered pane", said on every move into a page). Installs once, however often called.
void InstallTabPageAccessibility();

} // namespace orlith
