#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (.clang-tidy) over every source file of the core, the GUI and orlith-tool, in
# parallel, with the compile commands of an existing build (ORLITH_BUILD_DIR, default build/).
# Fails on any finding, and on a file the build does not compile (a build without the GUI).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${ORLITH_BUILD_DIR:-$root/build}
clang_tidy=${CLANG_TIDY:-clang-tidy}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; configure the build first" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'src/core/*.cpp' 'src/gui/*.cpp' 'src/tool/*.cpp')
# Without a compile command clang-tidy guesses one and reports include errors instead of findings.
for file in "${files[@]}"; do
  if ! grep -qF "\"file\": \"$root/$file\"" "$build/compile_commands.json"; then
    echo "check-tidy: $build does not compile $file; configure it with the GUI and the tool" >&2
    exit 2
  fi
done
# clang-tidy counts the warnings it suppressed in system headers on stderr; only findings are shown.
printf '%s\0' "${files[@]}" | xargs -0 -r -P "$(nproc)" -n 2 "$clang_tidy" -p "$build" --quiet \
  2> >(grep -v -E '^[0-9]+ warnings? generated\.$' >&2)
