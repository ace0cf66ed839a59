// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace orlith {

// Titles and texts taken from another program's file (OPML, or JSON that does not say its strings
// are exact) get the document's own forms, so that the text pane, printing, export and search see
// them as they see typed ones.

/// `text` with every line break, CR LF, lone CR or lone LF, as CR LF.
std::string ImportedText(std::string_view text);

/// `title` with every line break (CR LF counts as one) and every tab as one space: a title is one
/// line.
std::string ImportedTitle(std::string_view title);

/// Whether ImportedText gives back `text` unchanged.
bool IsImportedText(std::string_view text);

/// Whether ImportedTitle gives back `title` unchanged.
bool IsImportedTitle(std::string_view title);

} // namespace orlith
