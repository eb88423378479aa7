#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows folder as a user would use it: unpacks build-windows/Tankverzehr-windows-x64.zip
# (made by scripts/build-windows.sh) and runs it under Debian's Wine on an X server of its own (Xvfb,
# openbox, a German keyboard). The program is driven with real key presses (xdotool); what its
# windows show is read from screenshots (tesseract), what it stored from the log (sqlite3). The data
# tool runs under Wine too, and so does the data window where the zip has it. Prints one line per
# check and "N passed, M failed, K skipped"; screenshots and the report's pages are kept in
# build-windows/screenshots/. Exit status 0 only when nothing failed.
#
# Every step has a time bound: a step that does not come to an end is reported as failed, and the
# whole run ends after TANKVERZEHR_CHECK_SECONDS (default 1200) whatever happens.
# TANKVERZEHR_WINE_FONTS=wine leaves Wine's own choice of fonts for Arial and MS Sans Serif, to
# compare the screenshots with and without Liberation Sans in their place.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root="$PWD"

# The whole run under one bound, so that nothing can keep it waiting.
if [ -z "${TANKVERZEHR_CHECK_BOUNDED:-}" ]; then
    TANKVERZEHR_CHECK_BOUNDED=1 exec timeout -k 15 "${TANKVERZEHR_CHECK_SECONDS:-1200}" bash "$0" "$@"
fi

zip="$root/build-windows/Tankverzehr-windows-x64.zip"
shots="$root/build-windows/screenshots"

bash scripts/ensure-packages.sh wine wine64 xvfb openbox x11-xkb-utils x11-utils xdotool xclip imagemagick \
    tesseract-ocr tesseract-ocr-deu sqlite3 unzip fonts-liberation poppler-utils binutils-mingw-w64-x86-64 ||
    exit 1
[ -f "$zip" ] || { echo "Missing $zip: run scripts/build-windows.sh first." >&2; exit 1; }

work="$(mktemp -d /tmp/tankverzehr-windows-check.XXXXXX)"
folder="$work/Tankverzehr"
log="$folder/Verbrauch.mdb"
passed=0
failed=0
skipped=0
started=$(date +%s)
pids=()

# ---------------------------------------------------------------------------------------------
# Bounds, results and the end of a run

# Runs a command for at most $1 seconds (then TERM, and KILL 3 s later).
bound() {
    local seconds="$1"
    shift
    timeout -k 3 "$seconds" "$@"
}

