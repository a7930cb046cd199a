#!/usr/bin/env bash
# F3 in a real terminal: a TS-10 one-sequence file is picked, the offered MIDI file name is
# taken, and the Standard MIDI File written is read back by midicsv.
#   convert_ts10_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# Bytes given as hexadecimal pairs.
bytes() { local b; for b in "$@"; do printf "\\x$b"; done; }
zeros() { head -c "$1" /dev/zero; }

# A one-sequence TS-10 file: the 512-byte header, the sequence's 338-byte entry in the first
# 512 bytes of the data, its event block in the next 512.
oneSequenceFile() {
    bytes 0D 0A
    printf '%-45s' "TS-10 File:     MIDISEQUENCE    1 Sequence"
    bytes 0D 0A 1A 29 00 00 03 00 03
    zeros 456
    # Entry: slot used, the name DEMO with bit 7 set (all tracks play), 1 measure of 4/4,
    # tempo 120, a sequence; track 1 at volume 100 on MIDI channel 3.
    bytes 01 F8 C4 C5 CD CF A0 A0 A0 A0 A0 A0 A0 80 00 01 04 02
    zeros 8
    bytes 78 FF 00 00 64
    zeros 13
    bytes 02
    zeros 467
    # Event block of 82 bytes: track 1 at block offset 68 holds a quarter note on C4.
    bytes 00 00 00 52 00 00 00 00 00 00 00 44
    zeros 56
    bytes 00 00 00 0E 80 E6 00 01 E0 27 64 60 80 E9
    zeros 430
}

oneSequenceFile > "$work/DEMO.EFT"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F3
waitFor " Select A File to Convert: 1"
keys Enter
waitFor " Enter Midi File Name: DEMO"
waitFor " Press ESC to Exit  Converting Sequence"
keys Enter
waitFor " File Transfer Complete."
waitFor " Press any key to Continue or ESC to Exit"
passed "F3 converts the picked sequence"

[[ -f "$work/DEMO.Mid" ]] || fail "no DEMO.Mid written"
csv=$(midicsv "$work/DEMO.Mid") || fail "midicsv cannot read DEMO.Mid"
expected='0, 0, Header, 1, 2, 96
1, 0, Start_track
1, 0, Time_signature, 4, 2, 24, 8
1, 0, Tempo, 500000
1, 383, End_track
2, 0, Start_track
2, 0, Control_c, 2, 0, 0
2, 0, Control_c, 2, 32, 0
2, 0, Program_c, 2, 0
2, 0, Control_c, 2, 7, 100
2, 0, Note_on_c, 2, 60, 100
2, 96, Note_off_c, 2, 60, 64
2, 96, End_track
0, 0, End_of_file'
[[ "$csv" == "$expected" ]] || fail "DEMO.Mid reads as:
$csv"
passed "midicsv reads the written file"

keys Escape
waitFor " Select A File to Convert:"
keys Escape
waitFor "Select a Function:"
passed "back to the pick page and the menu"
