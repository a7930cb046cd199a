#!/usr/bin/env bash
# The benchmarks of the MIDI listing and of both conversions on large generated files, with
# midicsv reading and printing the same file side by side in the same run:
#
#   - a file of about 8 MB (a dozen tracks of 100000 notes with controllers, pitch bends and
#     running status): the listing to the printer file, the track scan, the conversion into
#     a TS-10 sequence file, the conversion of that file back into a MIDI file, and midicsv;
#   - one drum track of 100000 notes without Note Offs beside the same track with them: the
#     listing and the conversion of both;
#   - two files of about 20 MB (3 million notes, in a dozen tracks and in one track): the peak
#     memory of their conversions, and the length of the TS-10 event blocks they give, which
#     must stay below what the TS-10 file's length fields hold;
#   - ts10conv roll of the 8 MB file, of one 20 MB file and of the TS-10 file made of it: the
#     time and the peak memory of the picture and its SVG.
#
# Every figure is the best of several runs, taken in turns with midicsv so that a change of
# the machine's load touches both sides alike; each line gives its ratio to midicsv and the
# peak resident memory. The targets are printed beside the figures; a figure that misses its
# target does not make the script fail, only a failing benchmark program does.
#
#   bench/run_benchmarks.sh [--short] [build directory] [data directory]
#
# --short makes small files and runs everything once: a check that the benchmarks work, not
# a measurement (continuous integration runs it so).
set -euo pipefail

short=false
if [[ "${1:-}" == "--short" ]]; then
    short=true
    shift
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
if $short; then
    data=${2:-${TMPDIR:-/tmp}/ts10_bench_short}
    rounds=1 repeats=1 drumRepeats=1 sizes=short
else
    data=${2:-${TMPDIR:-/tmp}/ts10_bench}
    rounds=3 repeats=2 drumRepeats=10 sizes=full
fi
smfBench="$build/bench/ts10_smf_bench"
convertBench="$build/bench/ts10_convert_bench"

cmake --build "$build" --target ts10_smf_bench ts10_convert_bench ts10conv >/dev/null
rm -rf "$data"
mkdir -p "$data/ts10" "$data/back"
"$smfBench" generate "$data" "$sizes"
export TS10_PRINTER="$data/listing.prn"

declare -A seconds peak
haveMidicsv=false
command -v midicsv >/dev/null && haveMidicsv=true

keepBest() {  # figure, seconds, peak MiB
    if [[ -z "${seconds[$1]:-}" ]] || awk -v a="$2" -v b="${seconds[$1]}" 'BEGIN { exit !(a < b) }'; then
        seconds[$1]=$2
    fi
    # The largest peak memory of any run of the figure.
    if [[ -n "$3" ]] && { [[ -z "${peak[$1]:-}" ]] || awk -v a="$3" -v b="${peak[$1]}" 'BEGIN { exit !(a > b) }'; }; then
        peak[$1]=$3
    fi
}

# A bench program's line: "mode file 1.234 s ... peak 5.6 MiB".
measure() {  # figure, command...
    local figure=$1 line
    shift
    line=$("$@")
    echo "  $line"
    keepBest "$figure" "$(awk '{ print $3 }' <<<"$line")" "$(awk '{ print $(NF - 1) }' <<<"$line")"
}

measureMidicsv() {  # figure, MIDI file
    local t
    TIMEFORMAT=%3R
    t=$( { time midicsv "$2" "$data/midicsv.csv" >/dev/null; } 2>&1 )
    echo "  midicsv  $(basename "$2")  $t s"
    keepBest "$1" "$t" ""
}

midicsvPeak() {  # MIDI file: peak resident memory of midicsv in MiB, when it can be measured
    [[ -x /usr/bin/time ]] || return 0
    /usr/bin/time -f %M midicsv "$1" "$data/midicsv.csv" 2>&1 >/dev/null | awk 'END { printf "%.1f", $1 / 1024 }'
}

# ts10conv roll (the picture F5 and F6 show, drawn as SVG), timed by /usr/bin/time when it is
# there, which also gives the peak memory.
measureRoll() {  # figure, file
    local t m=""
    if [[ -x /usr/bin/time ]]; then
        read -r t m < <(/usr/bin/time -f "%e %M" "$build/ts10conv" roll "$2" -o "$data/pics" --force 2>&1 >/dev/null | tail -1)
        m=$(awk -v k="$m" 'BEGIN { printf "%.1f", k / 1024 }')
    else
        TIMEFORMAT=%3R
        t=$( { time "$build/ts10conv" roll "$2" -o "$data/pics" --force >/dev/null; } 2>&1 )
    fi
    echo "  roll  $(basename "$2")  $t s  peak ${m:--} MiB"
    keepBest "$1" "$t" "$m"
}

load() { awk '{ print $1, $2, $3 }' /proc/loadavg; }

echo "== $(nproc) processors, load average $(load) at the start"
for ((round = 1; round <= rounds; ++round)); do
    echo "== round $round of $rounds"
    if $haveMidicsv; then
        measureMidicsv midicsv "$data/big.mid"
        measureMidicsv midicsv "$data/big.mid"
    fi
    measure list "$smfBench" list "$data/big.mid" "$repeats"
    measure scan "$smfBench" scan "$data/big.mid" "$repeats"
    measure to-ts10 "$convertBench" to-ts10 "$data/big.mid" "$data/ts10" "$repeats"
    measure to-midi "$convertBench" to-midi "$data/ts10/BIG.EFT" "$data/back" "$repeats"
    measure drum-list "$smfBench" list "$data/drums.mid" "$drumRepeats"
    measure drum-list-offs "$smfBench" list "$data/drumsoff.mid" "$drumRepeats"
    measure drum-convert "$convertBench" to-ts10 "$data/drums.mid" "$data/ts10" "$drumRepeats"
    measure drum-convert-offs "$convertBench" to-ts10 "$data/drumsoff.mid" "$data/ts10" "$drumRepeats"
    measureRoll roll "$data/big.mid"
