#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (or the folder given as BUILD_DIR), installing what the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh cmake g++ make qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libxcb1-dev \
    fonts-liberation qt6-translations-l10n libcsv-dev
build="${BUILD_DIR:-build}"
mkdir -p "$build"
# CMake's own account of the configuration goes to a file; on failure it is shown.
if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} \
    >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    echo "Configuring failed; CMake's output is in $build/configure.log" >&2
    exit 1
fi
cmake --build "$build" -j"$(nproc)"
