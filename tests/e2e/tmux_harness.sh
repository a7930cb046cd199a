# Shared by the terminal tests: the program in a real terminal, where tmux gives it an
# 80 x 25 window, the keys are typed as a person would type them, and the screen is read back
# as text. A test script sets `program` and sources this file.
if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is not installed (scripts/test installs it)"
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/ts10e2e.XXXXXX")
runs=0
socket="ts10e2e$$-0"
T() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    T kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

screen() { T capture-pane -p -t main; }
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    screen 2>/dev/null
    exit 1
}
passed() { echo "ok: $*"; }

# Waits up to 30 s for a text to appear on the screen (waitGone: to go away). A person would
# give up sooner, but a loaded build machine running the sanitizer build needs the margin.
waitFor() {
    local text=$1 i
    for i in $(seq 1 300); do
        screen | grep -qF -- "$text" && return 0
        sleep 0.1
    done
    fail "\"$text\" did not appear"
}
waitGone() {
    local text=$1 i
    for i in $(seq 1 300); do
        screen | grep -qF -- "$text" || return 0
        sleep 0.1
    done
    fail "\"$text\" did not go away"
}
row() { screen | sed -n "${1}p"; }
# Waits up to 30 s for a row to read as given (waitScreen: for the whole screen).
waitRow() {
    local number=$1 text=$2 i
    for i in $(seq 1 300); do
        [[ "$(row "$number")" == "$text" ]] && return 0
        sleep 0.1
    done
    fail "row $number is \"$(row "$number")\", expected \"$text\""
}
waitScreen() {
    local text=$1 i
    for i in $(seq 1 300); do
        [[ "$(screen)" == "$text" ]] && return 0
        sleep 0.1
    done
    echo "--- expected screen:"
    echo "$text"
    fail "the screen is not as expected"
}
expectRow() {
    local number=$1 text=$2
    [[ "$(row "$number")" == "$text" ]] || fail "row $number is \"$(row "$number")\", expected \"$text\""
}
keys() {
    T send-keys -t main "$@"
    sleep 0.2   # a person does not type faster than this; Esc must not run into the next key
}

# Starts the program in the work folder; its exit status lands in $work/status. The pane is
# 80 x 25 unless paneColumns and paneRows say otherwise.
start() {
    rm -f "$work/status"
    T kill-server 2>/dev/null
    # Every run gets a server of its own: a new one on the socket of a server that is still
    # going away may fail to start.
    runs=$((runs + 1))
    socket="ts10e2e$$-$runs"
    T new-session -d -x "${paneColumns:-80}" -y "${paneRows:-25}" -s main \
        "cd '$work' && env LANG=C.UTF-8 TS10_SOUND=off TS10_PRINTER='$work/printer' $* '$program'; s=\$?; echo EXIT=\$s; echo EXIT=\$s > '$work/status'; sleep 600"
}
exitStatus() {
    local i
    for i in $(seq 1 300); do
        [[ -f "$work/status" ]] && { cat "$work/status"; return; }
        sleep 0.1
    done
    fail "the program did not end"
}

# From the main menu: Esc, then "y" at the exit question; the program must end with status 0.
exitFromTheMenu() {
    keys Escape
    waitFor "Do you want to Exit this Program? N"
    keys y
    [[ "$(exitStatus)" == "EXIT=0" ]] || fail "exit status $(exitStatus)"
}

