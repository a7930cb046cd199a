#!/usr/bin/env bash
# F5 and F6 in a real terminal: the overview of a MIDI file and of the TS-10 file converted
# from it, the roll of the drum track, both whole after the terminal was resized, and back to
# the pick page with Esc.
#   view_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"
examples="$(dirname "${BASH_SOURCE[0]}")/../../examples"
cp "$examples/BLUES.MID" "$examples/BLUES.EFT" "$work/"
# A file the pick page lists under an alias, with a name in UTF-8.
cp "$examples/WALTZ.MID" "$work/Walzer für Café Müller.mid"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F6
waitFor " Select A File to View: 1"
keys Enter
waitRow 2 "▌ BLUES.Mid                                                   Measures 1-4 of 4▐"
expectRow 3 "▌  # Name         Ch Prg D 1                                                   ▐"
expectRow 4 "▌  2 Piano         1   4  │▓▓▓▓                                                ▐"
expectRow 6 "▌  4 Drums        10   0 D│▒▒▒▒                                                ▐"
expectRow 23 "▌ Tempo 120   Meter 4/4   4 Measures   0:08                                    ▐"
passed "F6 shows the overview of the picked MIDI file"

T resize-window -t main -x 100 -y 30
waitRow 5 "▌  3 Bass          2  33  │████                                                ▐"
expectRow 2 "▌ BLUES.Mid                                                   Measures 1-4 of 4▐"
T resize-window -t main -x 80 -y 25
keys Down
waitRow 25 " Press ESC to Exit  ←→ PgUp PgDn Home End  ↑↓ Tracks  +- Scale  Enter Roll"
passed "the overview stands whole after a resize"

keys Down Enter
waitRow 2 "▌ 4 Drums  Ch 10  Prg 0  Drums                                Measures 1-4 of 4▐"
expectRow 3 "▌     1               2               3               4                        ▐"
expectRow 11 "▌     ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄ ▄          ▐"
expectRow 14 "▌ C2▄ ▄       ▄       ▄       ▄       ▄       ▄       ▄       ▄                ▐"
passed "Enter on the drums shows their roll: the hi-hat in eighths, the bass drum on the beats"

T resize-window -t main -x 90 -y 28
keys Up
waitRow 15 "▌ C2▄ ▄       ▄       ▄       ▄       ▄       ▄       ▄       ▄                ▐"
T resize-window -t main -x 80 -y 25
keys Down
waitRow 14 "▌ C2▄ ▄       ▄       ▄       ▄       ▄       ▄       ▄       ▄                ▐"
expectRow 25 " Press ESC to Exit  ←→ PgUp PgDn Home End  ↑↓ Keys  Esc Back to the Tracks"
passed "the roll scrolls in pitch and stands whole after a resize"

keys Escape
waitRow 6 "▌  4 Drums        10   0 D│▒▒▒▒                                                ▐"
keys Escape
waitFor " Select A File to View: 1"
keys Escape
waitFor "Select a Function:"
keys F5
waitFor " Select A File to View: 1"
keys Enter
waitRow 2 "▌ BLUES.EFT  Sequence 1: BLUES                                Measures 1-4 of 4▐"
expectRow 6 "▌  3 R3 50        10  50 D│▒▒▒▒                                                ▐"
passed "F5 shows the overview of the sequence converted from it"

keys Escape
waitFor " Select A File to View: 1"
keys Escape
waitFor "Select a Function:"
keys F6
waitFor "2 WALZER~1"
keys BSpace 2 Enter
waitRow 2 "▌ Walzer für Café Müller.mid                                  Measures 1-9 of 9▐"
expectRow 25 " Press ESC to Exit  ←→ PgUp PgDn Home End  ↑↓ Tracks  +- Scale  Enter Roll"
keys Escape
waitFor " Select A File to View: 2"
keys Escape
waitFor "Select a Function:"
keys F2
waitFor " Select A File to List: "
keys BSpace 2 Enter
waitFor " Send Listing to Printer? N"
expectRow 25 " Press ESC to Exit  List SMF Sequences       [Walzer für Café Müller.mid]"
passed "a file listed under its alias is named by its own name, in its characters"

keys Escape
waitFor " Select A File to List: 2"
keys Escape
waitFor "Select a Function:"
exitFromTheMenu
passed "back through the pick page to the menu"
