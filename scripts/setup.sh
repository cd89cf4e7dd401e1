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

# fetch_npm_font PACKAGE PATTERN TARGET LICENCE_TARGET
fetch_npm_font() {
  local package=$1 pattern=$2 target=$3 licence=$4
  [ -s "$fonts/$target" ] && [ -s "$fonts/$licence" ] && return 0
  local tmp
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$package" >/dev/null 2>&1) || { echo "setup: npm pack $package failed" >&2; rm -rf "$tmp"; return 1; }
  tar -xzf "$tmp"/*.tgz -C "$tmp"
  local ttf lic
  ttf=$(find "$tmp/package" -name "$pattern" | head -n 1)
  lic=$(find "$tmp/package" -name 'LICENSE_FONT*' | head -n 1)
  [ -n "$ttf" ] || { echo "setup: $pattern not found in $package" >&2; rm -rf "$tmp"; return 1; }
  cp "$ttf" "$fonts/$target"
  if [ -n "$lic" ]; then cp "$lic" "$fonts/$licence"; else echo "SIL Open Font License 1.1 ($package)" > "$fonts/$licence"; fi
  rm -rf "$tmp"
}

fetch_npm_font @expo-google-fonts/anton 'Anton_400Regular.ttf' anton.ttf anton_LICENSE.txt
fetch_npm_font @expo-google-fonts/barlow-condensed 'BarlowCondensed_700Bold.ttf' barlow_condensed_bold.ttf barlow_condensed_LICENSE.txt
fetch_npm_font @expo-google-fonts/ibm-plex-mono 'IBMPlexMono_700Bold.ttf' plex_mono_bold.ttf plex_mono_LICENSE.txt

if [ ! -s "$fonts/symbols_fallback.ttf" ] || [ ! -s "$fonts/symbols_fallback_LICENSE.txt" ]; then
  cp /usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf "$fonts/symbols_fallback.ttf"
  if [ -f /usr/share/doc/fonts-noto-core/copyright ]; then
    cp /usr/share/doc/fonts-noto-core/copyright "$fonts/symbols_fallback_LICENSE.txt"
  else
    echo "SIL Open Font License 1.1 (Noto Sans Symbols 2)" > "$fonts/symbols_fallback_LICENSE.txt"
  fi
fi
