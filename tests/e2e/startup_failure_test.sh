#!/usr/bin/env bash
# startup_failure_test.sh GAME RESOURCES CASE
# A game whose resources are missing or broken must refuse to start with a
# message that says what is wrong, and a non-zero exit, never a crash.
#   missing: the game copied away from its share/dolvere folder
#   broken-content: a case file with a fact that lacks an evidence piece
#   already-running: another process holds the save folder's lock
set -uo pipefail
game=$1
resources=$2
case_name=$3
scratch=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin"
saves="$scratch/userdata/dolvere"
cp "$game" "$scratch/bin/dolvere"

case "$case_name" in
  missing)
    expected="share/dolvere"
    ;;
  broken-content)
    share="$scratch/share/dolvere"
    mkdir -p "$share"
    cp -rL "$resources/data" "$share/data"
    ln -s "$(readlink -f "$resources/assets")" "$share/assets"
    # The fifth fact of the third case loses its last evidence piece.
    python3 - "$share/data/story3.json" <<'PY'
import json, sys
path = sys.argv[1]
with open(path, encoding="utf-8") as f:
    story = json.load(f)
story["facts"][4]["derived"].pop()
with open(path, "w", encoding="utf-8") as f:
    json.dump(story, f, ensure_ascii=False)
PY
    expected="data/story3.json: facts[4].derived has 2 pieces, 3 expected"
    ;;
  already-running)
    mkdir -p "$scratch/share" "$saves"
    ln -s "$(readlink -f "$resources")" "$scratch/share/dolvere"
    printf '{"pb_0":"won"}' >"$saves/save.json"
    # The first game: a process that holds the save folder's lock until the
    # test ends (without a fork, so that ending it ends the lock).
    flock --exclusive --no-fork "$saves" sleep 600 >/dev/null 2>&1 &
    holder=$!
    for _ in $(seq 100); do
      flock --nonblock "$saves" true || break
      sleep 0.05
    done
    expected="DOLVERE ! is already running"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

# The dummy video driver has no message box, so nothing waits for a click.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$scratch/userdata" \
  "$scratch/bin/dolvere" >"$scratch/out" 2>"$scratch/err"
rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
  echo "expected a clean failure, got exit code $rc" >&2
  cat "$scratch/err" >&2
  exit 1
fi
grep -qF "$expected" "$scratch/err" || { echo "stderr does not say '$expected':" >&2; cat "$scratch/err" >&2; exit 1; }
# Nothing may be written to the user's data when the game cannot start: a
# running game's save stays as it was, and otherwise no file at all appears
# (the folders SDL makes may stay).
if [ "$case_name" = already-running ]; then
  [ "$(cat "$saves/save.json")" = '{"pb_0":"won"}' ] || { echo "the running game's save was changed" >&2; exit 1; }
  left=$(ls "$saves" | grep -vxE 'save\.json')
  [ -z "$left" ] || { echo "files were added beside the save: $left" >&2; exit 1; }
else
  written=$(find "$scratch/userdata" -type f 2>/dev/null)
  if [ -n "$written" ]; then
    echo "files were written although the game did not start:" >&2
    echo "$written" >&2
    exit 1
  fi
fi
echo "refused to start: $(head -n 1 "$scratch/err")"
