#!/usr/bin/env bash
# The setup menu in a real terminal: F7, then F1, one filter switched, and the settings file
# that leaving the filter screen writes.
#   setup_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

start
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
keys F7
waitFor "S E T U P   M E N U"
expectRow 7 "▌                         │ F1 = Setup Midi Filters   │                        ▐"
expectRow 22 "▌                              Select a Function:                              ▐"
passed "setup menu"

keys F1
waitFor "S E T   M I D I   F I L T E R S"
expectRow 16 "▌      7) Other Controllers∙∙∙∙∙FILTERED     17) Attack (73)∙∙∙∙Allowed        ▐"
waitFor "Enter Filter Number to Change (1-20): 1"
keys 7 Enter
waitFor "7) Other Controllers∙∙∙∙∙Allowed "
passed "filter 7 switched to Allowed"

keys Escape
waitFor "S E T U P   M E N U"
[[ -f "$work/TsFilter.Cfg" ]] || fail "TsFilter.Cfg was not written"
expected=""
for n in $(seq 1 20); do expected+="Allow $n"$'\r\n'; done
expected+=$'\r\n\r\n.Mid\r\n'
[[ "$(cat "$work/TsFilter.Cfg"; echo x)" == "${expected}x" ]] || fail "TsFilter.Cfg holds: $(od -c "$work/TsFilter.Cfg" | head -20)"
passed "TsFilter.Cfg of 23 lines with filter 7 allowed"

keys Escape
waitFor "F7 = Setup System Options"
exitFromTheMenu
passed "back through the main menu to the end"

echo "all setup menu checks passed"
