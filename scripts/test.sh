#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test (headless), two at a time, after the checks that keep the
# tree in shape: every file formatted, no include climbing to a library above, every source file
# with its licence lines, no compiler warning.
#   --sanitize   the same with AddressSanitizer and UndefinedBehaviorSanitizer, built into build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
"" | --sanitize) ;;
*)
    echo "unknown argument: $1 (the only one is --sanitize)" >&2
    exit 2
    ;;
esac
[ $# -le 1 ] || { echo "one argument at most: --sanitize" >&2; exit 2; }
# shellcheck disable=SC2046 # one package name per line
bash scripts/ensure-packages.sh $(grep -v '^#' tests/e2e/packages.txt)
bash scripts/check-format.sh
python3 scripts/check-layers.py
python3 scripts/check-licence.py
cmake_args="-DTANKVERZEHR_WERROR=ON -DBUILD_TESTING=ON"
if [ "${1:-}" = "--sanitize" ]; then
    export BUILD_DIR=build-asan BUILD_TYPE=Debug
    cmake_args="$cmake_args -DTANKVERZEHR_SANITIZE=ON"
fi
CMAKE_ARGS="$cmake_args ${CMAKE_ARGS:-}" bash scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" -j2 --output-on-failure
