#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Walks the built program through tests/e2e/desktop_walk.py under every window manager it knows:
# none, openbox, GNOME's mutter, KDE's kwin_x11 and Xfce's xfwm4 (CI runs the first three), one
# after the other, and prints a line per window manager. Installs what the walks need; builds
# into build/ (or BUILD_DIR) first.
#   --repeat N            walk each window manager N times (default 1); a walk passes only when
#                         every check in it passes
#   --window-manager WM   only this one (may be given more than once)
set -euo pipefail
cd "$(dirname "$0")/.."
repeat=1
window_managers=()
while [ $# -gt 0 ]; do
    case "$1" in
    --repeat)
        [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "--repeat needs a count of 1 or more" >&2; exit 2; }
        repeat="$2"
        shift 2
        ;;
    --window-manager)
        [[ "${2:-}" =~ ^(none|openbox|mutter|kwin|xfwm4)$ ]] || { echo "unknown window manager: ${2:-}" >&2; exit 2; }
        window_managers+=("$2")
        shift 2
        ;;
    *)
        echo "unknown argument: $1 (see the head of $0)" >&2
        exit 2
        ;;
    esac
done
[ ${#window_managers[@]} -gt 0 ] || window_managers=(none openbox mutter kwin xfwm4)
# The walk's own packages, and the window managers CTest does not walk.
# shellcheck disable=SC2046 # one package name per line
bash scripts/ensure-packages.sh $(grep -v '^#' tests/e2e/packages.txt) kwin-x11 xfwm4
bash scripts/build.sh
build="${BUILD_DIR:-build}"
failed=0
for window_manager in "${window_managers[@]}"; do
    passed_walks=0
    failed_walks=0
    for ((run = 1; run <= repeat; run++)); do
        log="$build/e2e-desktop-$window_manager.log"
        [ "$repeat" -eq 1 ] || log="$build/e2e-desktop-$window_manager-$run.log"
        if dbus-run-session -- /usr/bin/python3 tests/e2e/desktop_walk.py --program "$build/tankverzehr" \
            --data-window "$build/tankverzehr-datenfenster" \
            --schema logstore/schema.sql --shots "$build" --window-manager "$window_manager" >"$log" 2>&1; then
            passed_walks=$((passed_walks + 1))
        else
            failed_walks=$((failed_walks + 1))
            failed=1
            echo "$window_manager, walk $run: $(grep -E "^[0-9]+ passed" "$log" | tail -n 1) (see $log)"
            grep -F "  FAIL " "$log" || true
        fi
    done
    if [ "$repeat" -eq 1 ]; then
        echo "$window_manager: $(grep -E "^[0-9]+ passed" "$log" | tail -n 1)"
    else
        echo "$window_manager: $passed_walks of $repeat walks passed, $failed_walks failed"
    fi
done
exit $failed
