#!/usr/bin/env bash
# F4 in a real terminal: a MIDI file picked on the MIDI file page, its track scan, the
# destination name, and the TS-10 file written, byte for byte.
#   midi_convert_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# Bytes given in hexadecimal, and runs of zero bytes.
hex() { printf "$(echo "$*" | sed 's/ //g; s/\(..\)/\\x\1/g')"; }
zeros() { head -c "$1" /dev/zero; }

# A format 0 file at 96 ticks a quarter: a C4 of a quarter note in a 4/4 measure.
{
    hex 4D546864 00000006 0000 0001 0060
    hex 4D54726B 0000000D 00903C40 60803C40 8220FF2F00
} > "$work/TUNE.MID"

# What the instrument gets: the header named TUNE, the preset entry (one measure of 4/4 at
# 120, twelve tracks on MIDI channels 1 to 12), the conductor track of 384 clocks and the
# note with its delay to the Note Off, the rest of the measure in a Long Delay.
window() { hex 00007F00 15EC80FF 0002 40 C0C0C0 80 C0 "$1" 02 50 02 00; }
{
    hex 0D0A
    printf 'TS-10 File:     TUNE       \0    1 Sequence   '
    hex 0D0A1A 29 00 0002 0002 00000000 000001B2
    zeros 448
    hex 01 F8 D4D5CEC5 A0A0A0A0A0A0A0A0 0001 0402 0000000000000000 78 FF
    for channel in 80 81 82 83 84 85 86 87 88 89 8A 8B; do window "$channel"; done
    hex 01 0000000000000000000000
    hex 521D161FED240000434A41481912 00000000000000 FFFFFFFFFFFFFF 0D 0000000000 0D05 00007F 000000 00 60 00 FF
    zeros 174
    hex 00000060 00000040 0000004E
    zeros 52
    hex 0000000E 80E60001 80E6017F 80E9
    hex 00000012 80E60001 E0274060 80E60120 80E9
    zeros $((1536 - 1120))
} > "$work/expected.EFT"
[[ $(stat -c %s "$work/expected.EFT") == 1536 ]] || fail "the expected file has $(stat -c %s "$work/expected.EFT") bytes"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"

keys F4
waitFor "S T A N D A R D   M I D I   F I L E S"
waitFor "  1 TUNE"
waitFor " Select A File to Convert: "
keys Enter
waitFor " Standard Midi File Type: 0    1 Tracks    Resolution: 96 ppq"
# The parts of a format 0 file may be drums: the drum question comes first.
waitFor " Convert Drum Note Assignments? "
keys Enter
waitFor " Enter Destination File Name: TUNE"
passed "F4 scans the picked file and asks for the destination"

keys Enter
waitFor " Transfering Track 1 to TS-10 Track 1"
waitFor " File Transfer Complete."
waitFor " Press any key to Exit"
cmp "$work/TUNE.EFT" "$work/expected.EFT" || fail "TUNE.EFT differs from the expected bytes"
passed "TUNE.EFT holds the converted sequence"

keys x
waitFor " Select A File to Convert: "
keys Escape
waitFor "Select a Function:"
keys Escape
waitFor "Do you want to Exit"
keys y
[[ "$(exitStatus)" == "EXIT=0" ]] || fail "the program ended with $(exitStatus)"
passed "back to the menu and out"
