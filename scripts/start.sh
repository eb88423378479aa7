#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it from build/, beside its log database build/Verbrauch.mdb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/tankverzehr
