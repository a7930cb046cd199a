#!/usr/bin/env bash
# The program as a citizen of a real terminal: it follows resizes (the exit screen too), waits
# while the terminal is too small without acting on the keys typed meanwhile, takes the
# terminal's own erase character for Backspace, repaints on Control-L, and refuses at once,
# with a word on standard error, to run where there is no terminal it can use.
#   terminal_e2e.sh PROGRAM
set -u

program=$1
real=$1
source "$(dirname "${BASH_SOURCE[0]}")/tmux_harness.sh"

# A format 0 MIDI file of one quarter note, so that F2 has a file to pick.
printf 'MThd\0\0\0\6\0\0\0\1\0\140' > "$work/TUNE.MID"
printf 'MTrk\0\0\0\14\0\220\74\100\140\200\74\100\0\377\57\0' >> "$work/TUNE.MID"

menuRow4="▌      │ F1 = List TS10 Sequences   │      │ F5 = View TS10 Sequences   │      ▐"
frameTop="    ╔════════════════════════╗"

toMenu() {
    waitFor "Brisane Software"
    keys x
    waitFor "Select a Function:"
}
# The exit screen stands whole at the top left: nothing above its frame, the frame at row 5,
# the shell's line at row 13.
expectExitScreenAtTopLeft() {
    waitRow 13 "$1"
    local n
    for n in 1 2 3 4; do expectRow "$n" ""; done
    expectRow 5 "$frameTop"
    expectRow 6 "    ║  TS10 ←→ Brisane       ║"
    expectRow 9 "    ║ Thank you, goodbye!    ║"
    expectRow 10 "    ╚════════════════════════╝"
    expectRow 13 "$1"
}
# The text of the pane's screen; lines past the 80 x 25 of the program are blank.
expectBlankBeyondTheScreen() {
    local rows n=0 line LC_ALL=C.UTF-8
    rows=$(T display-message -p -t main '#{pane_height}')
    for n in $(seq 26 "$rows"); do expectRow "$n" ""; done
    n=0
    while IFS= read -r line; do
        n=$((n + 1))
        ((${#line} <= 80)) || fail "row $n reaches past column 80"
    done < <(screen)
}
# Writes text to the terminal behind the program's back, as a background job would.
garbage() { printf '\033[%sH%s' "$1" "$2" > "$(T display-message -p -t main '#{pane_tty}')"; }
# Once a Control-L has wiped the garbage, every key typed before it has been read.
repaintAndWait() {
    garbage "3;20" "GARBAGE LINE FROM A JOB"
    waitFor "GARBAGE LINE FROM A JOB"
    keys C-l
    waitGone "GARBAGE LINE FROM A JOB"
}

# --- Enlarged while the menu shows, shrunk under the exit question: the exit screen stands whole at the top left ---
start
toMenu
T resize-window -t main -x 100 -y 30
waitRow 1 "  TS10 ←→ Brisane  1.0.9."
waitRow 4 "$menuRow4"
waitRow 25 " Press ESC to Exit"
expectBlankBeyondTheScreen
passed "the menu is drawn whole at the top left after the terminal grew"
keys Escape
waitFor "Do you want to Exit this Program? N"
T resize-window -t main -x 90 -y 27
waitRow 4 "$menuRow4"
waitRow 12 "▌      ┌───────────║  Do you want to Exit this Program? N  ║                   ▐"
expectBlankBeyondTheScreen
keys y
[[ "$(exitStatus)" == "EXIT=0" ]] || fail "exit status $(exitStatus)"
expectExitScreenAtTopLeft "EXIT=0"
passed "after resizes the exit screen stands whole at the top left"

# --- Started too small, then enlarged ---
paneColumns=70 paneRows=20 start
waitFor "Please enlarge the terminal to 80 x 25 (now 70 x 20)."
T resize-window -t main -x 100 -y 30
waitFor "Brisane Software"
waitGone "Please enlarge"
toMenu
expectRow 4 "$menuRow4"
exitFromTheMenu
expectExitScreenAtTopLeft "EXIT=0"
passed "started at 70 x 20 and enlarged, the screens and the exit screen are whole"

# --- Too small: the keys typed meanwhile are dropped, the screen comes back as it was ---
start
toMenu
keys F2
waitFor " Select A File to List: 1"
before=$(screen)
T resize-window -t main -x 60 -y 20
waitFor "Please enlarge the terminal to 80 x 25 (now 60 x 20)."
keys Enter   # it would open the file and ask "Send Listing to Printer?"
repaintAndWait
waitFor "Please enlarge the terminal to 80 x 25 (now 60 x 20)."
T resize-window -t main -x 80 -y 25
waitScreen "$before"
screen | grep -qF "Send Listing to Printer?" && fail "a key typed while too small opened the file"
passed "keys typed while the terminal is too small are dropped"

# --- Backspace is ^? here (tmux's erase character), ^H is Control-Backspace ---
keys 1 2
waitFor " Select A File to List: 12"
keys BSpace
waitFor " Select A File to List: 1∙"
keys 2 C-h
waitFor " Select A File to List: ∙∙"
passed "with erase ^? Backspace takes one character and ^H clears the field"

# --- Control-L repaints from the cells and does nothing else ---
keys Escape
waitFor "Select a Function:"
before=$(screen)
garbage "5;10" "OUTPUT OF A BACKGROUND JOB"
waitFor "OUTPUT OF A BACKGROUND JOB"
keys C-l
waitScreen "$before"
keys F8
waitFor "║       Press any key to Continue         ║"
repaintAndWait
screen | grep -qF "║       Press any key to Continue         ║" || fail "Control-L ended the wait"
keys Escape
waitGone "Press any key to Continue"
keys Escape
waitFor "Do you want to Exit this Program? N"
repaintAndWait
screen | grep -qF "Do you want to Exit this Program? N" || fail "Control-L answered the exit question"
passed "Control-L repaints, answers no question and ends no wait"

# --- Control-C after a resize ends through the exit screen, whole at the top left ---
keys n
waitFor "Select a Function:"
T resize-window -t main -x 100 -y 30
waitRow 1 "  TS10 ←→ Brisane  1.0.9."
keys C-c
[[ "$(exitStatus)" == "EXIT=130" ]] || fail "exit status after Control-C: $(exitStatus)"
expectExitScreenAtTopLeft "EXIT=130"
start
toMenu
keys 'C-\'
[[ "$(exitStatus)" == "EXIT=131" ]] || fail "exit status after Control-\\: $(exitStatus)"
expectExitScreenAtTopLeft "EXIT=131"
passed "Control-C after a resize, and Control-\\, end through the exit screen"

# --- stty erase ^H (PuTTY): ^H is Backspace, ^? Control-Backspace ---
printf '#!/bin/sh\nstty erase ^H\nexec "%s"\n' "$real" > "$work/erase_h.sh"
chmod +x "$work/erase_h.sh"
program="$work/erase_h.sh"
start
toMenu
keys F2
waitFor " Select A File to List: 1"
keys 1 2
waitFor " Select A File to List: 12"
keys C-h
waitFor " Select A File to List: 1∙"
keys 2 BSpace
waitFor " Select A File to List: ∙∙"
keys Escape
waitFor "Select a Function:"
keys Escape
keys y
[[ "$(exitStatus)" == "EXIT=0" ]] || fail "exit status $(exitStatus)"
passed "with erase ^H Backspace takes one character and ^? clears the field"

# --- No terminal it can use: a word on standard error that names ts10conv, status 3 ---
expectRefusal() {
    [[ "$(exitStatus)" == "EXIT=3" ]] || fail "exit status $(exitStatus)"
    waitFor "$1"
    waitFor "without one, use ts10conv, which lists and converts the same files from its"
}
program=$real
start TERM=dumb
expectRefusal 'ts10brisane: the terminal type "dumb" cannot place the cursor.'
start TERM=no-such-terminal
expectRefusal 'ts10brisane: the terminal type "no-such-terminal" is not known here.'
printf '#!/bin/sh\necho F1 | "%s"\n' "$real" > "$work/piped.sh"
chmod +x "$work/piped.sh"
program="$work/piped.sh"
start
expectRefusal "ts10brisane: standard input is not a terminal."
printf '#!/bin/sh\nexec "%s" > "%s/out.txt"\n' "$real" "$work" > "$work/to_file.sh"
chmod +x "$work/to_file.sh"
program="$work/to_file.sh"
start
expectRefusal "ts10brisane: standard output is not a terminal."
[[ ! -s "$work/out.txt" ]] || fail "something was written to standard output"
passed "TERM=dumb, an unknown terminal, a pipe on standard input and a file as standard output end at once with status 3"

# --- --help and --version answer without touching the screen ---
printf '#!/bin/sh\necho BEFORE THE HELP\n"%s" --help\n' "$real" > "$work/help.sh"
chmod +x "$work/help.sh"
program="$work/help.sh"
paneRows=50 start
[[ "$(exitStatus)" == "EXIT=0" ]] || fail "exit status of --help $(exitStatus)"
expectRow 1 "BEFORE THE HELP"
expectRow 2 "Usage: ts10brisane [OPTION-TEXT]..."
help=$("$real" --help </dev/null)
for word in "CM " "RD+" "TD+" "MPMAP+" "PF[NAME]" "DF[NAME]" "DT[N]" "DC[N]" TS10_PRINTER TS10_SOUND \
            NO_COLOR "ts10conv --help" "--version"; do
    [[ "$help" == *"$word"* ]] || fail "--help does not mention $word"
done
[[ "$("$real" --version </dev/null)" == "ts10brisane 1.0.9" ]] || fail "--version: $("$real" --version)"
for request in --help --version; do
    status=0
    refusal=$("$real" "$request" </dev/null 2>&1 >/dev/full) || status=$?
    [[ $status == 1 ]] || fail "$request to a full device: status $status"
    [[ "$refusal" == *"No space left on device"* ]] || fail "$request to a full device says: $refusal"
done
passed "--help and --version, also to a full device"

echo "all terminal checks passed"
