#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program icon's PNG sizes for the hicolor theme from the scalable one. The PNGs are
# kept in the repository, so that a build needs no SVG renderer; run this after changing the SVG.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v rsvg-convert >/dev/null || apt-get install -y --no-install-recommends librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$root/resources/icons/orlith.svg" -o "$root/resources/icons/hicolor/orlith-$size.png"
done
