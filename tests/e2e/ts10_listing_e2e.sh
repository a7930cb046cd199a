#!/usr/bin/env bash
# F1 in a real terminal: the TS-10 file pick page, a one-sequence file, and its listing on the
# screen with its page pauses.
#   ts10_listing_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# A row of the work window between the frame's half blocks.
framed() { printf '▌%-78s▐' "$1"; }

# Bytes given in hexadecimal, and runs of zero bytes.
hex() { printf "$(echo "$*" | sed 's/ //g; s/\(..\)/\\x\1/g')"; }
zeros() { head -c "$1" /dev/zero; }

# A one-sequence file "E2E SONG": 1 measure of 4/4 at tempo 120; track 0 holds its Long
# Delay, track 1 a C4 of a quarter note.
{
    hex 0D0A
    printf '%-45s' "TS-10 File:     E2E SONG    1 Sequence"
    hex 0D0A1A 29 00 0003 0003 00000000 000001A2
    zeros 448
    hex 01 F8 C5B2C5A0D3CFCEC7A0A0A0 80 0001 0402 0000000000000000 78 FF
    zeros $((512 - 28))
    hex 00000058 00000040 0000004A
    zeros 52
    hex 0000000A 80E60001 80E9
    hex 0000000E 80E60001 90276460 80E9
    zeros $((512 - 88))
} > "$work/DEMO.EFT"
[[ $(stat -c %s "$work/DEMO.EFT") == 1536 ]] || fail "the test file has $(stat -c %s "$work/DEMO.EFT") bytes"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"

keys F1
waitFor " E N S O N I Q   T S - 1 0   F I L E S"
waitFor "  1 DEMO"
waitFor " Select A File to List: "
waitFor "List TS-10 Sequences"
passed "F1 shows the TS-10 files"

keys Enter
waitFor "TS-10 File:     E2E SONG    1 Sequence"
waitFor " Send Listing to Printer? N"
keys Enter
waitFor " Press any key to Continue or ESC to Exit"
expectRow 4 "$(framed " Sequence: E2E SONG        Effect: LARGE.HALL.REVRB")"
expectRow 6 "$(framed " 1 Measures    TimeSig: 4/4    Tempo: 120    Time: 0:02")"
expectRow 8 "$(framed " Punch In:   1. 1. 1   Punch Out:   1. 1. 1")"
expectRow 13 "$(framed " Listing for Track # 0")"
expectRow 15 "$(framed "     1. 1. 0  Long Delay    1 Clocks")"
expectRow 16 "$(framed "     1. 1. 1  End of Track")"
passed "the sequence header and track 0, then a pause"

keys Enter
waitFor "Listing for Track # 1"
waitFor " Prg   0   MidiProg   0   PatSel LIVE"
waitFor "     1. 1. 1  C4   Vel 100  Duration   0. 1. 0  Off:   1. 2. 1  Dly  16 Clks"
waitFor "     1. 1.17  End of Track"
waitFor " Press any key to Continue or ESC to Exit"
passed "track 1 with its parameters and events"

keys Enter
waitFor " Select A File to List: "
keys Escape
waitFor "Select a Function:"
passed "back to the pick page, then to the menu"

exitFromTheMenu
echo "all terminal checks passed"
