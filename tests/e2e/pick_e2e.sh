#!/usr/bin/env bash
# The file pick pages in a real terminal: the settings file names the folders, F1 to F4 list
# their files sorted and numbered, with the search pattern on the status row, and PgDn and
# PgUp page through a list longer than one page.
#   pick_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# A row of the work window: the side borders around 78 columns of text.
framed() { printf '▌%-78s▐' "$1"; }
# Entries as the page places them: from screen column 5, fifteen columns each.
entries() { printf '   '; printf '%-15s' "$@"; }
# The status row with its context and the pattern framed from a screen column on.
status() { printf '%-*s[%s]' $(($2 - 1)) " Press ESC to Exit  $1" "$3"; }

settingsFile() {
    local n
    for n in $(seq 1 20); do printf 'Allow %d\r\n' "$n"; done
    printf '%s\r\n' "$1" "$2" ".Mid"
}

mkdir -p "$work/songs" "$work/ts10" "$work/many"
touch "$work/songs/SONG.MID" "$work/songs/A.MID" "$work/songs/SONGBOOK.MID"
touch "$work/ts10/SONG.EFT" "$work/ts10/A.EFT" "$work/ts10/SONGBOOK.EFT"
for n in $(seq 1 91); do touch "$work/many/$(printf 'F%03d.EFT' "$n")"; done
settingsFile "songs/" "ts10/" > "$work/TsFilter.Cfg"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"

# --- F2: the MIDI files of line 21, numbered 1 to 3, the pattern on the status row ---
keys F2
waitFor "S T A N D A R D   M I D I   F I L E S"
waitFor " Select A File to List: 1"
expectRow 3 "$(framed "                    S T A N D A R D   M I D I   F I L E S")"
expectRow 5 "$(framed "$(entries "  1 A" "  2 SONG" "  3 SONGBOOK")")"
expectRow 25 "$(status "List SMF Sequences" 54 "songs/*.Mid")"
passed "F2 lists the MIDI files of the settings file's folder"
keys Escape
waitFor "Select a Function:"

# --- F1 and F3: the TS-10 files of line 22 ---
keys F1
waitFor "E N S O N I Q   T S - 1 0   F I L E S"
waitFor " Select A File to List: 1"
expectRow 3 "$(framed "                     E N S O N I Q   T S - 1 0   F I L E S")"
expectRow 5 "$(framed "$(entries "  1 A" "  2 SONG" "  3 SONGBOOK")")"
expectRow 25 "$(status "List TS-10 Sequences" 54 "ts10/*.EFT")"
keys 2 Enter
# SONG.EFT is empty, of no known type: its header stays for three seconds, then the pick
# page comes back.
sleep 3.5
waitFor " Select A File to List: 2"
keys Escape
waitFor "Select a Function:"
passed "F1 lists the TS-10 files of the other folder"

keys F3
waitFor " Select A File to Convert: 1"
expectRow 5 "$(framed "$(entries "  1 A" "  2 SONG" "  3 SONGBOOK")")"
expectRow 25 "$(status "Convert TS-10 Sequences" 54 "ts10/*.EFT")"
keys Escape
waitFor "Select a Function:"
passed "F3 lists the TS-10 files to convert"
exitFromTheMenu

# --- 91 files: two pages, the prompt on the last row, PgDn and PgUp ---
settingsFile "songs/" "many/" > "$work/TsFilter.Cfg"
start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F1
waitFor "Page # 1"
expectRow 3 "$(framed "                     E N S O N I Q   T S - 1 0   F I L E S         Page # 1")"
expectRow 5 "$(framed "$(entries "  1 F001" "  2 F002" "  3 F003" "  4 F004" "  5 F005")")"
expectRow 22 "$(framed "$(entries " 86 F086" " 87 F087" " 88 F088" " 89 F089" " 90 F090")")"
[[ "$(row 24)" == "▌ Select A File to List: 1"* ]] || fail "the prompt is not on row 24"
keys PageDown
waitFor "Page # 2"
expectRow 5 "$(framed "$(entries " 91 F091")")"
expectRow 6 "$(framed "")"
keys PageDown
sleep 0.3
expectRow 3 "$(framed "                     E N S O N I Q   T S - 1 0   F I L E S         Page # 2")"
keys PageUp
waitFor "Page # 1"
expectRow 5 "$(framed "$(entries "  1 F001" "  2 F002" "  3 F003" "  4 F004" "  5 F005")")"
passed "PgDn and PgUp page through 91 files"
keys Escape
waitFor "Select a Function:"
exitFromTheMenu

echo "all pick page checks passed"
