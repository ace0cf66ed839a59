#!/usr/bin/env bash
# Fails when a translation misses a text of the catalogue or keeps one the program no longer has:
# lupdate brings a copy of each translations/orlith_*.ts up to the sources, and the copy must hold
# no unfinished, obsolete or vanished message.
# Usage: check-translations.sh LUPDATE [lupdate options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$root"/translations/orlith_*.ts; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  (cd "$root" && "$lupdate" "$@" src/core -ts "$copy" >/dev/null 2>&1)
  bad=$(grep -c 'type="\(unfinished\|obsolete\|vanished\)"' "$copy" || true)
  if [ "$bad" -ne 0 ]; then
    echo "$(basename "$ts"): $bad texts unfinished or stale:"
    grep -B3 'type="\(unfinished\|obsolete\|vanished\)"' "$copy" | grep '<source>' | sed 's/^ */  /'
    status=1
  elif ! cmp -s "$ts" "$copy"; then
    echo "$(basename "$ts") is not as lupdate writes it; run: cmake --build build --target orlith_update_translations"
    status=1
  else
    echo "$(basename "$ts"): complete"
  fi
done
exit $status
