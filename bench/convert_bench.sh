#!/usr/bin/env bash
# The conversion of the large generated MIDI file into a TS-10 sequence file, beside midicsv
# reading the same file, and the peak memory of both.
#
#   bench/convert_bench.sh [build directory] [data directory]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
data=${2:-${TMPDIR:-/tmp}/ts10_smf_bench}
mkdir -p "$data"

cmake --build "$build" --target ts10_smf_bench ts10_convert_bench >/dev/null
[[ -f "$data/big.mid" ]] || "$build/bench/ts10_smf_bench" generate "$data"
bench="$build/bench/ts10_convert_bench"

peak() {  # command... : runs it once more and prints its peak resident memory
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident/ {printf "%.1f MB\n", $2 / 1024}'
}

echo "== $(du -h "$data/big.mid" | cut -f1) file of 12 tracks of 100000 notes"
"$bench" "$data/big.mid" "$data"
echo "TS-10 file $(du -h "$data/BENCH.EFT" | cut -f1)"
if command -v midicsv >/dev/null; then
    best=
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        midicsv "$data/big.mid" "$data/big.csv"
        t=$(echo "$(date +%s.%N) - $start" | bc)
        if [[ -z "$best" ]] || (( $(echo "$t < $best" | bc) )); then best=$t; fi
    done
    printf "midicsv  %-14s %8.3f s\n" big.mid "$best"
fi

if [[ -x /usr/bin/time ]]; then
    echo "== peak memory"
    echo "convert  $(peak "$bench" "$data/big.mid" "$data" 1)"
    command -v midicsv >/dev/null && echo "midicsv  $(peak midicsv "$data/big.mid" "$data/big.csv")"
fi
