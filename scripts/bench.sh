#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds in release mode, runs every benchmark and writes their figures into one file,
# bench/figures.md (or the file given), headed by the date, the commit, the machine and its load:
# figures swing with the load of a shared machine, so they are kept with the conditions they came
# from. The same output goes to the terminal.
#   bash scripts/bench.sh [FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
figures=$(realpath -m "${1:-bench/figures.md}")
BUILD_DIR=build-bench BUILD_TYPE=Release bash scripts/build.sh
# The data tool is measured beside the sqlite3 shell; the latency under openbox on Xvfb.
bash scripts/ensure-packages.sh sqlite3 valgrind xvfb openbox x11-xkb-utils x11-utils xdotool libxtst6
export QT_QPA_PLATFORM=offscreen

load() { cut -d' ' -f1-3 /proc/loadavg; }
section() { # title, command...
    local title=$1
    shift
    printf '\n## %s\n\n`%s`\n\n```\n' "$title" "$*"
    "$@" 2>&1
    printf '```\n'
}

run_all() {
    echo "# Benchmark figures"
    echo
    echo "Written by \`bash scripts/bench.sh\`; every figure below comes from that one run."
    echo
    echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "- commit: $(git rev-parse --short HEAD 2>/dev/null || echo 'none (source archive)')"
    echo "- machine: $(nproc) cores, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1)," \
        "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo)"
    echo "- load average (1, 5, 15 min) at the start: $(load)"
    section "Recording, refresh and summary view" build-bench/bench/logstore_bench
    section "The overview's activation" build-bench/bench/overview_bench
    section "The editor's activation" build-bench/bench/editor_bench
    section "Two writers and a reader" build-bench/bench/twowriters_bench 8000
    section "The data tool: speed and memory, and beside the sqlite3 shell" build-bench/bench/datatool_bench
    section "The data tool in instructions (callgrind), beside the sqlite3 shell" \
        bash bench/callgrind-datatool.sh build-bench
    section "Start-up against a bare Qt program" bash bench/startup/startup.sh 20 build-bench/tankverzehr
    section "From a key press to the window painted, under openbox" \
        python3 bench/latency/latency.py build-bench/bench/tankverzehr_latency
    echo
    echo "Load average at the end: $(load)"
}

mkdir -p "$(dirname "$figures")"
run_all | tee "$figures.part"
mv "$figures.part" "$figures"
echo "Figures written to $figures"
