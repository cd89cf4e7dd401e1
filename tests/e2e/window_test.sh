#!/usr/bin/env bash
# window_test.sh GAME CLOSE_TOOL OUT_DIR
# Starts the game on a private X server, checks its window (title, class,
# HiDPI-free size). The first start shows the tutorial, then the board; a case
# and an accused are picked and the first round answered by keys, and the
# checkpoint is read from the save; Escape opens the pause, whose "ÉCRAN
# TITRE" leads to the title, and the window is closed like a window manager
# would. The second start offers to resume on the title; Enter twice on the
# reset's confirmation keeps everything; resuming reopens the round's result. Then it resizes the window, toggles fullscreen with F11,
# closes it and checks it exits with 0 each time. A second game started
# meanwhile refuses, and ends when told to stop.
# Screenshots are left in OUT_DIR for a person to look at.
set -euo pipefail
game=$1
close_tool=$2
out=$3
app_id=fr.dolvere.Dolvere
mkdir -p "$out"
rm -f "$out"/*.png "$out"/game.log

scratch=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "${second_pid:-}" ] && kill -KILL "$second_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  [ -s "$out/game.log" ] && { echo "--- game output:" >&2; cat "$out/game.log" >&2; }
  exit 1
}

# A private X server on a free display number (Xvfb picks it and tells us).
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.05
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n 1 "$scratch/display")"

# A window manager, as on a desktop: fullscreen is a request the window
# manager carries out. Without one the fullscreen step is left out.
wm_pid=
if command -v openbox >/dev/null 2>&1; then
  HOME="$scratch" openbox --sm-disable >"$scratch/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
fi

# The game's saves go to a scratch folder; no sound card is needed: SDL's disk
# driver writes what the game plays (44.1 kHz stereo float) to a file.
export XDG_DATA_HOME="$scratch/data"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$scratch/audio.raw"
# start_game: runs the game and waits for its window.
start_game() {
  "$game" >>"$out/game.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^DOLVERE !$' | head -n 1) || fail "no window titled 'DOLVERE !' appeared"
  [ -n "$wid" ] || fail "no window found"
  # The keys go to the focused window: a busy window manager may give a new
  # one the focus only later.
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}
# close_game: closes the window the way a window manager's close button
# does, and checks the game exits with 0.
close_game() {
  "$close_tool" "$wid" || fail "could not send the close request"
  local rc=0
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    fail "the game did not exit after the close request"
  fi
  wait "$game_pid" || rc=$?
  game_pid=
  [ "$rc" -eq 0 ] || fail "the game exited with $rc"
}
start_game

# std_dev FILE: the picture's standard deviation over all channels, 0..1.
std_dev() { identify -format '%[fx:standard_deviation]' "$1"; }
drawn() { awk -v sd="$(std_dev "$1")" 'BEGIN { exit !(sd > 0.02) }'; }
same() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
# The game window's own pixels (no decorations, no desktop): what the checks
# look at. Polled, because a busy machine may take a while to paint.
# shot_drawn FILE WHAT: the window shows something other than one colour.
shot_drawn() {
  for _ in $(seq 50); do
    import -window "$wid" "$1" && drawn "$1" && return 0
    sleep 0.1
  done
  fail "$2 looks blank (standard deviation $(std_dev "$1")): $1"
}
# shot_changed FILE PREVIOUS WHAT: drawn, and different from PREVIOUS.
shot_changed() {
  for _ in $(seq 50); do
    import -window "$wid" "$1" && drawn "$1" && ! same "$1" "$2" && return 0
    sleep 0.1
  done
  fail "$3: the screen did not change ($1 against $2)"
}
# geometry: the window's width and height.
geometry() { xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
# wait_geometry WxH: the window reaches a size within a few seconds.
wait_geometry() {
  for _ in $(seq 60); do
    [ "$(geometry)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window is $(geometry), expected $1"
}

wait_geometry 1280x720
xprop -id "$wid" WM_CLASS | grep -q "\"$app_id\"" || fail "window class is not $app_id: $(xprop -id "$wid" WM_CLASS)"

shot_drawn "$out/start.png" "the first screen"
# The whole screen, window manager included, for a person to look at.
import -window root "$out/desktop.png"

# checkpoint_screen: the screen the save's trial checkpoint reopens, or nothing.
save="$XDG_DATA_HOME/dolvere/save.json"
checkpoint_screen() { jq -r '.active_trial.screen // ""' "$save" 2>/dev/null || true; }
# saved QUERY: a value of the save, by jq.
saved() { jq -c "$1" "$save" 2>/dev/null || true; }
# wait_saved QUERY VALUE WHAT: the save holds VALUE (as jq -c prints it) at
# QUERY within a few seconds. A decision is written as it is taken, but on a
# busy machine it may be taken, and its write finish, well after the keys.
wait_saved() {
  for _ in $(seq 150); do
    [ "$(saved "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  fail "$3: the save has '$(saved "$1")' at $1, expected '$2'"
}
# wait_checkpoint SCREEN: the save holds a checkpoint of that screen within a few seconds.
wait_checkpoint() { wait_saved .active_trial.screen "\"$1\"" "the save's checkpoint"; }
# wait_built SCREEN: the screen a decision leads to is on screen and takes
# keys. The decision checkpoints that screen at once, before the transition
# that leads to it, which hides the panel and takes no keys. The « ❚❚ MENU »
# button shows only while a screen that can be paused stands on the panel,
# so once the save names the screen and the button's violet body is back in
# the top-left corner, the screen is there, however late a busy machine runs
# the transition.
menu_shown() {
  import -window "$wid" "$scratch/menu.png" 2>/dev/null || return 1
  local p
  for p in 30+30 45+35 110+30; do
    [ "$(convert "$scratch/menu.png" -crop "1x1+$p" -depth 8 txt:- 2>/dev/null | awk 'END { print $3 }')" = "#5D3683" ] ||
      return 1
  done
}
wait_built() {
  for _ in $(seq 150); do
    [ "$(checkpoint_screen)" = "$1" ] && menu_shown && return 0
    sleep 0.1
  done
  fail "the $1 screen was not built: the save's checkpoint is '$(checkpoint_screen)'"
}

# The first visit: "ENTRER AU TRIBUNAL" has the focus and opens the
# tutorial; its pages focus their way forward, "SUIVANT »" and then
# "J'AI COMPRIS — AU TRIBUNAL", which opens the board: Enter reads on.
xdotool key Return
shot_changed "$out/tutorial_1.png" "$out/start.png" "Enter on ENTRER AU TRIBUNAL"
xdotool key Return
shot_changed "$out/tutorial_2.png" "$out/tutorial_1.png" "Enter on SUIVANT »"
xdotool key Return
shot_changed "$out/tutorial_3.png" "$out/tutorial_2.png" "Enter on SUIVANT » of page 2"
xdotool key Return
# The tutorial is marked as seen as the board opens: once the save says so,
# the shot is of the board, not of the focus moving.
wait_saved .tuto_proofs_bluff true "the tutorial is not marked as seen"
shot_changed "$out/board.png" "$out/tutorial_3.png" "Enter on J'AI COMPRIS"

# The first round, by keys: the first case and the first accused have the
# focus in turn (Enter), the face-off and the round card play, and the
# evidence screen is checkpointed. Its first claim is an invention: 4
# ("the statement is true") ends the round and checkpoints the result.
xdotool key Return
shot_changed "$out/accused_choice.png" "$out/board.png" "Enter on the first case"
xdotool key Return
wait_checkpoint evidence
sleep 0.5  # the screen comes in while the round card leaves
shot_changed "$out/evidence.png" "$out/accused_choice.png" "the first round's evidence screen"
xdotool key 4
# The round's checkpoint comes with the decision; the result screen itself
# after the eyes close-up (0.9 s).
wait_built result
shot_changed "$out/result.png" "$out/evidence.png" "the key 4 on the evidence screen"

# Escape pauses; from "REPRENDRE", Shift+Tab wraps round to the last button,
# "ÉCRAN TITRE". The game is then closed from its title screen.
xdotool key Escape
shot_changed "$out/pause.png" "$out/result.png" "Escape on the result screen"
xdotool key shift+Tab Return
sleep 0.5
shot_changed "$out/title_after_pause.png" "$out/pause.png" "ÉCRAN TITRE from the pause"
close_game
[ "$(checkpoint_screen)" = "result" ] || fail "the stopped game's checkpoint is '$(checkpoint_screen)'"
[ "$(saved .active_trial.round_i)" = "1" ] || fail "the checkpoint is not after round 1: $(saved .active_trial)"
cp "$save" "$out/save_between_runs.json"

# The second start: the title offers "REPRENDRE LE PROCÈS", focused;
# resuming reopens the first round's result, whose "SUITE »" goes on.
start_game
wait_geometry 1280x720
shot_drawn "$out/title_resume.png" "the title with a trial to resume"
# The reset of all progress, reached by keys: Down from "REPRENDRE LE
# PROCÈS" to "RÉGLAGES", then down the settings to "EFFACER LA PROGRESSION".
# Enter twice on its confirmation answers the safe "NON" and asks again:
# the progress and the stopped trial stay. Escape twice goes back to the title.
xdotool key Down Return
sleep 0.5  # the focus moves first: the shot is of the screen that follows
shot_changed "$out/settings.png" "$out/title_resume.png" "Down and Enter on RÉGLAGES"
xdotool key Down Down Down Down Down Return
sleep 0.5
shot_changed "$out/reset.png" "$out/settings.png" "Enter on EFFACER LA PROGRESSION"
xdotool key Return
sleep 0.5
xdotool key Return
sleep 0.5
shot_drawn "$out/reset_twice.png" "the screen after Enter twice on the reset"
[ "$(saved .tuto_proofs_bluff)" = "true" ] || fail "Enter twice on the reset erased the tutorial: $(cat "$save")"
[ "$(checkpoint_screen)" = "result" ] || fail "Enter twice on the reset erased the stopped trial: $(cat "$save")"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5
shot_drawn "$out/title_after_reset.png" "the title after the reset's NON"
xdotool key Return
shot_changed "$out/resumed.png" "$out/title_after_reset.png" "Enter on REPRENDRE LE PROCÈS"
[ "$(checkpoint_screen)" = "result" ] || fail "the resumed result screen stored '$(checkpoint_screen)'"
[ "$(saved .active_trial.round_i)" = "1" ] || fail "the resumed trial is not after round 1: $(saved .active_trial)"

# "SUITE »", the result's only button, has the focus: Enter opens the next
# round's card and its evidence screen.
xdotool key Return
wait_checkpoint evidence
shot_changed "$out/after_suite.png" "$out/resumed.png" "Enter on SUITE »"

# A resize gives a new frame at the new size, drawn, not stretched.
xdotool windowsize "$wid" 900 700
wait_geometry 900x700
shot_changed "$out/resized.png" "$out/after_suite.png" "the resize"
[ "$(identify -format '%wx%h' "$out/resized.png")" = "900x700" ] || fail "resized screenshot has the wrong size"

# F11 fills the screen and gives the window back; so does Alt+Enter.
fullscreen=""
if [ -n "$wm_pid" ]; then
  xdotool key F11
  wait_geometry 1600x900
  shot_drawn "$out/fullscreen.png" "the fullscreen window"
  [ "$(identify -format '%wx%h' "$out/fullscreen.png")" = "1600x900" ] || fail "fullscreen screenshot has the wrong size"
  xdotool key F11
  wait_geometry 900x700
  # Alt+Enter does the same.
  xdotool key alt+Return
  wait_geometry 1600x900
  xdotool key alt+Return
  wait_geometry 900x700
  fullscreen=" went fullscreen and back,"
else
  echo "e2e: no window manager (openbox) here: fullscreen not checked"
fi

# A second game refuses to start while this one runs, in French; told to
# stop (SIGTERM) while its box shows, it ends instead of waiting for a click.
# Its sound goes nowhere, so the first game's capture stays whole.
SDL_AUDIODRIVER=dummy "$game" >"$scratch/second.log" 2>&1 &
second_pid=$!
for _ in $(seq 100); do
  grep -q "déjà ouvert" "$scratch/second.log" && break
  sleep 0.05
done
grep -q "DOLVERE ! est déjà ouvert" "$scratch/second.log" || fail "the second game did not refuse: $(cat "$scratch/second.log")"
sleep 0.5  # its box comes up
# Only its box shows: the refused game's own window, which would stand
# empty behind it, never does. (SDL's box bears no process id.)
shown=$( (xdotool search --onlyvisible --pid "$second_pid" 2>/dev/null || true) | wc -l)
[ "$shown" -eq 0 ] || fail "the refused second game shows $shown window(s) of its own behind its box"
kill -TERM "$second_pid"
for _ in $(seq 30); do
  kill -0 "$second_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$second_pid" 2>/dev/null; then
  kill -KILL "$second_pid"
  fail "the refused second game still waits on its box after SIGTERM"
fi
wait "$second_pid" 2>/dev/null || true
second_pid=

close_game

# The music played from the start: the captured sound is not silence.
[ -s "$scratch/audio.raw" ] || fail "the game played no sound at all"
loudest=$(od -An -v -tf4 -w4 "$scratch/audio.raw" |
  awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { printf "%.4f", m }')
awk -v m="$loudest" 'BEGIN { exit !(m > 0.02) }' || fail "the game's sound is silent (peak $loudest)"
echo "e2e: tutorial, board, first round by keys and checkpointed, paused, closed; restarted and resumed; resized,$fullscreen a second game refused and stopped; the reset kept the progress; closed with 0; sound peaked at $loudest"
