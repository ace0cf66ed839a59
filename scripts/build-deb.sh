#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Orlith in a Release build: build-deb/orlith_VERSION_ARCH.deb.
# Install it with: apt-get install ./build-deb/orlith_*.deb
# ORLITH_DEB_CMAKE_ARGS adds configure options (CI adds -DORLITH_WERROR=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build=${ORLITH_DEB_BUILD_DIR:-$root/build-deb}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DORLITH_BUILD_BENCH=OFF ${ORLITH_DEB_CMAKE_ARGS:-}
cmake --build "$build" --target orlith orlith-tool orlith_man_pages
(cd "$build" && cpack -G DEB)
ls "$build"/orlith_*.deb
