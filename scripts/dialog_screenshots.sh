#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes a picture of every dialog at scale 1 and 2, in the light colours and in a dark KDE colour
# scheme (Breeze Dark, which Qt reads from kdeglobals), under Xvfb, into OUT_DIR/light1 ... dark2,
# one PNG per dialog, to be looked at. The dialogs are those of the looks test, which saves them
# when ORLITH_DIALOG_PICTURES names a folder. Needs xvfb.
#   bash scripts/dialog_screenshots.sh OUT_DIR [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${2:-$root/build}
work=$(mkdir -p "$out/.home" && cd "$out/.home" && pwd)
mkdir -p "$work/light" "$work/dark/.config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$root/scripts/dark_kdeglobals" "$work/dark/.config/kdeglobals"
for scale in 1 2; do
    for scheme in light dark; do
        desktop=()
        [ "$scheme" = dark ] && desktop=(XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
        xvfb-run -a -s "-screen 0 1600x1200x24" env "${desktop[@]}" HOME="$work/$scheme" \
            XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
            ORLITH_DIALOG_PICTURES="$out/$scheme$scale" \
            "$build/tests/gui/orlith_gui_tests" --gtest_filter='Dialogs/DialogLooksTest.EveryButton*' >/dev/null
    done
done
rm -rf "$work"
echo "wrote $out/light1 $out/light2 $out/dark1 $out/dark2"
