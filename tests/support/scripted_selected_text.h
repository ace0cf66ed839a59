// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/plain_text_lines.h"

#include <string>

namespace orlith::test {

/// Answers the selected-text question from a script and counts how often it was asked.
class ScriptedSelectedText : public ISelectedTextPort {
public:
    std::string selected;
    SelectedTextChoice answer = SelectedTextChoice::SelectedTextOnly;
    int asked = 0;

    std::string SelectedPaneText() override { return selected; }
    SelectedTextChoice AskSelectedTextChoice() override
    {
        ++asked;
        return answer;
    }
};

} // namespace orlith::test
