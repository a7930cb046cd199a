#!/usr/bin/env bash
# The benchmarks of folders of thousands of files, against their aims:
#
#   - 10,000 small MIDI files converted by one "ts10conv to-ts10" call in no more than 12 times
#     the time of 1,000 (the time grows with the number of files, not with its square);
#   - a batch run ("CM") over 1,000 files in no more than twice the time of ts10conv over the
#     same files;
#   - the F2 pick page of 10,000 long names (all under aliases of one prefix) open in under
#     half a second.
#
# Every figure is the best of several runs. Each converted file is flushed to the disk, so on
# a disk the figures follow the disk as much as the program; a folder in memory (a tmpfs such
# as /dev/shm, given as the data directory) measures the program alone.
#
#   bench/folder_benchmarks.sh [--short] [build directory] [data directory]
#
# --short uses 100 and 1,000 files and runs everything once: a check that the benchmarks work,
# not a measurement.
set -euo pipefail

short=false
if [[ "${1:-}" == "--short" ]]; then
    short=true
    shift
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
data=${2:-${TMPDIR:-/tmp}/ts10_folder_bench}
if $short; then small=100 large=1000 rounds=1
else small=1000 large=10000 rounds=3; fi
folderBench="$build/bench/ts10_folder_bench"
ts10conv="$build/ts10conv"

cmake --build "$build" --target ts10_folder_bench ts10conv >/dev/null
rm -rf "$data"
mkdir -p "$data"
for count in "$small" "$large"; do "$folderBench" make "$data/short$count" "$count" short; done
"$folderBench" make "$data/long$large" "$large" long

declare -A best
keepBest() {  # figure, seconds
    if [[ -z "${best[$1]:-}" ]] || awk -v a="$2" -v b="${best[$1]}" 'BEGIN { exit !(a < b) }'; then best[$1]=$2; fi
}
# ts10conv over every MIDI file of a folder, into a folder of its own.
timeTs10conv() {  # figure, folder
    local t
    rm -rf "$2/out"
    TIMEFORMAT=%3R
    t=$( { time (cd "$2" && "$ts10conv" to-ts10 ./*.MID -o out >/dev/null); } 2>&1 )
    echo "  ts10conv to-ts10 $(basename "$2")  $t s"
    keepBest "$1" "$t"
}
# A batch run over a copy of the folder, which it converts beside the MIDI files.
timeBatch() {  # figure, folder
    local line
    rm -rf "$2.batch"
    cp -r "$2" "$2.batch"
    rm -rf "$2.batch/out"
    line=$("$folderBench" batch "$2.batch")
    echo "  $line"
    keepBest "$1" "$(awk '{ print $3 }' <<<"$line")"
}
timeList() {  # figure, folder
    local line
    line=$("$folderBench" list "$2")
    echo "  $line"
    keepBest "$1" "$(awk '{ print $3 }' <<<"$line")"
}

echo "== $(nproc) processors, data in $data ($(stat -f -c %T "$data"))"
for ((round = 1; round <= rounds; ++round)); do
    echo "== round $round of $rounds"
    timeTs10conv small "$data/short$small"
    timeTs10conv large "$data/short$large"
    timeBatch batch "$data/short$small"
    timeList list "$data/long$large"
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
verdict() {  # value, limit
    $short && return 0
    awk -v v="$1" -v limit="$2" 'BEGIN { print (v != "-" && v <= limit ? "met" : "MISSED") }'
}
$short && printf '\nA short run: it shows that every benchmark works; its figures are no measurement.\n'
printf '\n%-52s %9s %9s  %s\n' "figure (best of $rounds runs)" "seconds" "ratio" "target"
row() { printf '%-52s %9s %9s  %s %s\n' "$@"; }
r=$(ratio "${best[large]}" "${best[small]}")
row "ts10conv to-ts10 of $small files" "${best[small]}" "" "" ""
row "ts10conv to-ts10 of $large files: ratio to $small" "${best[large]}" "$r" "ratio <= 12" "$(verdict "$r" 12)"
r=$(ratio "${best[batch]}" "${best[small]}")
row "batch run over $small files: ratio to ts10conv" "${best[batch]}" "$r" "ratio <= 2" "$(verdict "$r" 2)"
row "F2 pick page of $large long names" "${best[list]}" "" "< 0.5 s" "$(verdict "${best[list]}" 0.5)"
