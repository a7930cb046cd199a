#!/usr/bin/env bash
# Batch mode in a real terminal: started with "CM", the program converts every MIDI file of
# its folder into a TS-10 sequence file without a question and ends by itself; a file that is
# no MIDI file is passed over, an old TS-10 file of the same name is kept. Below the exit
# screen a summary names both, and the exit status is 1. Then F1 lists what the conversions
# wrote.
#   batch_convert_e2e.sh PROGRAM
set -u

source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"
# The program with the option text "CM" on its command line.
printf '#!/bin/sh\nexec "%s" CM\n' "$1" > "$work/with_cm.sh"
chmod +x "$work/with_cm.sh"
program="$work/with_cm.sh"

# A number as big-endian bytes (for printf): be16 VALUE, be32 VALUE.
be16() { printf '\\x%02x\\x%02x' $(($1 >> 8 & 255)) $(($1 & 255)); }
be32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }

# A: format 0, 96 ticks a quarter, one C4 of a quarter note.
printf 'MThd\0\0\0\6\0\0\0\1\0\140' > "$work/A.MID"
printf 'MTrk\0\0\0\14\0\220\74\100\140\200\74\100\0\377\57\0' >> "$work/A.MID"
# B: format 1, a tempo track and thirteen tracks of one note each on channels 1 to 13; only
# the first twelve fit a TS-10 sequence.
{
    printf "MThd$(be32 6)$(be16 1)$(be16 14)$(be16 96)"
    printf "MTrk$(be32 11)\0\377\121\3\7\241\40\0\377\57\0"
    for t in $(seq 0 12); do
        printf "MTrk$(be32 12)\0\\x$(printf %x $((0x90 + t)))\\x$(printf %x $((48 + t)))\100\140\\x$(printf %x $((0x80 + t)))\\x$(printf %x $((48 + t)))\100\0\377\57\0"
    done
} > "$work/B.MID"
# C: not a MIDI file at all.
printf 'This is a text file, not music.\r\n' > "$work/C.MID"
# An old A.EFT, which batch mode leaves as it is; and D, which is converted as A would be.
printf 'old contents' > "$work/A.EFT"
cp "$work/A.MID" "$work/D.MID"

start
waitFor "Thank you, goodbye!"
[[ "$(exitStatus)" == "EXIT=1" ]] || fail "exit status $(exitStatus)"
waitFor "2 files converted, 2 not converted"
expectRow 14 "  A: A.EFT exists; not replaced"
expectRow 15 "  C: Error - C.Mid is not a Standard Midi File"
[[ "$(cat "$work/A.EFT")" == "old contents" ]] || fail "A.EFT was replaced"
passed "batch mode ends through the exit screen, keeps A.EFT and names A and C below it"

# Each converted file: whole blocks, the one-sequence file type, its name in the header text.
checkTs10File() {
    local name=$1 file="$work/$1.EFT"
    [[ -f "$file" ]] || fail "no $name.EFT"
    local size
    size=$(stat -c %s "$file")
    ((size % 512 == 0 && size >= 1536)) || fail "$name.EFT has $size bytes"
    header=$(head -c 47 "$file" | tail -c 45 | tr "\\0" " ")
    [[ "$header" == "TS-10 File:     $name "* ]] || fail "$name.EFT: header \"$header\""
    [[ "$(od -An -tu1 -j50 -N1 "$file" | tr -d ' ')" == 41 ]] || fail "$name.EFT is not of the one-sequence type"
}
checkTs10File B
checkTs10File D
[[ ! -e "$work/C.EFT" ]] || fail "the text file was converted"
# Track pointers 1 to 12 of B's event block (file offset 1028 + 4t) are set: twelve tracks.
for t in $(seq 1 12); do
    [[ "$(od -An -tu4 --endian=big -j$((1028 + 4 * t)) -N4 "$work/B.EFT" | tr -d ' ')" != 0 ]] || fail "B.EFT: track $t is empty"
done
leftovers=$(find "$work" -maxdepth 1 -name '.*' -newer "$work/C.MID")
[[ -z "$leftovers" ]] || fail "temporary files were left: $leftovers"
passed "B.EFT with twelve tracks, D.EFT, nothing made of C.MID, no temporary file"

# F1 lists the converted B: the first note track became TS-10 track 1 (C3), the twelfth
# TS-10 track 12 (B3).
program=$1
start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F1
waitFor " Select A File to List: "
waitFor "  2 B"
keys 2 Enter
waitFor "TS-10 File:     B"
waitFor " Send Listing to Printer? N"
keys y
for i in $(seq 1 100); do
    grep -qF "Listing for Track # 12" "$work/printer" 2>/dev/null && break
    sleep 0.1
done
waitFor " Select A File to List: "
grep -qF "Listing for Track # 12" "$work/printer" || fail "no track 12 in the printed listing"
grep -qF "Listing for Track # 13" "$work/printer" && fail "a thirteenth track was listed"
grep -qF "C3   Vel  64" "$work/printer" || fail "no C3 in the printed listing"
grep -qF "B3   Vel  64" "$work/printer" || fail "no B3 in the printed listing"
grep -qF "C4   Vel" "$work/printer" && fail "the thirteenth MIDI track (C4) was converted"
passed "F1 lists B.EFT with its twelve tracks to the printer"

keys Escape
waitFor "Select a Function:"
exitFromTheMenu
echo "all batch conversion checks passed"
