#!/usr/bin/env bash
# font_pins_test.sh SOURCE_DIR
# Runs the set-up's font placement against a stand-in npm registry and checks
# that only the pinned fonts are ever placed: a font that changed upstream
# stops the set-up, a stale font already in place is replaced, and a second
# run fetches nothing. The stand-in serves the fonts of SOURCE_DIR (placed by
# the real set-up) unless a case changes one.
set -euo pipefail
source_dir=$1
real_fonts="$source_dir/assets/fonts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "font pins: $*" >&2; exit 1; }

# The stand-in tools: npm packs a package from the served folder, and
# dpkg-query says every Debian package is installed, so nothing is installed.
mkdir -p "$scratch/bin"
cat >"$scratch/bin/npm" <<'NPM'
#!/usr/bin/env bash
# npm pack --silent PACKAGE@VERSION
package=${!#}
echo "$package" >>"$SERVED/requests"
name=${package%@*}; name=${name##*/}
[ -d "$SERVED/$name" ] || exit 1
tar -czf "${name}.tgz" -C "$SERVED/$name" package
NPM
printf '#!/bin/sh\necho "install ok installed"\n' >"$scratch/bin/dpkg-query"
chmod +x "$scratch/bin/npm" "$scratch/bin/dpkg-query"

# serve: the three font packages as npm lays them out.
serve() {
  export SERVED="$scratch/served"
  rm -rf "$SERVED"
  local entry name style file target
  for entry in anton:400Regular:Anton_400Regular.ttf:anton \
               barlow-condensed:700Bold:BarlowCondensed_700Bold.ttf:barlow_condensed_bold \
               ibm-plex-mono:700Bold:IBMPlexMono_700Bold.ttf:plex_mono_bold; do
    IFS=: read -r name style file target <<<"$entry"
    mkdir -p "$SERVED/$name/package/$style"
    cp "$real_fonts/$target.ttf" "$SERVED/$name/package/$style/$file"
    echo "licence of $name" >"$SERVED/$name/package/LICENSE_FONT"
  done
}

# fresh_tree: a project tree with the set-up script and no fonts.
fresh_tree() {
  tree="$scratch/tree"
  rm -rf "$tree"
  mkdir -p "$tree/scripts"
  cp "$source_dir/scripts/setup.sh" "$tree/scripts/"
}

run_setup() {
  PATH="$scratch/bin:$PATH" bash "$tree/scripts/setup.sh" >"$scratch/out" 2>"$scratch/err"
}

placed_like_source() {
  local f
  for f in anton barlow_condensed_bold plex_mono_bold symbols_fallback; do
    cmp -s "$tree/assets/fonts/$f.ttf" "$real_fonts/$f.ttf" || fail "$1: $f.ttf is not the pinned font"
  done
  for f in anton barlow_condensed plex_mono symbols_fallback; do
    [ -s "$tree/assets/fonts/${f}_LICENSE.txt" ] || fail "$1: ${f}_LICENSE.txt missing"
  done
}

# A fresh tree gets the pinned versions, asked for by exact version.
serve
fresh_tree
run_setup || fail "fresh tree: set-up failed: $(cat "$scratch/err")"
placed_like_source "fresh tree"
for package in @expo-google-fonts/anton@0.4.2 @expo-google-fonts/barlow-condensed@0.4.1 @expo-google-fonts/ibm-plex-mono@0.4.1; do
  grep -qxF "$package" "$SERVED/requests" || fail "fresh tree: $package was not asked for: $(cat "$SERVED/requests")"
done

# A second run is quiet and fetches nothing.
rm "$SERVED/requests"
run_setup || fail "second run failed: $(cat "$scratch/err")"
[ ! -e "$SERVED/requests" ] || fail "second run fetched again: $(cat "$SERVED/requests")"
[ ! -s "$scratch/out" ] && [ ! -s "$scratch/err" ] || fail "second run was not quiet: $(cat "$scratch/out" "$scratch/err")"

# A font changed upstream is refused and not placed.
serve
printf 'x' >>"$SERVED/anton/package/400Regular/Anton_400Regular.ttf"
fresh_tree
if run_setup; then fail "a changed Anton was accepted"; fi
grep -q "Anton_400Regular.ttf of @expo-google-fonts/anton@0.4.2 is not the pinned font" "$scratch/err" ||
  fail "no clear message for a changed Anton: $(cat "$scratch/err")"
[ ! -e "$tree/assets/fonts/anton.ttf" ] || fail "a changed Anton was placed"

# A stale font left by an older set-up is replaced by the pinned one.
serve
fresh_tree
mkdir -p "$tree/assets/fonts"
echo "an older Barlow" >"$tree/assets/fonts/barlow_condensed_bold.ttf"
echo "its licence" >"$tree/assets/fonts/barlow_condensed_LICENSE.txt"
run_setup || fail "stale font: set-up failed: $(cat "$scratch/err")"
placed_like_source "stale font"
grep -q "barlow_condensed_bold.ttf is not @expo-google-fonts/barlow-condensed@0.4.1" "$scratch/out" ||
  fail "replacing a stale font said nothing: $(cat "$scratch/out")"

echo "font pins: pinned fonts placed, a changed font refused, a stale one replaced"
