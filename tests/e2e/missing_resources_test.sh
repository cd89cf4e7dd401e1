#!/usr/bin/env bash
# missing_resources_test.sh GAME
# A game copied away from its share/dolvere folder must refuse to start with
# a message that says what is missing, and a non-zero exit, never a crash.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin"
cp "$game" "$scratch/bin/dolvere"
# The dummy video driver has no message box, so nothing waits for a click.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/data" \
  "$scratch/bin/dolvere" >"$scratch/out" 2>"$scratch/err"
rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
  echo "expected a clean failure, got exit code $rc" >&2
  cat "$scratch/err" >&2
  exit 1
fi
grep -q "share/dolvere" "$scratch/err" || { echo "stderr does not name the missing folder:" >&2; cat "$scratch/err" >&2; exit 1; }
echo "refused to start: $(head -n 1 "$scratch/err")"
