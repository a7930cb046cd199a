#!/usr/bin/env bash
# Prepares the large MIDI files of the benchmark and measures, side by side on the same file:
# the program's event listing to the printer file, its track scan, the note lengths as the
# conversion asks them, and midicsv writing its CSV. Peak memory from /usr/bin/time -v.
#
#   bench/smf_bench.sh [build directory] [data directory]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
data=${2:-${TMPDIR:-/tmp}/ts10_smf_bench}
bench="$build/bench/ts10_smf_bench"
mkdir -p "$data"

cmake --build "$build" --target ts10_smf_bench >/dev/null
[[ -f "$data/big.mid" ]] || "$bench" generate "$data"

peak() {  # command... : runs it once more and prints its peak resident memory
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {printf "%.1f MB\n", $2 / 1024}'
}

echo "== $(du -h "$data/big.mid" | cut -f1) file of 12 tracks of 100000 notes"
TS10_PRINTER="$data/listing.prn" "$bench" list "$data/big.mid"
"$bench" scan "$data/big.mid"
"$bench" lengths "$data/big.mid"
if command -v midicsv >/dev/null; then
    best=
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        midicsv "$data/big.mid" "$data/big.csv"
        t=$(echo "$(date +%s.%N) - $start" | bc)
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc) )); then best=$t; fi
    done
    printf "midicsv  %-14s %8.3f s  (CSV %s)\n" big.mid "$best" "$(du -h "$data/big.csv" | cut -f1)"
fi
echo "listing file $(du -h "$data/listing.prn" | cut -f1)"

echo "== note lengths of one drum track of 100000 notes, with and without Note Offs"
"$bench" lengths "$data/drums_off.mid"
"$bench" lengths "$data/drums.mid"

if [[ -x /usr/bin/time ]]; then
    echo "== peak memory"
    echo "list     $(TS10_PRINTER="$data/listing.prn" peak "$bench" list "$data/big.mid" 1)"
    echo "scan     $(peak "$bench" scan "$data/big.mid" 1)"
    echo "lengths  $(peak "$bench" lengths "$data/big.mid" 1)"
    command -v midicsv >/dev/null && echo "midicsv  $(peak midicsv "$data/big.mid" "$data/big.csv")"
fi
