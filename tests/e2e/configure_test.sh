#!/usr/bin/env bash
# Configuring the tests on a machine without midicsv stops with one message that names the
# missing programs, their package and scripts/test; with TS10_OUTSIDE_TOOL_TESTS=OFF it goes
# on and names the test files and scripts it leaves out, which then are not among the tests.
#   configure_test.sh CMAKE CTEST SOURCE_DIR
set -u

cmake=$1 ctest=$2 source=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_harness.sh"
holds() { grep -qF -- "$2" "$1" || fail "$(basename "$1") does not say \"$2\": $(cat "$1")"; }

# A PATH of every program on this one but midicsv.
mkdir "$work/bin"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
    for program in "$folder"/*; do
        name=${program##*/}
        [[ -x "$program" && ! -e "$work/bin/$name" && "$name" != midicsv ]] && ln -s "$program" "$work/bin/$name"
    done
done
configure() { PATH="$work/bin" "$cmake" -S "$source" -B "$work/$1" -G Ninja -DTS10_BENCH=OFF "${@:2}"; }

configure on > "$work/on.log" 2>&1 && fail "configuring without midicsv went on: $(cat "$work/on.log")"
holds "$work/on.log" "The tests run programs that are not installed: midicsv (package midicsv)."
holds "$work/on.log" "scripts/test installs them"
holds "$work/on.log" "apt-get install midicsv"
grep -q "csvmidi" "$work/on.log" && fail "csvmidi is installed but named: $(cat "$work/on.log")"
passed "without midicsv, configuring stops and names it, its package and scripts/test"

# A build configured while midicsv was there, configured again once it is gone; and a cache
# entry of the check's own name: neither stands for the search.
"$cmake" -S "$source" -B "$work/again" -G Ninja -DTS10_BENCH=OFF > "$work/first.log" 2>&1 ||
    fail "configuring with every program failed: $(cat "$work/first.log")"
configure again > "$work/again.log" 2>&1 && fail "configuring again without midicsv went on: $(cat "$work/again.log")"
holds "$work/again.log" "The tests run programs that are not installed: midicsv (package midicsv)."
configure cached -DTS10_FOUND_PROGRAM=/bin/true > "$work/cached.log" 2>&1 &&
    fail "a cache entry hid the missing midicsv: $(cat "$work/cached.log")"
holds "$work/cached.log" "The tests run programs that are not installed: midicsv (package midicsv)."
passed "an earlier configure or a cache entry does not hide a missing midicsv"

configure off -DTS10_OUTSIDE_TOOL_TESTS=OFF > "$work/off.log" 2>&1 || fail "configuring with the option OFF failed: $(cat "$work/off.log")"
for left in smf/midicsv_crosscheck_test.cpp smf/to_midi/song_to_midi_test.cpp program/round_trip_test.cpp \
            e2e/menu_e2e.sh e2e/install_test.sh; do
    holds "$work/off.log" "$left"
done
"$ctest" --test-dir "$work/off" -N > "$work/tests" || fail "ctest cannot list the tests"
grep -qE "e2e\.|install" "$work/tests" && fail "tests left out are still there: $(cat "$work/tests")"
passed "with TS10_OUTSIDE_TOOL_TESTS=OFF, configuring names what it leaves out"
