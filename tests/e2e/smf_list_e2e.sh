#!/usr/bin/env bash
# F2 in a real terminal: a MIDI file of the MIDI folder is picked by its number, its header
# line shown, and its events listed on the screen, then to the printer file.
#   smf_list_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# Format 1, 96 ticks per quarter: a tempo track, and a track with one quarter note C4.
printf 'MThd\0\0\0\6\0\1\0\2\0\140' > "$work/TUNE.MID"
printf 'MTrk\0\0\0\13\0\377\121\3\7\241\40\0\377\57\0' >> "$work/TUNE.MID"
printf 'MTrk\0\0\0\14\0\220\74\100\140\200\74\100\0\377\57\0' >> "$work/TUNE.MID"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F2
waitFor " Select A File to List: 1"
keys Enter
waitFor " Send Listing to Printer? N"
keys Enter
waitFor " Standard Midi File Type: 1    2 Tracks    Resolution: 96 ppq"
waitFor " Track Bars: 1  Out of 1"
screen | grep -qF "    1. 1. 1      1. 1. 1  Set Tempo        120" || fail "no tempo line"
screen | grep -qF "    1. 1. 1      1. 1. 1  Ch 1  Note On:  C4  Vel:  64" || fail "no Note On line"
screen | grep -qF "    1. 2. 1      1. 2. 1  Ch 1  Note Off: C4  Vel:  64" || fail "no Note Off line"
screen | grep -qF "    1. 2. 1      1. 2. 1  End of Track Data" || fail "no End of Track line"
passed "F2 lists the picked file on the screen"

keys x   # the key that ends the listing page
waitFor "S T A N D A R D   M I D I   F I L E S"
waitFor " Select A File to List: 1"
keys Enter
waitFor " Send Listing to Printer? N"
keys y
waitFor " Select A File to List: 1"
grep -qF " Track 2" "$work/printer" || fail "the printer file has no track 2"
grep -qF "Track Bars: 1 Out of 1" "$work/printer" || fail "the printer file has no bars line"
passed "the same file listed to the printer"

keys Escape
waitFor "Select a Function:"
exitFromTheMenu
echo "all MIDI listing checks passed"
