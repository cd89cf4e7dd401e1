#!/usr/bin/env bash
# deb_test.sh BUILD_DIR VERSION BINDIR
# Makes the Debian package of BUILD_DIR with cpack and checks it as a
# packager would: its control fields, that it depends on the runtime
# libraries and on nothing needed only to build, its files, and lintian.
set -euo pipefail
build=$1
version=$2
bindir=$3

fail() { echo "deb: $*" >&2; exit 1; }

rm -f "$build"/dolvere_*.deb
(cd "$build" && cpack -G DEB) >"$build/cpack.log" 2>&1 || { cat "$build/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$build"/dolvere_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one dolvere_*.deb in $build, found: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "dolvere_${version}_$(dpkg --print-architecture).deb" ] || fail "unexpected file name $(basename "$deb")"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = dolvere ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# Runtime dependencies, one package name a line.
depends=$(field Depends | tr ',' '\n' | sed -E 's/^ *//; s/ *\(.*//; s/ *\|.*//' | sed '/^$/d')
for lib in libc6 libstdc++6 libsdl2-2.0 libcairo2 libfreetype libharfbuzz libunibreak libutf8proc; do
  grep -q "^$lib" <<<"$depends" || fail "no dependency on $lib: $(field Depends)"
done
if grep -E -e '-dev$' -e 'gtest|gmock|benchmark|nlohmann|clang|cmake|ninja' <<<"$depends"; then
  fail "depends on a package needed only to build: $(field Depends)"
fi

# The files: the game, its resources, what the desktop and Debian need.
listing=$(dpkg-deb --contents "$deb")
paths=$(awk '{ print $NF }' <<<"$listing" | sed 's|^\./|/|')
for f in /usr/$bindir/dolvere \
         /usr/share/dolvere/data/story1.json /usr/share/dolvere/data/voices.json \
         /usr/share/dolvere/assets/fonts/anton.ttf /usr/share/dolvere/assets/fonts/anton_LICENSE.txt \
         /usr/share/dolvere/assets/fonts/symbols_fallback.ttf /usr/share/dolvere/assets/eyes/eyes_smug.png \
         /usr/share/dolvere/icons/window_icon.bmp \
         /usr/share/applications/fr.dolvere.Dolvere.desktop /usr/share/metainfo/fr.dolvere.Dolvere.metainfo.xml \
         /usr/share/icons/hicolor/256x256/apps/fr.dolvere.Dolvere.png \
         /usr/share/doc/dolvere/copyright /usr/share/doc/dolvere/changelog.gz /usr/share/man/man6/dolvere.6.gz; do
  grep -qxF "$f" <<<"$paths" || fail "not in the package: $f"
done
grep -v '^/usr/' <<<"$paths" && fail "files outside /usr"
awk '$2 != "root/root"' <<<"$listing" | grep . && fail "files not owned by root"
grep '^l' <<<"$listing" && fail "the package holds links"

# lintian: no error and no warning; the rest is shown for a person to read.
lintian_rc=0
lintian --fail-on error,warning --info "$deb" >"$build/lintian.log" 2>&1 || lintian_rc=$?
grep -v 'running with root privileges' "$build/lintian.log" || true
[ "$lintian_rc" -eq 0 ] || fail "lintian found errors or warnings (exit $lintian_rc)"
echo "deb: $(basename "$deb") made, its fields, dependencies and files are right, lintian is clean"
