# Shared by the test scripts that need no terminal: a scratch folder `work`, removed with
# everything in it at the end, and the two verdicts. A script sources this file.
work=$(mktemp -d "${TMPDIR:-/tmp}/ts10test.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
passed() { echo "ok: $*"; }
