#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions of tankverzehr-daten's import and export beside the sqlite3 shell's on the
# same 20,000 rows (valgrind --tool=callgrind): steadier than wall time on a busy machine.
# Usage: bash bench/callgrind-datatool.sh [BUILD_DIR] [ROWS]   (default build-rel, 20000)
# The callgrind files stay in the work folder it prints, for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-rel}
rows=${2:-20000}
tool=$PWD/$build/datatool/tankverzehr-daten
[ -x "$tool" ] || tool=$(find "$PWD/$build" -name tankverzehr-daten -type f -perm -u+x | head -1)
work=$(mktemp -d /tmp/callgrind-datatool.XXXXXX)
schema=$PWD/logstore/schema.sql

newlog() { sqlite3 "$1" <"$schema"; }

# The log of the comparison, filled as the benchmark fills it: plausible entries over 24 years.
newlog "$work/quelle.mdb"
sqlite3 "$work/quelle.mdb" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $rows - 1),
  v(i, km, c) AS (SELECT i, 300 + i % 400, (500 + i % 300) / 100.0 FROM n)
  INSERT INTO \"Auto\" SELECT printf('%02d.%02d.%04d', i % 28 + 1, (i / 28) % 12 + 1, 2000 + (i / 336) % 24),
  km, c * km / 100.0, c FROM v"
"$tool" export --log "$work/quelle.mdb" --trennzeichen , --ziel "$work/vergleich.csv"
newlog "$work/tool.mdb"
newlog "$work/shell.mdb"

count() { # name, command...
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" "$@" >/dev/null 2>"$work/$name.err"
    grep -E '^(summary|totals):' "$work/$name.out" | head -1 | awk '{print $2}'
}

toolExport=$(count export-tool "$tool" export --log "$work/quelle.mdb" --trennzeichen ,)
shellExport=$(count export-shell sqlite3 -csv "$work/quelle.mdb" 'SELECT * FROM "Auto" ORDER BY rowid')
toolImport=$(count import-tool "$tool" import "$work/vergleich.csv" --fahrzeug Auto --log "$work/tool.mdb")
shellImport=$(count import-shell sqlite3 "$work/shell.mdb" ".import --csv --skip 1 '$work/vergleich.csv' Auto")

for log in tool shell; do
    stored=$(sqlite3 "$work/$log.mdb" 'SELECT count(*) FROM "Auto"')
    [ "$stored" = "$rows" ] || { echo "the $log import stored $stored rows, not $rows" >&2; exit 1; }
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
mega() { awk -v a="$1" 'BEGIN { printf "%.1f M", a / 1e6 }'; }
echo "$rows rows, instructions (callgrind), files in $work"
echo "import: tankverzehr-daten $(mega "$toolImport"), sqlite3 .import $(mega "$shellImport"), ratio $(ratio "$toolImport" "$shellImport") (at most 1.25)"
echo "export: tankverzehr-daten $(mega "$toolExport"), sqlite3 -csv $(mega "$shellExport"), ratio $(ratio "$toolExport" "$shellExport") (at most 1.0)"
