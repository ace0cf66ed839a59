// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/outline/outline_list_box_item.h"
#include "core/output/imported_outline.h"
#include "core/util/expected.h"

#include <string_view>
#include <vector>

namespace orlith {

/// Reads a CherryTree XML document (.ctd) into rows, as a document with every row expanded: one
/// item per <node>, nested as the nodes are, titled by its "name"; its text is the characters of its
/// <rich_text> elements (the formatting left out), with each embedded object on lines of its own
/// at its "char_offset": a code box as its text, an image as "[image]", a table as "[table]", an
/// attached file as "[file: NAME]"; anchors leave nothing.
///
/// Refused, with the place: XML that is not well-formed, a root that is not <cherrytree>, any
/// document type declaration (so no entity expands), and nodes nested deeper than
/// kMaxImportedNesting. The parse streams; memory follows the outline read.
Expected<ItemArray, ImportError> ReadCherryTreeXml(std::string_view bytes);

} // namespace orlith
