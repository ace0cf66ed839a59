// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/program_text.h"

namespace orlith {

// Asks the core's text catalogue for a text and turns its UTF-8 answer into a QString.
QString ProgramText(std::string_view text)
{
    return QString::fromStdString(Tr(text));
}

QString ProgramText(const CountText& text, long long count)
{
    return QString::fromStdString(TrCount(text, count));
}

} // namespace orlith