done
echo "== memory"
measure huge-to-ts10 "$convertBench" to-ts10 "$data/huge.mid" "$data/ts10" 1
measure huge-to-midi "$convertBench" to-midi "$data/ts10/HUGE.EFT" "$data/back" 1
measure hugeone-to-ts10 "$convertBench" to-ts10 "$data/hugeone.mid" "$data/ts10" 1
measureRoll huge-roll "$data/huge.mid"
measureRoll huge-roll-ts10 "$data/ts10/HUGE.EFT"
echo "== load average $(load) at the end"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
# A short run checks that the benchmarks work; its figures say nothing about the targets.
verdict() {
    $short && return 0
    awk -v r="$1" -v limit="$2" 'BEGIN { if (r == "-") print "-"; else print (r <= limit ? "met" : "MISSED") }'
}
below() { $short || awk -v v="$1" -v limit="$2" 'BEGIN { print (v < limit ? "met" : "MISSED") }'; }
sum() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

midicsvTime=${seconds[midicsv]:-0}
megabytes() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1e6 }'; }
bigMb=$(megabytes "$data/big.mid")
hugeMb=$(megabytes "$data/huge.mid")
hugeOneMb=$(megabytes "$data/hugeone.mid")
roundTrip=$(sum "${seconds[to-ts10]}" "${seconds[to-midi]}")
$short && printf '\nA short run: it shows that every benchmark works; its figures are no measurement.\n'
printf '\n%-44s %9s %9s %10s  %s\n' "figure (best of $rounds x $repeats runs)" "seconds" "ratio" "peak MiB" "target"
row() {  # label, seconds, ratio, peak, target text, verdict
    printf '%-44s %9s %9s %10s  %s %s\n' "$1" "$2" "$3" "$4" "$5" "$6"
}
if $haveMidicsv; then
    row "midicsv reads and prints big.mid ($bigMb MB)" "$midicsvTime" "1.00" "$(midicsvPeak "$data/big.mid")" "" ""
fi
for figure in list scan to-ts10 to-midi; do
    case $figure in
        list) label="listing to the printer file" target=1.0 ;;
        scan) label="track scan" target="" ;;
        to-ts10) label="conversion to TS-10" target=1.0 ;;
        to-midi) label="conversion of the TS-10 file back to MIDI" target="" ;;
    esac
    r=$(ratio "${seconds[$figure]}" "$midicsvTime")
    if [[ -n "$target" ]]; then row "$label" "${seconds[$figure]}" "$r" "${peak[$figure]}" "ratio <= $target" "$(verdict "$r" "$target")"
    else row "$label" "${seconds[$figure]}" "$r" "${peak[$figure]}" "" ""; fi
done
r=$(ratio "$roundTrip" "$midicsvTime")
row "round trip (to TS-10 and back)" "$roundTrip" "$r" "" "ratio <= 2.0" "$(verdict "$r" 2.0)"
for kind in list convert; do
    without=${seconds[drum-$kind]} with=${seconds[drum-$kind-offs]}
    r=$(ratio "$without" "$with")
    row "drum track $kind, with Note Offs" "$with" "" "${peak[drum-$kind-offs]}" "" ""
    row "drum track $kind, without: ratio to with" "$without" "$r" "${peak[drum-$kind]}" "ratio <= 2.0" "$(verdict "$r" 2.0)"
done
row "conversion of big.mid ($bigMb MB) to TS-10" "${seconds[to-ts10]}" "" "${peak[to-ts10]}" "peak < 16 MiB" \
    "$(below "${peak[to-ts10]}" 16)"
row "conversion of huge.mid ($hugeMb MB, 12 tracks)" "${seconds[huge-to-ts10]}" "" "${peak[huge-to-ts10]}" \
    "peak < 16 MiB" "$(below "${peak[huge-to-ts10]}" 16)"
row "conversion of hugeone.mid ($hugeOneMb MB, 1 track)" "${seconds[hugeone-to-ts10]}" "" \
    "${peak[hugeone-to-ts10]}" "peak < 16 MiB" "$(below "${peak[hugeone-to-ts10]}" 16)"
row "conversion of HUGE.EFT back to MIDI" "${seconds[huge-to-midi]}" "" "${peak[huge-to-midi]}" "" ""
r=$(ratio "${seconds[roll]}" "$midicsvTime")
row "roll of big.mid (picture and SVG)" "${seconds[roll]}" "$r" "${peak[roll]}" "" ""
row "roll of huge.mid" "${seconds[huge-roll]}" "" "${peak[huge-roll]}" "" ""
row "roll of HUGE.EFT (through its MIDI file)" "${seconds[huge-roll-ts10]}" "" "${peak[huge-roll-ts10]}" "" ""
# The TS-10 file holds the event block's length in 24 bits.
for name in HUGE HUGEONE; do
    block=$(od -An -tu1 -j1024 -N4 "$data/ts10/$name.EFT" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    row "event block of $name.EFT, bytes" "$block" "" "" "< 16777215" "$(below "$block" 16777215)"
done

# Folders of thousands of files: ts10conv and batch runs over them, and the pick page.
echo
if $short; then "$root/bench/folder_benchmarks.sh" --short "$build"
else "$root/bench/folder_benchmarks.sh" "$build"; fi
