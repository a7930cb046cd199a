#!/usr/bin/env bash
# F3 in a real terminal on a thirty-sequence TS-10 file: a sequence picked by its number on the
# sequences page, then a song that plays it twice, converted into MIDI files that midicsv reads
# back.
#   convert_song_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# Bytes given in hexadecimal, and runs of zero bytes.
hex() { printf "$(echo "$*" | sed 's/ //g; s/\(..\)/\\x\1/g')"; }
zeros() { head -c "$1" /dev/zero; }

# A thirty-sequence file of memory configuration 0: the directory from data offset 0, the
# event blocks from 10240.
#   1 "E2E SEQ": 1 measure of 4/4 at tempo 120; track 1 holds a C4 and an E4 of a quarter
#     note each, a quarter note apart, and a Long Delay to the end of the measure.
#   2 "$E2E SONG": one step that plays sequence 1 twice.
{
    hex 0D0A
    printf '%-45s' "TS-10 File:     E2E SET    30 Sequences"
    hex 0D0A1A 12 00 0017 0017 00000000 00002C00
    zeros 448
    # Entry 1: all tracks play, the name, 1 measure, 4/4, tempo 120, no steps; selected
    # track 1; an event block of 100 bytes.
    hex 01 F8 C5B2C5A0D3C5D1A0A0A0A0 80 0001 0402 0000000000000000 78 FF
    zeros 252; hex 01; zeros 54; hex 64 00 00
    # Entry 2: the song, 1 step; an event block of 90 bytes.
    hex 01 F8 A4C5B2C5A0D3CFCEC7A0A0 80 0000 0402 0000000000000000 00 01
    zeros 252; hex 01; zeros 54; hex 5A 00 00
    for slot in $(seq 1 28); do hex FF; zeros 337; done
    zeros $((10240 - 30 * 338))
    # Block 1: track 0 spans the measure; track 1: the two notes, the rest of the measure,
    # End of Track.
    hex 00000064 00000040 0000004E
    zeros 52
    hex 0000000E 80E60001 80E6017F 80E9
    hex 00000016 80E60001 E0276460 E02B5060 80E600C0 80E9
    zeros $((512 - 100))
    # Block 2: the step (sequence 1, twice) and the end of the song, then track 0.
    hex 0000005A 00000050
    zeros 60
    hex 00 0000 0000 000000 08 02 00E9
    hex 0000000A 80E60001 80E9
    zeros $((512 - 90))
} > "$work/SET.EFT"
[[ $(stat -c %s "$work/SET.EFT") == 11776 ]] || fail "the test file has $(stat -c %s "$work/SET.EFT") bytes"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"

keys F3
waitFor " E N S O N I Q   T S - 1 0   F I L E S"
waitFor "  1 SET"
waitFor " Select A File to Convert: "
keys Enter
waitFor "TS-10 File:     E2E SET    30 Sequences"
waitFor "E2E SEQ"
waitFor "\$E2E SONG"
waitFor " Enter Seq/Song Number to Convert: "
passed "F3 shows the sequences of the picked file"

keys Enter
waitFor " Enter Midi File Name: "
waitFor "E2E_SEQ"
keys Enter
waitFor " File Transfer Complete."
waitFor " Press any key to Continue or ESC to Exit"
[[ -f "$work/E2E_SEQ.Mid" ]] || fail "no E2E_SEQ.Mid"
passed "the sequence converted into E2E_SEQ.Mid"

keys Enter
waitFor " Enter Seq/Song Number to Convert: "
keys 2 Enter
waitFor " Enter Midi File Name: "
waitFor "E2E_SONG"
keys Enter
waitFor " File Transfer Complete."
[[ -f "$work/E2E_SONG.Mid" ]] || fail "no E2E_SONG.Mid"
passed "the song converted into E2E_SONG.Mid"

keys Enter
waitFor " Enter Seq/Song Number to Convert: "
keys Escape
waitFor " Select A File to Convert: "
keys Escape
waitFor "Select a Function:"
exitFromTheMenu

# The sequence: a tempo track one tick short of the measure, then track 1 with its bank,
# program and volume, the two notes and the end at the measure's end.
cat > "$work/seq.expected" <<'CSV'
0, 0, Header, 1, 2, 96
1, 0, Start_track
1, 0, Time_signature, 4, 2, 24, 8
1, 0, Tempo, 500000
1, 383, End_track
2, 0, Start_track
2, 0, Control_c, 0, 0, 0
2, 0, Control_c, 0, 32, 0
2, 0, Program_c, 0, 0
2, 0, Control_c, 0, 7, 0
2, 0, Note_on_c, 0, 60, 100
2, 96, Note_off_c, 0, 60, 64
2, 96, Note_on_c, 0, 64, 80
2, 192, Note_off_c, 0, 64, 64
2, 384, End_track
0, 0, End_of_file
CSV
# The song: the step's sequence twice, one measure after the other; the track made from
# track 0 carries the meter and the tempo.
cat > "$work/song.expected" <<'CSV'
0, 0, Header, 1, 2, 96
1, 0, Start_track
1, 0, Time_signature, 4, 2, 24, 8
1, 0, Tempo, 500000
1, 768, End_track
2, 0, Start_track
2, 0, Program_c, 0, 0
2, 0, Control_c, 0, 7, 0
2, 0, Note_on_c, 0, 60, 100
2, 96, Note_off_c, 0, 60, 64
2, 96, Note_on_c, 0, 64, 80
2, 192, Note_off_c, 0, 64, 64
2, 384, Note_on_c, 0, 60, 100
2, 480, Note_off_c, 0, 60, 64
2, 480, Note_on_c, 0, 64, 80
2, 576, Note_off_c, 0, 64, 64
2, 768, End_track
0, 0, End_of_file
CSV
for name in seq song; do
    file="$work/E2E_${name^^}.Mid"
    midicsv "$file" > "$work/$name.csv" || fail "midicsv cannot read $file"
    diff "$work/$name.expected" "$work/$name.csv" || fail "midicsv reads $file otherwise than expected"
done
passed "midicsv reads both files as expected"
echo "all TS-10 conversion checks passed"
