#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, checks its desktop and AppStream data, installs it into this machine
# with apt-get as a user would, runs the installed programs from /usr/bin (the window offscreen, on
# a document), tries the shell completion, and removes the package again, leaving nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORLITH_DEB_BUILD_DIR:-$root/build-deb}
bash "$root/scripts/build-deb.sh" >/dev/null
deb=$(ls "$build"/orlith_*_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

echo "== the package's data"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/com.tollenmark.Orlith.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/com.tollenmark.Orlith.metainfo.xml"
for page in orlith orlith-tool; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page $page: $warnings"
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6svg6 libqt6widgets6 libicu; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$(sed -n 's/^project(Orlith VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")" ]] ||
  fail "the version is not the project's"

echo "== installing $(basename "$deb")"
# A run cut short may have left the package installed: start from a machine without it.
if dpkg-query -W -f='${Status}' orlith 2>/dev/null | grep -q 'install ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y orlith >/dev/null
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install failed"; }
remove() { DEBIAN_FRONTEND=noninteractive apt-get purge -y orlith >"$work/remove.log" 2>&1; }
trap 'remove || true; rm -rf "$work"' EXIT

[[ $(/usr/bin/orlith --version) == "Orlith $(dpkg-deb -f "$deb" Version)" ]] || fail "orlith --version"
/usr/bin/orlith-tool --version | head -1 | grep -qx "orlith-tool $(dpkg-deb -f "$deb" Version)" ||
  fail "orlith-tool --version"
/usr/bin/orlith-tool check "$root/samples/sample.orl" | grep -q '^ok: ' || fail "orlith-tool check"
man -w orlith-tool >/dev/null || fail "man orlith-tool is not found"

# The window on a real document, offscreen: it must still run after it opened the file, and end
# cleanly at SIGTERM. Its home is a folder of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
QT_QPA_PLATFORM=offscreen /usr/bin/orlith "$root/samples/sample.orl" >"$work/orlith.log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || { cat "$work/orlith.log"; fail "orlith ended on its own"; }
kill -TERM "$pid"
wait "$pid" || true
if grep -qi 'could not load\|svg' "$work/orlith.log"; then
  cat "$work/orlith.log"
  fail "a plug-in is missing"
fi
QT_QPA_PLATFORM=offscreen /usr/bin/orlith --print-pdf "$work/out.pdf" "$root/samples/sample.orl"
[ -s "$work/out.pdf" ] || fail "orlith --print-pdf wrote nothing"

if [ -r /usr/share/bash-completion/bash_completion ]; then
  # shellcheck disable=SC1091
  completed=$(bash -c 'source /usr/share/bash-completion/bash_completion
    source /usr/share/bash-completion/completions/orlith-tool
    COMP_WORDS=(orlith-tool export --f); COMP_CWORD=2; COMP_LINE="orlith-tool export --f"; COMP_POINT=${#COMP_LINE}
    _orlith_tool orlith-tool --f export; echo "${COMPREPLY[*]}"')
  [[ $completed == *"--format"* && $completed == *"--from"* ]] || fail "bash completion gave '$completed'"
fi

echo "== removing"
remove || { cat "$work/remove.log"; fail "apt-get purge failed"; }
trap 'rm -rf "$work"' EXIT
for path in /usr/bin/orlith /usr/bin/orlith-tool /usr/share/applications/com.tollenmark.Orlith.desktop; do
  [ ! -e "$path" ] || fail "$path is left after removal"
done
echo "check-package: $(basename "$deb") built, installed, run and removed"
