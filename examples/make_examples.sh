#!/usr/bin/env bash
# Makes the sample files of this folder from their text sources in sources/: the MIDI files
# with csvmidi and abc2midi (Debian's packages midicsv and abcmidi), then the TS-10 files by
# converting those MIDI files with the program itself in batch mode ("CM"), in a terminal
# that tmux provides.
#   make_examples.sh [PROGRAM]      (default: ../build/ts10brisane)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "${1:-$here/../build/ts10brisane}")
for tool in csvmidi abc2midi tmux; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install midicsv abcmidi tmux)"; exit 1; }
done

csvmidi "$here/sources/scale.csv" "$here/SCALE.MID"
csvmidi "$here/sources/blues.csv" "$here/BLUES.MID"
abc2midi "$here/sources/waltz.abc" -o "$here/WALTZ.MID" >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/ts10examples.XXXXXX")
socket="ts10examples$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$here"/*.MID "$work/"
tmux -L "$socket" -f /dev/null new-session -d -s main -x 80 -y 25 \
    "cd '$work' && '$program' CM; echo \$? > '$work/status'"
for _ in $(seq 1 300); do
    [[ -f "$work/status" ]] && break
    sleep 0.1
done
[[ -f "$work/status" && "$(cat "$work/status")" == 0 ]] || { echo "the batch conversion did not end well"; exit 1; }
for midi in "$here"/*.MID; do
    stem=$(basename "$midi" .MID)
    cp "$work/$stem.EFT" "$here/$stem.EFT"
done
ls -l "$here"/*.MID "$here"/*.EFT
