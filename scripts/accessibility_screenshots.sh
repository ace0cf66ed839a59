#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the two pictures of the outline pane in docs/: at twice the size (QT_SCALE_FACTOR=2) and in
# a dark colour scheme (a KDE Plasma "Breeze Dark" scheme, which Qt reads from kdeglobals). Each run
# starts the built program under Xvfb with its own home, opens a small outline, expands it, selects
# two rows with the keyboard and grabs the screen. Needs xvfb, xdotool and imagemagick.
#   bash scripts/accessibility_screenshots.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/garden.opml" <<'OPML'
<?xml version="1.0"?>
<opml version="2.0"><head><title>Garden</title></head><body>
<outline text="Garden plans">
  <outline text="Vegetables"><outline text="Tomatoes"/><outline text="Beans"/></outline>
  <outline text="Roses"><outline text="Prune in March"/></outline>
  <outline text="Herbs"/>
</outline>
<outline text="Reading list"><outline text="Novels"/></outline>
<outline text="Notes"/>
</body></opml>
OPML
"$build/src/tool/orlith-tool" convert "$work/garden.opml" "$work/garden.orl"

mkdir -p "$work/dark/.config"
cp "$root/scripts/dark_kdeglobals" "$work/dark/.config/kdeglobals"

# shoot OUT.png CLICK_X CLICK_Y CROP ENV...: the click lands on the first row, so the outline has
# the focus; Outline > Expand All, then Down three times and Shift+Down.
shoot() {
    local out=$1 x=$2 y=$3 crop=$4
    shift 4
    local home="$work/home-$(basename "$out" .png)"
    mkdir -p "$home" "$work/runtime"
    chmod 700 "$work/runtime"
    [ -d "$work/dark/.config" ] && [[ " $* " == *" dark "* ]] && cp -r "$work/dark/.config" "$home/"
    local envs=()
    for setting in "$@"; do [ "$setting" != dark ] && envs+=("$setting"); done
    xvfb-run -a -s "-screen 0 1400x900x24" bash -c '
        env "$@" HOME='"$home"' XDG_RUNTIME_DIR='"$work/runtime"' '"$build/src/gui/orlith"' '"$work/garden.orl"' &
        pid=$!
        for _ in $(seq 50); do xdotool search --name Orlith >/dev/null 2>&1 && break; sleep 0.2; done
        sleep 1.5
        xdotool mousemove '"$x $y"' click 1; sleep 0.5
        xdotool key alt+o; sleep 0.5; xdotool key x; sleep 0.6
        xdotool key Down Down Down; sleep 0.3; xdotool key shift+Down; sleep 0.3
        xdotool mousemove 1300 800; sleep 0.6
        import -window root '"$work/screen.png"'
        kill $pid' _ "${envs[@]}"
    convert "$work/screen.png" -crop "$crop" +repage "$out"
}

shoot "$root/docs/screenshot-scale2.png" 200 170 720x560+0+48 QT_SCALE_FACTOR=2
shoot "$root/docs/screenshot-dark.png" 330 222 900x600+250+162 dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
echo "wrote docs/screenshot-scale2.png and docs/screenshot-dark.png"
