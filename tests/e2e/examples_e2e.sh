#!/usr/bin/env bash
# The TS-10 files of examples/ are what the program makes of the MIDI files beside them today:
# examples/make_examples.sh converts the committed MIDI files into a scratch folder, and each
# TS-10 file it makes must equal the committed one byte for byte. (The MIDI files are not
# made again here: their bytes depend on the versions of csvmidi and abc2midi.)
#   examples_e2e.sh PROGRAM
set -u

program=$1
examples="$(dirname "${BASH_SOURCE[0]}")/../../examples"
source "$(dirname "${BASH_SOURCE[0]}")/scratch_harness.sh"

bash "$examples/make_examples.sh" --midi-from "$examples" "$work" "$program" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "make_examples.sh failed"; }
count=0
for midi in "$examples"/*.MID; do
    name=$(basename "$midi" .MID).EFT
    [[ -f "$work/$name" ]] || fail "make_examples.sh made no $name"
    cmp "$examples/$name" "$work/$name" ||
        fail "examples/$name is out of date: make it again with examples/make_examples.sh examples"
    count=$((count + 1))
done
((count > 0)) || fail "examples/ holds no MIDI file"
passed "the $count TS-10 files of examples/ are what the program makes of their MIDI files"
