#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes each NAME.ctb here from schema.sql and NAME.sql with the sqlite3 command-line tool.
set -euo pipefail
cd "$(dirname "$0")"
for sql in plans.sql cycle.sql; do
  ctb=${sql%.sql}.ctb
  rm -f "$ctb"
  cat schema.sql "$sql" | sqlite3 "$ctb"
done
