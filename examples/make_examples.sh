#!/usr/bin/env bash
# Makes the sample files of this folder into OUTPUT: the MIDI files from their text sources in
# sources/ with csvmidi and abc2midi (Debian's packages midicsv and abcmidi), then the TS-10
# files by converting those MIDI files with the program itself in batch mode ("CM"), in a
# terminal that tmux provides.
#   make_examples.sh [--midi-from DIR] OUTPUT [PROGRAM]     (default: ../build/ts10brisane)
# examples/make_examples.sh examples makes this folder's files again. With --midi-from, the
# MIDI files of DIR are converted instead of made: the bytes csvmidi and abc2midi write depend
# on their versions, those of the TS-10 files on the program alone.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
midiFrom=""
if [[ "${1:-}" == "--midi-from" ]]; then
    midiFrom=$(realpath "$2")
    shift 2
fi
if (($# < 1)); then
    echo "usage: make_examples.sh [--midi-from DIR] OUTPUT [PROGRAM]" >&2
    exit 2
fi
mkdir -p "$1"
output=$(realpath "$1")
program=$(realpath "${2:-$here/../build/ts10brisane}")
for tool in csvmidi abc2midi tmux; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (scripts/install_packages test installs it)"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ts10examples.XXXXXX")
socket="ts10examples$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -n "$midiFrom" ]]; then
    cp "$midiFrom"/*.MID "$work/"
else
    csvmidi "$here/sources/scale.csv" "$work/SCALE.MID"
    csvmidi "$here/sources/blues.csv" "$work/BLUES.MID"
    abc2midi "$here/sources/waltz.abc" -o "$work/WALTZ.MID" >/dev/null
fi
tmux -L "$socket" -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$work' && '$program' CM; echo \$? > '$work/status'"
for _ in $(seq 1 300); do
    [[ -f "$work/status" ]] && break
    sleep 0.1
done
[[ -f "$work/status" && "$(cat "$work/status")" == 0 ]] || { echo "the batch conversion did not end well"; exit 1; }
for midi in "$work"/*.MID; do
    stem=$(basename "$midi" .MID)
    cp "$midi" "$work/$stem.EFT" "$output/"
done
ls -l "$output"/*.MID "$output"/*.EFT
