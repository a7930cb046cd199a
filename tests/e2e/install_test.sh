#!/usr/bin/env bash
# The install into a scratch prefix and the Debian package: both hold the two programs, a
# gzipped manual page for each, the copyright file, the changelog and the sample files, and
# the programs run from where they land; lintian finds no error in the package.
#   install_test.sh BUILD_DIR CMAKE CPACK
set -u

build=$1 cmake=$2 cpack=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_harness.sh"

installed=(bin/ts10brisane bin/ts10conv share/man/man1/ts10brisane.1.gz share/man/man1/ts10conv.1.gz
           share/doc/ts10brisane/copyright share/doc/ts10brisane/changelog.gz)
for name in BLUES SCALE WALTZ; do
    installed+=("share/ts10brisane/examples/$name.MID" "share/ts10brisane/examples/$name.EFT")
done

# The programs of a tree, run with --version, and the sample files listed by the installed
# ts10conv.
checkTree() {
    local root=$1 where=$2 out
    [[ -x "$root/bin/ts10brisane" && -x "$root/bin/ts10conv" ]] || fail "$where: the programs are not executable"
    out=$("$root/bin/ts10brisane" --version </dev/null) || fail "$where: ts10brisane --version failed"
    [[ "$out" == "ts10brisane 1.0.9" ]] || fail "$where: ts10brisane --version says \"$out\""
    out=$("$root/bin/ts10conv" --version) || fail "$where: ts10conv --version failed"
    [[ "$out" == "ts10conv 1.0.9" ]] || fail "$where: ts10conv --version says \"$out\""
    out=$("$root/bin/ts10conv" list "$root/share/ts10brisane/examples/SCALE.MID") ||
        fail "$where: the sample SCALE.MID cannot be listed"
    [[ "$out" == *"Note On:"* ]] || fail "$where: the listing of SCALE.MID holds no note"
}

# --- cmake --install into a scratch prefix ---
"$cmake" --install "$build" --prefix "$work/prefix" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
for file in "${installed[@]}"; do
    [[ -f "$work/prefix/$file" ]] || fail "the install has no $file"
done
checkTree "$work/prefix" "installed"
passed "cmake --install puts the programs, the manual pages, the licence and the samples in place"

# --- the licence and the changelog ---
doc="$work/prefix/share/doc/ts10brisane"
head -1 "$doc/copyright" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$" ||
    fail "the copyright file is not in the machine-readable form"
grep -q "^Copyright: .* the ts10brisane authors$" "$doc/copyright" || fail "the copyright file names no holder"
grep -q "^ Permission is hereby granted" "$doc/copyright" || fail "the copyright file holds no licence terms"
[[ "$(zcat "$doc/changelog.gz" | head -1)" == "ts10brisane (1.0.9) "* ]] ||
    fail "the changelog does not begin with version 1.0.9: $(zcat "$doc/changelog.gz" | head -1)"
passed "the copyright file and the changelog"

# --- the manual pages: gzipped, well-formed, and naming what --help names ---
for page in ts10brisane ts10conv; do
    zcat "$work/prefix/share/man/man1/$page.1.gz" > "$work/$page.1" || fail "$page.1.gz is not gzipped"
    head -2 "$work/$page.1" | grep -q "^\.TH ${page^^} 1 " || fail "$page.1 has no title line"
    warnings=$(groff -man -Tutf8 -ww -z "$work/$page.1" 2>&1)
    [[ -z "$warnings" ]] || fail "$page.1: $warnings"
done
# The words of a page with the roff escapes of minus signs and fonts taken out.
pageText() { sed 's/\\-/-/g; s/\\f[BIRP]//g' "$work/$1.1"; }
for word in CM RD+ RD- TD+ MPMAP+ SC+ SC- 'PF[' 'DF[' 'DT[' 'DC[' --help --version TS10_PRINTER TS10_SOUND NO_COLOR \
            TsFilter.Cfg ts10conv; do
    pageText ts10brisane | grep -qF -- "$word" || fail "ts10brisane.1 does not name $word"
done
for word in list to-midi to-ts10 --output --force --seq --describe --patch-map --drum-channel --tracks \
            --filters TsFilter.Cfg; do
    pageText ts10conv | grep -qF -- "$word" || fail "ts10conv.1 does not name $word"
done
passed "the manual pages"

# --- cpack -G DEB ---
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
debs=("$work"/package/*.deb)
[[ ${#debs[@]} == 1 && -f "${debs[0]}" ]] || fail "cpack made no single package: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -c "$deb" | awk '{ print $NF }' > "$work/contents"
for file in "${installed[@]}"; do
    grep -qx "./usr/$file" "$work/contents" || fail "the package has no /usr/$file"
done
[[ "$(dpkg-deb -f "$deb" Package)" == "ts10brisane" ]] || fail "package name $(dpkg-deb -f "$deb" Package)"
[[ "$(dpkg-deb -f "$deb" Version)" == "1.0.9" ]] || fail "package version $(dpkg-deb -f "$deb" Version)"
[[ -n "$(dpkg-deb -f "$deb" Maintainer)" ]] || fail "the package names no maintainer"
[[ "$(dpkg-deb -f "$deb" Depends)" == *libncursesw6* ]] || fail "the package does not depend on libncursesw6"
[[ "$(dpkg-deb -f "$deb" Description)" == *TS-10* ]] || fail "the package has no description"
dpkg-deb -x "$deb" "$work/root"
checkTree "$work/root/usr" "packaged"
for file in share/man/man1/ts10brisane.1.gz share/man/man1/ts10conv.1.gz share/doc/ts10brisane/copyright \
            share/doc/ts10brisane/changelog.gz; do
    cmp -s "$work/prefix/$file" "$work/root/usr/$file" || fail "the package's /usr/$file differs from the install's"
done
passed "cpack -G DEB makes a package of the same files, whose programs run"

# --- lintian: no error; its warnings and notes, if any, are shown ---
status=0
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || status=$?
grep -v "^running with root privileges is not recommended" "$work/lintian.log"
((status == 0)) && ! grep -q "^E: " "$work/lintian.log" || fail "lintian (status $status) finds errors in the package"
passed "lintian finds no error in the package"
echo "all install checks passed"
