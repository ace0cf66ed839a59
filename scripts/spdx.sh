#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the project names its licence on its first line (after a #! line):
#   bash scripts/spdx.sh          fails and lists each tracked source file without one
#   bash scripts/spdx.sh --add    gives each such file the line
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
readonly id="SPDX-License-Identifier: GPL-3.0-or-later"

comment_for() {
  case "$1" in
    *.cpp | *.h) echo "// $id" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | *.bash | *.fish) echo "# $id" ;;
    *.html | *.qrc | *.xml | *.in | *.svg) echo "<!-- $id -->" ;;
    *.css) echo "/* $id */" ;;
    *.1) echo ".\\\" $id" ;;
    *) echo "" ;;
  esac
}

missing=()
while IFS= read -r -d '' file; do
  line=$(comment_for "$file")
  [ -n "$line" ] || continue
  head -n 3 "$file" | grep -q "SPDX-License-Identifier:" && continue
  missing+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.py' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt' '.ci/run' \
  'resources/help/*.html' 'resources/help/*.css' 'resources/man/*.1' 'resources/completion/*' \
  'scripts/toolbar_contact_sheet/*')

if [ "${1:-}" != "--add" ]; then
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'no SPDX licence line: %s\n' "${missing[@]}" >&2
    echo "run: bash scripts/spdx.sh --add" >&2
    exit 1
  fi
  exit 0
fi

for file in "${missing[@]}"; do
  line=$(comment_for "$file")
  first=$(head -n 1 "$file")
  if [[ $first == '#!'* || $first == '<?xml'* || $first == '<!DOCTYPE'* || $first == '#compdef'* ]]; then
    { echo "$first"; echo "$line"; tail -n +2 "$file"; } >"$file.spdx"
  else
    { echo "$line"; cat "$file"; } >"$file.spdx"
  fi
  chmod --reference="$file" "$file.spdx"
  mv "$file.spdx" "$file"
done
echo "added the licence line to ${#missing[@]} files"
