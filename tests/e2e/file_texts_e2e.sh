#!/usr/bin/env bash
# Texts of a MIDI file written in UTF-8, listed with F2 in a real terminal: the screen shows
# their characters (a "?" for one the PC character set lacks), the printer file their bytes.
#   file_texts_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# Format 0, 96 ticks per quarter: the track name "Café Müller", the lyric "€5 ♪".
printf 'MThd\0\0\0\6\0\0\0\1\0\140' > "$work/TEXTS.MID"
printf 'MTrk\0\0\0\41\0\377\3\15Caf\303\251 M\303\274ller\0\377\5\10\342\202\2545 \342\231\252\0\377\57\0' >> "$work/TEXTS.MID"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F2
waitFor " Select A File to List: 1"
keys Enter
waitFor " Send Listing to Printer? N"
keys Enter
waitFor " Track Bars: 1  Out of 1"
screen | grep -qF "  Seq/Track Name:  Café Müller" || fail "the track name is not shown in its characters"
screen | grep -qF "  Lyric:           ?5 ♪" || fail "the lyric is not shown in its characters"
passed "UTF-8 texts show their characters on the screen"

keys x
waitFor " Select A File to List: 1"
keys Enter
waitFor " Send Listing to Printer? N"
keys y
waitFor " Select A File to List: 1"
grep -qF "Seq/Track Name:  $(printf 'Caf\303\251 M\303\274ller')" "$work/printer" || fail "the printer file lacks the name's bytes"
grep -qF "Lyric:           $(printf '\342\202\2545 \342\231\252')" "$work/printer" || fail "the printer file lacks the lyric's bytes"
passed "the printer gets the texts' bytes as they are"

keys Escape
waitFor "Select a Function:"
exitFromTheMenu
echo "all file text checks passed"
