#!/usr/bin/env bash
# Builds Orlith and starts it; any arguments (a document to open) are passed on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${ORLITH_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
if [ -x "$build/src/gui/orlith" ]; then
  exec "$build/src/gui/orlith" "$@"
fi
# Until the desktop program is built, show the sample outline with the command-line tool.
exec "$build/src/tool/orlith-tool" dump "${1:-$root/samples/sample.orl}"