cleanup() {
    WINEPREFIX="$work/wine" bound 20 wineserver -k 2>/dev/null
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
# A TERM from the run's bound ends the run with its count, through the cleanup above.
trap 'echo "FAIL the run ended after its bound of ${TANKVERZEHR_CHECK_SECONDS:-1200} s"; failed=$((failed + 1)); summary; exit 124' TERM INT

check() { # check WHAT STATUS [DETAIL]
    if [ "$2" = 0 ]; then
        passed=$((passed + 1))
        echo "ok   $1"
    else
        failed=$((failed + 1))
        echo "FAIL $1${3:+: $3}"
        # The whole screen as it was, to see what stood in the way.
        [ -n "${DISPLAY:-}" ] && bound 20 import -window root "$shots/fehlschlag-$failed.png" 2>/dev/null
    fi
}
skip() { # skip WHAT WHY
    skipped=$((skipped + 1))
    echo "skip $1: $2"
}
# 0 when the command succeeds, else 1; its output is dropped, but notes it writes to descriptor 3
# reach the run's output.
holds() { "$@" >/dev/null 2>&1 && echo 0 || echo 1; }
exec 3>&1
summary() {
    echo "($(($(date +%s) - started)) s)"
    echo "$passed passed, $failed failed, $skipped skipped"
}
# Ends the run at once, for a step without which nothing after it can be checked.
give_up() {
    check "$1" 1 "${2:-}"
    summary
    exit 1
}

# Waits up to $1 seconds for the command to succeed; every command it tries is bounded itself.
wait_for() {
    local end=$(($(date +%s) + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -ge "$end" ] && return 1
        sleep 0.2
    done
}

# ---------------------------------------------------------------------------------------------
# Windows, keys and the clipboard

# The id of the visible window titled $1, or nothing.
window() { bound 10 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window() { [ -n "$(window "$1")" ]; }
gone() { ! has_window "$1"; }
active_window() { bound 10 xdotool getactivewindow 2>/dev/null; }
window_name() { bound 10 xdotool getwindowname "$1" 2>/dev/null; }
keys() { bound 30 xdotool key --delay 60 "$@"; }
type_text() { bound 60 xdotool type --delay 60 "$1"; }
# Gives window $1 the keys; fails when there is no such window.
activate() {
    local id
    id="$(window "$1")"
    [ -n "$id" ] || return 1
    bound 10 xdotool windowactivate --sync "$id" >/dev/null 2>&1
}

# The clipboard is how a box is read back: Ctrl+C in the box, then the X clipboard, to which Wine
# hands it over. A marker put there first tells "nothing copied" from an old copy.
marker="(nichts kopiert)"
clear_clipboard() { printf '%s' "$marker" | bound 5 xclip -selection clipboard -i; }
clipboard() { bound 5 xclip -o -selection clipboard 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
# True when the box that has the keys holds exactly $1 (not empty).
box_holds() {
    clear_clipboard
    keys End shift+Home ctrl+c
    wait_for 10 clipboard_is "$1"
}
# Types $1 into the box that has the keys, replacing what it held, and reads the box back before
# going on; a box that holds something else (a key lost on a busy machine) gets the text once more.
enter() {
    local try
    for try in 1 2; do
        keys End shift+Home
        type_text "$1"
        box_holds "$1" && return 0
        echo "     (the box holds \"$(clipboard)\" instead of \"$1\"; typing it once more)" >&3
    done
    return 1
}
# A button's click runs once the keys before it are dealt with, so the boxes that "&Nochmal" empties
# may still be emptied after a key typed right after it. An "x" typed and read back alone shows that
# the box was emptied; the emptying happens once, so what is typed next stays.
emptied() {
    keys End
    type_text x
    box_holds x
}

# ---------------------------------------------------------------------------------------------
# Screenshots and what they show

# The window with its frame as the user sees it, kept as build-windows/screenshots/$2.png; the
# window is named by its id. Fails, without waiting, when there is no such window.
shoot_id() {
    local id="$1" frame root_id
    [ -n "$id" ] || return 1
    frame="$(bound 10 xwininfo -id "$id" -children 2>/dev/null |
        sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
    root_id="$(bound 10 xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
    [ -n "$frame" ] && [ "$frame" != "$root_id" ] || frame="$id"
    bound 20 import -window "$frame" "$shots/$2.png" 2>/dev/null
}
# The same for the window titled $1.
shoot() { shoot_id "$(window "$1")" "$2"; }
# The text of a screenshot as tesseract reads it, enlarged and grey for a steadier reading.
read_shot() {
    bound 30 convert "$shots/$1.png" -resize 300% -colorspace Gray "$work/ocr.png" &&
        bound 60 tesseract "$work/ocr.png" - -l deu 2>/dev/null | tr '\n' ' '
}
# The texts of the boxes filled with colour $2 in screenshot $1, left to right, one line each.
# Each box is cut out alone, enlarged and made black on white, and read as one line of text; $3,
# when given, names the only characters tesseract may read there. A whole window read at once
# misreads digits beside headings and frames.
read_boxes() {
    local shot="$shots/$1.png" geometry
    bound 30 convert "$shot" -fill black -fuzz 3% +opaque "$2" -fill white -opaque "$2" \
        -define connected-components:verbose=true -define connected-components:area-threshold=200 \
        -connected-components 8 null: 2>/dev/null |
        awk '$NF == "srgb(255,255,255)" || $NF == "white" { print $2 }' | sort -t+ -k2,2n |
        while read -r geometry; do
            bound 30 convert "$shot" -crop "$geometry" +repage -colorspace Gray -resize 400% -threshold 60% \
                -bordercolor white -border 20 "$work/box.png"
            if [ -n "${3:-}" ]; then
                bound 60 tesseract "$work/box.png" - --psm 7 -c tessedit_char_whitelist="$3" 2>/dev/null
            else
                bound 60 tesseract "$work/box.png" - --psm 7 -l deu 2>/dev/null
            fi | tr -d '\n\f'
            echo
        done
}
# How a reading differs from what was expected, character by character, blanks left out on both
# sides (tesseract joins and splits words at will: "Siehaben"); nothing when they are the same.
differences() {
    local expected="${1//[[:space:]]/}" read="${2//[[:space:]]/}" i out=""
    [ "$expected" = "$read" ] && return
    for ((i = 0; i < ${#expected} || i < ${#read}; i++)); do
        [ "${expected:i:1}" = "${read:i:1}" ] ||
            out+="${out:+, }character $((i + 1)) \"${read:i:1}\" for \"${expected:i:1}\""
    done
    echo "$out"
}
# Checks that window $2, photographed as $3 and read by the function $5, shows $4: compared character
# by character. A misread is tesseract's, not the window's: the picture is taken and read once more
# (nothing is typed again), and only a second difference fails.
shows() { # shows WHAT TITLE SHOT EXPECTED READER
    local what="$1" title="$2" shot="$3" expected="$4" reader="$5" read="" difference try
    for try in 1 2; do
        if ! shoot "$title" "$shot"; then
            check "$what" 1 "no picture of the window \"$title\""
            return
        fi
        read="$("$reader" "$shot")"
        difference="$(differences "$expected" "$read")"
        if [ -z "$difference" ]; then
            check "$what" 0
            return
        fi
        [ "$try" = 1 ] && echo "     (read \"$read\": $difference; taking the picture once more)"
    done
    check "$what" 1 "read \"$read\": $difference"
}

# The result line (the silver strip of the main window): the consumption it names, when its words
# are "Sie haben … Liter pro 100 km verbraucht"; otherwise what was read.
result_line() {
    local text
    text="$(read_boxes "$1" '#C0C0C0' | tr -d '[:space:]')"
    if [[ "$text" =~ ^Siehaben([0-9.,]*)Literpro100kmverbraucht ]]; then
        echo "${BASH_REMATCH[1]}"
    else
        echo "$text"
    fi
}
# The overview's three totals (kilometres, litres, average) in its yellow boxes below the grid.
overview_totals() { read_boxes "$1" '#FFFFC0' '0123456789,.' | paste -sd'|'; }
# Whether message box text names litres and kilometres as numbers: "nur aus Zahlen".
says_numbers_only() {
    if [[ "$(read_shot "$1" | tr -d '[:space:]')" == *nurausZahlen* ]]; then echo nurausZahlen; else read_shot "$1"; fi
}

# ---------------------------------------------------------------------------------------------
# The log

rows() { bound 10 sqlite3 -cmd '.timeout 3000' -separator '|' "$1" "SELECT * FROM \"$2\" ORDER BY rowid"; }
row_count() { bound 10 sqlite3 -cmd '.timeout 3000' "$1" "SELECT count(*) FROM \"$2\""; }
has_rows() { [ "$(row_count "$1" "$2")" = "$3" ]; }
# A whole number as the program shows it to a person: thousands points (1.347).
# A whole number with points between thousands, as the report writes it (1347 gives 1.347).
grouped() { sed ':a;s/\B[0-9]\{3\}\>/.&/;ta' <<<"$1"; }

# How far the middle of the window's frame (the X window manager's, around Wine's window) lies from
# the middle of the screen, as "dx dy"; nothing when there is no such window.
frame_offset() {
    local id info x y w h extents left right top bottom
    id="$(window "$1")"
    [ -n "$id" ] || return 1
    info="$(bound 10 xwininfo -id "$id")" || return 1
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    extents="$(bound 10 xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')"
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    echo $(((x - left) + (w + left + right) / 2 - 1280 / 2)) $(((y - top) + (h + top + bottom) / 2 - 1024 / 2))
}
centred() {
    local dx dy
    read -r dx dy <<<"$(frame_offset "$1")"
    [ -n "$dx" ] && [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

# ---------------------------------------------------------------------------------------------
# The X server, the window manager and Wine

mkdir -p "$shots"
rm -f "$shots"/*.png "$shots"/*.txt
bound 120 unzip -q "$zip" -d "$work" || give_up "the zip unpacks"

# X server with a window manager and a German keyboard, as the program's users have.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for 10 grep -q . "$work/display" || give_up "Xvfb starts"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
bound 10 setxkbmap -layout de || give_up "the German keyboard is set"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 30 sh -c 'timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    give_up "openbox starts" "on $DISPLAY: $(tail -3 "$work/openbox.log")"

# Wine's own folders (Documents and the desktop lead to $HOME) stay inside the run's folder.
export HOME="$work/home" WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
bound 300 wineboot -i >/dev/null 2>&1 || give_up "Wine makes its prefix"

# The windows are laid out for Arial and MS Sans Serif, which Wine does not have. Liberation Sans has
# the metrics of Arial; Wine's font replacements let a program that asks for either get it under
# the name it asked for.
if [ "${TANKVERZEHR_WINE_FONTS:-}" != wine ]; then
    for face in Arial "MS Sans Serif"; do
        bound 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
            /d "Liberation Sans" /f >/dev/null 2>&1 || give_up "Wine takes Liberation Sans for $face"
    done
    bound 60 wineserver -w
fi
today="$(date +%d.%m.%Y)"
main=Tankverzehrsberechnung

# ---------------------------------------------------------------------------------------------
echo "== the folder"
# The build refuses a folder whose programs import a DLL that is neither in it nor part of Windows;
# here it is shown a copy without the C++ runtime, as the zip of a fresh machine once was.
mkdir -p "$work/unvollstaendig"
cp "$folder"/*.exe "$folder"/*.dll "$work/unvollstaendig/"
output="$(bound 60 bash scripts/build-windows.sh --verify "$folder" 2>&1)"
check "every DLL the programs import is in the folder or part of Windows" "$?" "$output"
rm -f "$work/unvollstaendig/libstdc++-6.dll"
output="$(bound 60 bash scripts/build-windows.sh --verify "$work/unvollstaendig" 2>&1)" && status=0 || status=$?
check "a folder without libstdc++-6.dll is refused, the DLL named" \
    "$([ "$status" = 1 ] && grep -q '^  libstdc++-6.dll (needed by' <<<"$output" && echo 0 || echo 1)" "$output"

# ---------------------------------------------------------------------------------------------
echo "== the program"
(cd "$folder" && exec timeout -k 5 600 wine tankverzehr.exe >"$work/program.log" 2>&1) &
pids+=($!)
disown $! # ended by wineserver -k below, without a note from the shell
wait_for 90 has_window "$main" || give_up "tankverzehr.exe starts: its main window shows"
check "tankverzehr.exe starts: its main window shows" 0
activate "$main"
check "the main window is centred on the screen by its frame" "$(holds wait_for 5 centred "$main")" \
    "off by $(frame_offset "$main")"

# 10 litres over 117 km are 8.547 l/100 km: cut, not rounded, to 8,54.
check "10 typed as litres, read back from the box" "$(holds enter 10)"
keys Tab
check "117 typed as kilometres, read back from the box" "$(holds enter 117)"
keys alt+b
check "10 l over 117 km with Alt+B (\"&Berechnen\"): the log beside the program holds the row" \
    "$(holds wait_for 10 has_rows "$log" Auto 1)"
check "the row is $today|117.0|10.0|8.54" "$([ "$(rows "$log" Auto)" = "$today|117.0|10.0|8.54" ] && echo 0 || echo 1)" \
    "got '$(rows "$log" Auto)'"
shows "the result line shows the cut consumption \"8,54\"" "$main" 1-hauptfenster-ergebnis 8,54 result_line

# A second fill-up, then letters as litres.
keys alt+n
check "Alt+N (\"&Nochmal\") empties the boxes" "$(holds wait_for 30 emptied)"
check "30 typed as litres, read back" "$(holds enter 30)"
keys Tab
check "400 typed as kilometres, read back" "$(holds enter 400)"
keys alt+b
check "the second fill-up is stored: 2 rows" "$(holds wait_for 10 has_rows "$log" Auto 2)"
keys alt+n
check "Alt+N empties the boxes again" "$(holds wait_for 30 emptied)"
check "abc typed as litres, read back" "$(holds enter abc)"
keys Tab
check "400 typed as kilometres, read back" "$(holds enter 400)"
keys alt+b
check "letters as litres with Alt+B: the message box \"Fehler\" shows" "$(holds wait_for 10 has_window Fehler)"
if has_window Fehler; then
    shows "the message says litres and kilometres are numbers" Fehler 2-meldung-fehler nurausZahlen \
        says_numbers_only
    activate Fehler
    keys Return
    check "Return closes the message box" "$(holds wait_for 10 gone Fehler)"
fi
check "the refused input stored nothing (2 rows)" "$([ "$(row_count "$log" Auto)" = 2 ] && echo 0 || echo 1)"

activate "$main"
keys alt+udiaeresis
if wait_for 10 has_window "Übersicht"; then
    check "Alt+Ü (\"&Übersicht\") opens the overview" 0
    # 10 l + 30 l over 117 km + 400 km: 7,73 l/100 km, cut.
    shows "the overview shows the totals 517 km and 40 l and the average 7,73, digit by digit" "Übersicht" \
        3-uebersicht "517|40|7,73" overview_totals
else
    check "Alt+Ü (\"&Übersicht\") opens the overview" 1
fi
bound 30 wineserver -k 2>/dev/null

# ---------------------------------------------------------------------------------------------
echo "== the data tool"
daten() { (cd "$folder" && bound 120 wine tankverzehr-daten.exe "$@" 2>&1 | tr -d '\r'); }
output="$(daten export --ziel auto.csv)" && status=0 || status=$?
check "export --ziel auto.csv: done" "$status" "$output"
check "auto.csv holds the heading and both rows" \
    "$([ -f "$folder/auto.csv" ] && [ "$(grep -c . "$folder/auto.csv")" = 3 ] && grep -q '8,54' "$folder/auto.csv" &&
        echo 0 || echo 1)"
output="$(daten import auto.csv --fahrzeug Motorrad)" && status=0 || status=$?
check "import auto.csv --fahrzeug Motorrad: done" "$status" "$output"
check "the motorcycle's log holds the same rows" \
    "$([ "$(rows "$log" Motorrad)" = "$(rows "$log" Auto)" ] && [ "$(row_count "$log" Motorrad)" = 2 ] && echo 0 ||
        echo 1)"
before="$(md5sum <"$folder/auto.csv")"
output="$(daten export --ziel auto.csv)" && status=0 || status=$?
check "export --ziel auto.csv once more: refused with exit status 1, auto.csv unchanged" \
    "$([ "$status" = 1 ] && grep -q 'gibt es schon; sie wird nicht überschrieben' <<<"$output" &&
        [ "$(md5sum <"$folder/auto.csv")" = "$before" ] && echo 0 || echo 1)" "$output"

# What a killed run leaves: an export of a large log is watched until its temporary file shows,
# a second run beside it must keep that file while the first one holds it, and the first run is
# killed; the next run then removes what it left.
cp "$log" "$folder/gross.mdb"
bound 120 sqlite3 "$folder/gross.mdb" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
    INSERT INTO Auto SELECT '01.02.2024', 117, 10, 8.54 FROM n"
temporaries() { (cd "$folder" && find . -maxdepth 1 -name '.*.tankverzehr-*' | sed 's|^\./||' | sort); }
# Not bounded by timeout: the kill below must reach wine itself; it comes within a minute.
(cd "$folder" && exec wine tankverzehr-daten.exe export --log gross.mdb --ziel gross.csv >/dev/null 2>&1) &
exporter=$!
pids+=("$exporter")
disown "$exporter" # killed below, without a note from the shell
has_temporary() { [ -n "$(temporaries)" ]; }
wait_for 60 has_temporary
held="$(temporaries)"
output="$(daten export --log gross.mdb --fahrzeug Motorrad --ziel klein.csv)" && status=0 || status=$?
check "a second export beside a running one: done, the running one's temporary file kept" \
    "$([ "$status" = 0 ] && [ -n "$held" ] && [ "$(temporaries)" = "$held" ] && kill -0 "$exporter" 2>/dev/null &&
        echo 0 || echo 1)" "temporary file '$held', now '$(temporaries)': $output"
kill -9 "$exporter" 2>/dev/null
wait_for 10 sh -c "! kill -0 $exporter 2>/dev/null"
check "the killed export left its temporary file and nothing under its target" \
    "$([ -n "$held" ] && [ "$(temporaries)" = "$held" ] && [ ! -e "$folder/gross.csv" ] && echo 0 || echo 1)"
output="$(daten sichern)" && status=0 || status=$?
backup="$folder/Verbrauch-$(date +%F).mdb"
check "sichern: done, and the killed run's temporary file removed" \
    "$([ "$status" = 0 ] && [ -z "$(temporaries)" ] && echo 0 || echo 1)" "$output; left: $(temporaries)"
check "the backup beside the log holds both logs" \
    "$([ -f "$backup" ] && [ "$(row_count "$backup" Auto)" = 2 ] && [ "$(row_count "$backup" Motorrad)" = 2 ] &&
        echo 0 || echo 1)"
output="$(daten pruefen)" && status=0 || status=$?
check "pruefen: no problems found" "$([ "$status" = 0 ] && grep -q 'Keine Probleme gefunden' <<<"$output" &&
    echo 0 || echo 1)" "$output"
printf '%s\n' "$output" >"$shots/4-datenwerkzeug-pruefen.txt"

# The report: a PDF whose text and pages are looked at; a build without it says so in words.
# $1 names the PDF, $2 the picture's name, $3 the log's first day, $4 the vehicle.
check_report() {
    local pdf="$1" name="$2" text kilometres
    text="$(bound 60 pdftotext -layout "$pdf" - 2>/dev/null)"
    printf '%s\n' "$text" >"$shots/$name.txt"
    kilometres="$(grouped "$(bound 10 sqlite3 "$log" "SELECT CAST(total(\"Gefahrene Kilometer\") AS INTEGER) FROM \"$4\"")")"
    check "the report's text names the log, its first day $3 and its $kilometres km" \
        "$(grep -q "Verbrauchsbericht $4" <<<"$text" && grep -q "$3" <<<"$text" &&
            grep -Eq "(^|[^0-9.])$kilometres(,[0-9]+)? km" <<<"$text" &&
            echo 0 || echo 1)" "$(head -c 400 <<<"$text")"
    rm -f "$shots/$name"-*.png
    bound 120 pdftoppm -r 50 -png "$pdf" "$shots/$name"
    check "the report's pages turn into pictures ($(find "$shots" -name "$name-*.png" | wc -l) pages)" \
        "$(find "$shots" -name "$name-*.png" | grep -q . && echo 0 || echo 1)"
}
output="$(daten bericht --fahrzeug Auto --ziel bericht.pdf)" && status=0 || status=$?
if [ "$status" = 1 ] && grep -q 'kann keinen Bericht erstellen' <<<"$output"; then
    skip "bericht" "not in this build ($output)"
else
    check "bericht --fahrzeug Auto --ziel bericht.pdf: done" \
        "$([ "$status" = 0 ] && [ -s "$folder/bericht.pdf" ] && echo 0 || echo 1)" "$output"
    [ -s "$folder/bericht.pdf" ] && check_report "$folder/bericht.pdf" 5-datenwerkzeug-bericht "$today" Auto
fi

# ---------------------------------------------------------------------------------------------
echo "== the data window"
data_window="Tankverzehr - Daten"

# Waits for a file dialog of the data window: another window than the data window gets the keys.
dialog=""
dialog_opened() {
    local id
    id="$(active_window)"
    [ -n "$id" ] && [ "$id" != "$(window "$data_window")" ] && [ -n "$(window_name "$id")" ] && dialog="$id"
}
# Types the Windows path of file $1 into the dialog's file name box, confirms it there and accepts
# it with Return; the picture of the dialog is kept as $2. Fails when no dialog opened or the box
# did not take the name.
choose_file() {
    local path="Z:${1//\//\\}"
    dialog=""
    wait_for 30 dialog_opened || { echo "     (no file dialog)" >&3; return 1; }
    if ! enter "$path"; then
        keys Escape
        return 1
    fi
    shoot_id "$dialog" "$2"
    keys Return
}
backups() { (cd "$folder" && find . -maxdepth 1 -name 'Verbrauch-*.mdb' | sed 's|^\./||' | sort); }
# The backup that is not among the earlier ones ($1); fails while there is none.
new_backup() { comm -13 <(printf '%s\n' "$1") <(backups) | grep .; }
# Both imported fill-ups are in the car's log, each with the consumption computed and cut.
imported_rows_stored() {
    [ "$(bound 10 sqlite3 -cmd '.timeout 3000' "$log" "SELECT count(*) FROM Auto WHERE
        (Datum = '01.03.2024' AND \"Verbrauch auf 100 km in Liter\" = 7.88) OR
        (Datum = '15.03.2024' AND \"Verbrauch auf 100 km in Liter\" = 7.94)")" = 2 ]
}

window_steps() {
    (cd "$folder" && TANKVERZEHR_KEIN_BETRACHTER=1 exec timeout -k 5 600 wine tankverzehr-datenfenster.exe \
        >"$work/datenfenster.log" 2>&1) &
    pids+=($!)
    disown $!
    if ! wait_for 90 has_window "$data_window"; then
        check "tankverzehr-datenfenster.exe starts: the window \"$data_window\" shows" 1
        return
    fi
    check "tankverzehr-datenfenster.exe starts: the window \"$data_window\" shows" 0
    activate "$data_window"
    shoot "$data_window" 6-datenfenster

    # Sichern: one more backup beside the log, holding what the log holds.
    local earlier newest
    earlier="$(backups)"
    keys alt+s
    check "Alt+S (\"&Sichern\"): a backup beside the log" "$(holds wait_for 60 new_backup "$earlier")"
    newest="$(new_backup "$earlier")"
    check "the backup ${newest:-(none)} holds both logs" \
        "$([ -n "$newest" ] && [ "$(rows "$folder/$newest" Auto)" = "$(rows "$log" Auto)" ] &&
            [ "$(rows "$folder/$newest" Motorrad)" = "$(rows "$log" Motorrad)" ] && echo 0 || echo 1)"
    sleep 0.5
    shoot "$data_window" 7-datenfenster-gesichert && read_shot 7-datenfenster-gesichert >"$shots/7-datenfenster-gesichert.txt"

    # Exportieren…: the log of the car into a file chosen in the system's save dialog.
    activate "$data_window"
    keys alt+e
    local exported="$folder/fenster-export.csv"
    check "Alt+E (\"&Exportieren…\"): a save dialog takes the file name" \
        "$(holds choose_file "$exported" 8-datenfenster-exportdialog)"
    check "the export holds the heading and both rows of the car" \
        "$(wait_for 60 test -s "$exported" && [ "$(grep -c . "$exported")" = 3 ] && grep -q '8[,.]54' "$exported" &&
            echo 0 || echo 1)" "$(head -3 "$exported" 2>/dev/null)"

    # Importieren…: two new fill-ups, previewed (nothing stored yet), then taken with "&Übernehmen".
    local imported="$folder/fenster-import.csv" before_rows
    printf 'Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n01.03.2024;450;35,5;\r\n15.03.2024;380;30,2;\r\n' \
        >"$imported"
    before_rows="$(row_count "$log" Auto)"
    activate "$data_window"
    keys alt+i
    check "Alt+I (\"&Importieren…\"): an open dialog takes the file name" \
        "$(holds choose_file "$imported" 9-datenfenster-importdialog)"
    if wait_for 60 has_window "Import prüfen"; then
        check "the preview \"Import prüfen\" shows" 0
        sleep 0.5
        shoot "Import prüfen" 10-import-pruefen && read_shot 10-import-pruefen >"$shots/10-import-pruefen.txt"
        check "the preview stored nothing" "$([ "$(row_count "$log" Auto)" = "$before_rows" ] && echo 0 || echo 1)"
        activate "Import prüfen"
        keys alt+udiaeresis
        check "Alt+Ü (\"&Übernehmen\") stores both fill-ups, the consumption computed and cut" \
            "$(holds wait_for 60 imported_rows_stored)" \
            "$(rows "$log" Auto | tr '\n' ' ')"
        wait_for 10 gone "Import prüfen"
        sleep 0.5
        shoot "$data_window" 11-datenfenster-importiert &&
            read_shot 11-datenfenster-importiert >"$shots/11-datenfenster-importiert.txt"
    else
        check "the preview \"Import prüfen\" shows" 1
    fi

    # Bericht…: the PDF into a file chosen in the save dialog; with TANKVERZEHR_KEIN_BETRACHTER=1 no
    # viewer opens and the verdict names the file.
    local report="$folder/fenster-bericht.pdf" first
    activate "$data_window"
    keys alt+b
    check "Alt+B (\"&Bericht…\"): a save dialog takes the file name" \
        "$(holds choose_file "$report" 12-datenfenster-berichtdialog)"
    if wait_for 120 test -s "$report" && wait_for 30 pdfinfo_ok "$report"; then
        check "the report is written" 0
        first="$(bound 10 sqlite3 "$log" "SELECT Datum FROM Auto ORDER BY substr(Datum, 7, 4) || substr(Datum, 4, 2) || substr(Datum, 1, 2) LIMIT 1")"
        check_report "$report" 13-datenfenster-bericht "$first" Auto
    else
        check "the report is written" 1
    fi
    sleep 0.5
    shoot "$data_window" 14-datenfenster-bericht

    # Neu…: a further vehicle, named in the system's small dialog, then Entfernen takes it away
    # again (its log is empty).
    activate "$data_window"
    keys alt+n
    if wait_for 30 has_window "Neues Fahrzeug"; then
        activate "Neues Fahrzeug"
        check "Alt+N (\"&Neu…\"): the dialog \"Neues Fahrzeug\" takes the name \"Zweitwagen\"" \
            "$(holds enter Zweitwagen)"
        shoot "Neues Fahrzeug" 15-neues-fahrzeug
        keys Return
        check "the log has the vehicle \"Zweitwagen\", its table and its view" \
            "$(holds wait_for 30 is_vehicle Zweitwagen 2)"
        wait_for 10 gone "Neues Fahrzeug"
        sleep 0.5
        shoot "$data_window" 16-datenfenster-fahrzeug
        activate "$data_window"
        keys alt+r
        check "Alt+R (\"Entfe&rnen\") removes the new, empty vehicle again" \
            "$(holds wait_for 30 is_vehicle Zweitwagen 0)"
    else
        check "Alt+N (\"&Neu…\"): the dialog \"Neues Fahrzeug\" shows" 1
    fi

    # The window's close button (Alt+F4 through the window manager) ends the program.
    activate "$data_window"
    keys alt+F4
    check "Alt+F4 closes the data window" "$(holds wait_for 20 gone "$data_window")"
}
pdfinfo_ok() { bound 10 pdfinfo "$1" >/dev/null 2>&1; }
# The log holds $2 objects (0, or the table and its view) named after vehicle $1.
is_vehicle() {
    [ "$(bound 10 sqlite3 -cmd '.timeout 3000' "$log" \
        "SELECT count(*) FROM sqlite_schema WHERE name IN ('$1', '${1}gesamt')")" = "$2" ]
}

if [ -f "$folder/tankverzehr-datenfenster.exe" ]; then
    window_steps
else
    skip "the data window" "not in this build (no tankverzehr-datenfenster.exe in the zip)"
fi
bound 30 wineserver -k 2>/dev/null

summary
[ "$failed" = 0 ]
