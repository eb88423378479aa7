#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The tree checks of the test command run from a source archive: a copy of the sources without
# .git, on a PATH where git is missing (a stand-in that fails as a shell does for a missing
# command). The format and layer checks must read the same files as from a clone.
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree" "$work/bin"
(cd "$source_dir" && find . -path ./.git -prune -o -path './build*' -prune -o -type f -print0 |
    xargs -0 cp --parents -t "$work/tree")
printf '#!/bin/sh\necho "git: command not found" >&2\nexit 127\n' >"$work/bin/git"
chmod +x "$work/bin/git"
cd "$work/tree"
expected="$(cd "$source_dir" && find . -path ./.git -prune -o -path './build*' -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -type f -print | wc -l)"
listed="$(PATH="$work/bin:$PATH" python3 scripts/source_files.py | wc -l)"
if [ "$listed" != "$expected" ]; then
    echo "FAIL: $listed C++ files listed without git, $expected in the tree"
    exit 1
fi
PATH="$work/bin:$PATH" bash scripts/check-format.sh
PATH="$work/bin:$PATH" python3 scripts/check-layers.py
PATH="$work/bin:$PATH" python3 scripts/check-licence.py
echo "the tree checks pass without git: $listed C++ files"
