#!/usr/bin/env bash
# The program in a real terminal: tmux gives it an 80 x 25 window, the keys are typed as a
# person would type them, and the screen is read back as text.
#   menu_e2e.sh PROGRAM
set -u

program=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# --- Title, menu, reserved function, exit question, exit screen ---
start
waitFor "TS10 ←→ Brisane Software"
expectRow 1 "  TS10 ←→ Brisane  1.0.9."
waitFor "TS10Brisane.Exe    Version 1.0.9."
waitFor "SQ80, EPS, EPS-16, VFX-SD, SD-1, ASR-10, TS-10 trademarks of Ensoniq Corp."
expectRow 25 " Press any key to Continue"
passed "title screen"

keys x
waitFor "Select a Function:"
expectRow 4 "▌      │ F1 = List TS10 Sequences   │      │ F5 = View TS10 Sequences   │      ▐"
expectRow 13 "▌      │ F4 = Convert Midi to TS10  │                                          ▐"
expectRow 25 " Press ESC to Exit"
passed "main menu without F8"

keys F8
waitFor "║    Function Reserved For Future Use     ║"
waitFor "║       Press any key to Continue         ║"
keys Enter
waitGone "Function Reserved"
expectRow 10 "▌      │ F3 = Convert TS10 to Midi  │      │ F7 = Setup System Options  │      ▐"
passed "reserved function"

keys Escape
waitFor "║  Do you want to Exit this Program? N  ║"
keys n
waitGone "Do you want to Exit"
waitFor "Select a Function:"
passed "exit question answered no"

exitFromTheMenu
waitFor "╔════════════════════════╗"
waitFor "║  TS10 ←→ Brisane       ║"
waitFor "Thank you, goodbye!"
expectRow 13 "EXIT=0"   # the shell goes on below the exit screen
passed "exit screen and status 0"

# --- F8 starts Kvr.Exe with SHELL and the frame comes back ---
printf '#!/bin/sh\necho "KALVOR RUNNING $1"\nread answer\n' > "$work/KVR.EXE"
chmod +x "$work/KVR.EXE"
start
waitFor "Brisane Software"
keys x
waitFor "F8 = Kalvor"
keys F8
waitFor "KALVOR RUNNING SHELL"
keys Enter
waitFor "Select a Function:"
expectRow 1 "  TS10 ←→ Brisane  1.0.9."
expectRow 25 " Press ESC to Exit"
expectRow 20 "▌                                                                              ▐"
passed "Kalvor and the redrawn frame"

# --- A terminal too small asks to be enlarged, then shows the menu again ---
T resize-window -t main -x 60 -y 20
waitFor "Please enlarge the terminal to 80 x 25"
T resize-window -t main -x 100 -y 30
waitFor "Select a Function:"
expectRow 1 "  TS10 ←→ Brisane  1.0.9."
expectRow 26 ""
passed "too small, then larger than 80 x 25"
keys Escape
keys y
[[ "$(exitStatus)" == "EXIT=0" ]] || fail "exit status $(exitStatus)"
rm -f "$work/KVR.EXE"

# --- NO_COLOR: the monochrome display; SIGTERM ends through the exit screen ---
start NO_COLOR=1
waitFor "Brisane Software"
keys x
waitFor "Select a Function:"
expectRow 1 "  TS10 ←→ Brisane"   # no version in magenta on a monochrome display
T capture-pane -p -e -t main | sed -n 1p | grep -q $'\e\\[7m' || fail "row 1 is not shown reversed"
pane=$(T display-message -p -t main '#{pane_pid}')
child=$(pgrep -P "$pane" -x ts10brisane) || fail "the program is not running"
kill -TERM "$child"
[[ "$(exitStatus)" == "EXIT=143" ]] || fail "exit status after SIGTERM: $(exitStatus)"
waitFor "Thank you, goodbye!"
passed "monochrome display and SIGTERM"

echo "all terminal checks passed"
