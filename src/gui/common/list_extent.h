// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QFontMetrics;
class QListWidget;
class QString;

namespace orlith {

/// The width a list row needs to show `text` whole: the text followed by "X", in `metrics`.
int ListRowExtent(const QFontMetrics& metrics, const QString& text);

/// Lets `list` scroll horizontally over its widest row, however the rows were added: every row
/// is given the width of the widest. Returns that width; 0 for no rows.
int SetListExtent(QListWidget& list);

} // namespace orlith
