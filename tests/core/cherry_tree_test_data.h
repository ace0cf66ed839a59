// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CherryTree documents of tests/data/cherrytree and what each opens as.

#include "core/outline/outline_list_box_item.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orlith {

// Supplies the reader tests with sample input and the result to compare it with. A document is
// read in binary, so its bytes reach the reader unchanged, and one that can't be opened comes back
// as an empty string.
inline std::string CherryTreeTestFile(const std::string& name)
{
    std::ifstream in(std::string(ORLITH_TEST_DATA_DIR) + "/cherrytree/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline std::vector<std::string> TextsOf(const ItemArray& rows)
{
    std::vector<std::string> texts;
    for (const auto& row : rows)
        texts.emplace_back(row->Text().View());
    return texts;
}

/// plans.ctd and plans.ctb, opened.
inline constexpr const char* kPlansOutline = "Plans0e 'Café ☕ notes'1l Script1e Deeper2l Attachments0l 'Two lines'0l";
// Runs parallel to the six rows of kPlansOutline, so the fourth and sixth rows have no text. Lines
// end in CR LF, and an object is shown as its own line.
inline const std::vector<std::string> kPlansTexts = {
    "Goals for the third quarter:\r\n[image]\r\nBudget below.\r\n[table]\r\nDone.\r\nprint(\"hi\")\r\nx = 1",
    "Prix: 3 €\r\n[image]\r\n & more",
    "def f():\r\n    return 1 < 2",
    "",
    "See the file:\r\n[file: report.pdf]",
    "",
};

} // namespace orlith
