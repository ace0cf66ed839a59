#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a text of the tables is not marked for the catalogue, or a translation misses a text
# of the catalogue or keeps one the program no longer has:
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

# A text added to the tables without its mark would never reach a catalogue: every text of
# program_texts.h is marked but the names that are no words of the interface (the file format's
# class name, the program's name, extensions, the system's name, and the placeholders an import
# writes into a document's text, which stay the same in every language).
unmarked=$(awk '/inline constexpr const char\*/ { decl = $0; if ($0 ~ /=$/) { getline rest; decl = decl rest }
                 if (decl !~ /ORLITH_TEXT\(/) print decl }' "$root/src/core/program_texts.h" |
           grep -vE ' (kOutlineClassName|kProgramName|kMainCaptionSuffix|kDocumentExtension|kBackupExtension|kLinuxName|kImportedImage|kImportedTable|kImportedFile) =' || true)
# In the command table's list of commands, a menu text or prompt string given as a bare literal.
unmarked_commands=$(sed -n '/kCommandTexts\[\] = {/,/^};/p' "$root/src/core/commands/command_table.cpp" |
            sed -E 's#//.*##; s#ORLITH_TEXT\("([^"\\]|\\.)*"\)##g; s#""##g' | grep '"' || true)
if [ -n "$unmarked$unmarked_commands" ]; then
  echo "texts without ORLITH_TEXT:"
  printf '%s\n' "$unmarked" "$unmarked_commands" | grep . | sed 's/^ */  /'
  status=1
fi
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
