#!/usr/bin/env bash
# Installs what the build needs and places the four fonts. Safe to run again:
# it does nothing and prints nothing when everything is already there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config g++ clang libclang-rt-14-dev
  libsdl2-dev libcairo2-dev libfreetype-dev libharfbuzz-dev libunibreak-dev
  libutf8proc-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick fonts-noto-core ca-certificates
  appstream desktop-file-utils openbox x11-utils libx11-dev
  dpkg-dev file lintian jq ccache
  emscripten chromium
)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 || { echo "setup: apt-get install failed" >&2; exit 1; }
fi

# npm comes with the machine's Node.js where there is one; Debian's npm only where there is none.
if ! command -v npm >/dev/null 2>&1; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm >/dev/null
fi

fonts="$root/assets/fonts"
mkdir -p "$fonts"

# The fonts are pinned: an exact package version and the SHA-256 of the file
# placed. A font that changed upstream would change the game's look, so a
# checksum that differs stops the set-up instead of placing the file.

sha256_of() { sha256sum "$1" | cut -d' ' -f1; }

# verified FILE SHA256: whether FILE exists with that checksum.
verified() {
  [ -s "$1" ] && [ "$(sha256_of "$1")" = "$2" ]
}

# refuse WHAT FOUND EXPECTED: stops on a font that is not the pinned one.
refuse() {
  echo "setup: $1 is not the pinned font: SHA-256 $2, expected $3." >&2
  echo "setup: it was not placed. Change the pin in scripts/setup.sh only on purpose, after looking at the game with the new font." >&2
  exit 1
}

# place_npm_font PACKAGE VERSION FILE TARGET LICENCE_TARGET SHA256
place_npm_font() {
  local package=$1 version=$2 file=$3 target=$4 licence=$5 sum=$6
  verified "$fonts/$target" "$sum" && [ -s "$fonts/$licence" ] && return 0
  if [ -e "$fonts/$target" ]; then
    echo "setup: $target is not $package@$version; placing the pinned one"
  fi
  local tmp
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$package@$version" >/dev/null 2>&1) ||
    { echo "setup: npm pack $package@$version failed" >&2; rm -rf "$tmp"; exit 1; }
  tar -xzf "$tmp"/*.tgz -C "$tmp"
  local ttf lic
  ttf=$(find "$tmp/package" -name "$file" | head -n 1)
  lic=$(find "$tmp/package" -name 'LICENSE_FONT' | head -n 1)
  [ -n "$ttf" ] || { echo "setup: $file not found in $package@$version" >&2; rm -rf "$tmp"; exit 1; }
  [ -n "$lic" ] || { echo "setup: no font licence in $package@$version" >&2; rm -rf "$tmp"; exit 1; }
  if ! verified "$ttf" "$sum"; then
    local found
    found=$(sha256_of "$ttf")
    rm -rf "$tmp"
    refuse "$file of $package@$version" "$found" "$sum"
  fi
  cp "$ttf" "$fonts/$target"
  cp "$lic" "$fonts/$licence"
  rm -rf "$tmp"
}

place_npm_font @expo-google-fonts/anton 0.4.2 Anton_400Regular.ttf anton.ttf anton_LICENSE.txt \
  97aae409210d255fb3b92f18c8af2ed14941e10a1ee134a35bb91f52086de1d0
place_npm_font @expo-google-fonts/barlow-condensed 0.4.1 BarlowCondensed_700Bold.ttf \
  barlow_condensed_bold.ttf barlow_condensed_LICENSE.txt \
  53550669f93c07de6221e051905462f862066459eb50148268b5628104a58a30
place_npm_font @expo-google-fonts/ibm-plex-mono 0.4.1 IBMPlexMono_700Bold.ttf plex_mono_bold.ttf plex_mono_LICENSE.txt \
  dbd2a2fb024579438d6400a84e57579bfd2dbe67c306c8fd9fde92a61e4f2eea

# The symbols fallback comes from Debian 12's fonts-noto-core (20201225-1),
# with the package's copyright file (which holds the SIL OFL 1.1) as licence.
symbols=/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf
symbols_sum=876598db5f1e3bef2bc77c4d94c5b0d5d2c1620be4878a06f18fb5434e331688
if ! verified "$fonts/symbols_fallback.ttf" "$symbols_sum" || [ ! -s "$fonts/symbols_fallback_LICENSE.txt" ]; then
  [ -e "$fonts/symbols_fallback.ttf" ] && echo "setup: symbols_fallback.ttf is not the pinned Noto Sans Symbols 2; placing it again"
  [ -s "$symbols" ] || { echo "setup: $symbols is missing (package fonts-noto-core)" >&2; exit 1; }
  verified "$symbols" "$symbols_sum" || refuse "$symbols" "$(sha256_of "$symbols")" "$symbols_sum"
  cp "$symbols" "$fonts/symbols_fallback.ttf"
  cp /usr/share/doc/fonts-noto-core/copyright "$fonts/symbols_fallback_LICENSE.txt"
fi
