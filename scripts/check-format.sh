#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the project differs from what clang-format makes of it (.clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/ensure-packages.sh clang-format
python3 scripts/source_files.py -0 | xargs -0 clang-format --dry-run --Werror
echo "format: every C++ file is as clang-format writes it"
