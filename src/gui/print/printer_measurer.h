// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/print_layout.h"

#include <QFont>
#include <QFontMetrics>

#include <string_view>
#include <vector>

class QPrinter;

namespace orlith {

/// Widths in the printer font on the printer's own resolution. A paragraph's character positions
/// come from one shaping of the whole paragraph, summed as QFontMetrics::horizontalAdvance sums
/// a string's glyphs, so that a part between two blanks measures there as it does alone.
class PrinterMeasurer final : public IPrintMeasurer {
public:
    PrinterMeasurer(const QFont& font, QPrinter& printer);
    PrintFontMetrics Metrics() const override;
    int TextWidth(std::string_view text) const override;
    bool CharacterPositions(std::string_view paragraph, std::vector<double>& positions) const override;

private:
    QFontMetrics m_metrics;
    // The font as the metrics hold it, at the printer's resolution.
    QFont m_font;
};

} // namespace orlith
