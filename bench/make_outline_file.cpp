// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the generated outline of the benchmarks as a document file, collapsed as a document
// saves it, for the whole-process measurements (scripts/bench-whole-process.sh).
//
//     orlith_make_outline_file COUNT FILE

#include "core/format/outline_file.h"
#include "core/outline/expand_collapse.h"
#include "generated_outline.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s COUNT FILE\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::string bytes = orlith::EncodeOutlineRows(orlith::CollapseRun(orlith::bench::ExpandedRows(count)));
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
