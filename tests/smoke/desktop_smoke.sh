#!/usr/bin/env bash
# Desktop smoke test: the real game window on a virtual X display, played with xdotool as a
# player would with a mouse: start, level 1, a look at the screen, minimise and restore, back
# home, quit. Positions come from the game's own --dump-tree of each screen.
#   desktop_smoke.sh RIDDLEBOX_BINARY
# Every step waits for the state it needs (a scene or a click sound in the trace, the window's
# map state and focus, the picture in it), each with a time limit that fails naming what did
# not happen.
# A missing tool skips the test (exit 77); with CI set it fails it, naming the tool
# (scripts/deps installs them all). A window manager (openbox) minimises for real; without one
# the window is unmapped instead, which the game sees the same way. On failure its files are
# kept and named.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: desktop_smoke.sh RIDDLEBOX_BINARY" >&2; exit 2; }
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/smoke_tools.py"
# shellcheck source=../../scripts/lib/replay.sh
source "$here/../../scripts/lib/replay.sh"
tag=smoke
# shellcheck source=window_lib.sh
source "$here/window_lib.sh"
window_needs Xvfb xdotool xwd xwininfo python3

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d "${TMPDIR:-/tmp}/riddlebox-smoke.XXXXXX")
trace_file="$work/trace.jsonl" game_log="$work/game.log"
passed=0
trap window_cleanup EXIT
# page_shown PAGE N: the home list came to rest on PAGE (any page when empty) N times or more.
page_shown() {
  local n
  if [ -n "$1" ]; then n=$(trace_count home_page page="$1"); else n=$(trace_count home_page); fi &&
    echo "home list at rest on page ${1:-any} $n times" && [ "$n" -ge "$2" ]
}
clicks_heard() {
  local n
  n=$(trace_count sound clip="$click_clip") && echo "$n click sounds" && [ "$n" -gt "$1" ]
}
inode() { stat -c %i "$1" 2>/dev/null || echo none; }
inode_changed() { [ "$(inode "$1")" != "$2" ]; }

# ---- where things are: the game's own tree dumps, and reference pictures, headless ----
headless() { "$game" --headless --prefs "$work/headless/prefs.json" "$@" >>"$work/headless.log" 2>&1; }
headless --frames 6 --dump-tree 5:"$work/title.json" || fail "the headless title run failed"
# The home list opens on the page of the next level (level 1's, the first, for a new player); a
# swipe to the right keeps it there.
headless --frames 12 --goto HomeScene --dump-tree 10:"$work/home-last.json" || fail "the headless home run failed"
read -r _ list_y < <(python3 "$tools" centre "$work/home-last.json" "HomeCanvas/Panel/Scroll View/Viewport") ||
  fail "no home list in the headless home run"
swipe_y=$(python3 -c "print(960 - $list_y)")  # replay positions count from the bottom
swipe 12 "$swipe_y" 100 440 >"$work/swipe.jsonl"
headless --frames 150 --goto HomeScene --replay "$work/swipe.jsonl" --dump-tree 140:"$work/home.json" \
  --screenshot 140:"$work/home.png" || fail "the headless home run with a swipe failed"
headless --frames 30 --goto Level_1 --dump-tree 28:"$work/level1.json" --screenshot 28:"$work/level1.png" ||
  fail "the headless level run failed"
start_at=$(python3 "$tools" centre "$work/title.json" Canvas/StartButton)
level1_at=$(python3 "$tools" centre "$work/home.json" "HomeCanvas/Panel/Scroll View/Viewport/Content/LevelList/LevelButton" 1)
back_at=$(python3 "$tools" centre "$work/level1.json" LevelUI/ButtonPanel/BackButton)
home_at=$(python3 "$tools" centre "$work/level1.json" LevelUI/BackPanel/HomeButton)
# Every UI button plays it (the title scene's AudioManager); its trace line shows a click was taken.
click_clip=Assets/Audio/ui_click.wav
say "view points: start $start_at, level 1 $level1_at, back $back_at, home $home_at"

# ---- a display, a window manager, the game ----
window_display
# Under AddressSanitizer the window run does not look for leaks: what it finds at exit is the
# display stack's (D-Bus, and Mesa's driver, unloaded by then so that it cannot even be named).
# Memory errors still abort it, and the headless runs above and the other tests check leaks.
# Set whatever the build: one without ASan ignores it, and clang links ASan in statically, where
# looking for libasan would miss it.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$game" --prefs "$work/prefs/prefs.json" --trace "$work/trace.jsonl" >"$work/game.log" 2>&1 &
game_pid=$!
wid=""
wait_for 60 "no window named Riddlebox was shown" find_window
wait_for 30 "the window was not shown" is_state IsViewable
wait_for 30 "the title scene was not activated" has_activated TitleScene 1
window_manager
say "display $DISPLAY, window manager: $wm"
geometry
say "window $wid: ${WIDTH}x${HEIGHT}"

# click VIEW_X VIEW_Y: a left click at a point of the 540x960 view.
click() {
  local at
  at=$(python3 "$tools" click-at "$WIDTH" "$HEIGHT" "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $at click 1 || fail "xdotool could not click at $at"
}
# drag Y FROM_X TO_X: the left button pressed at FROM_X, moved to TO_X and let go, along view row Y.
drag() {
  local y=$1 x=$2 to=$3 step from at
  from=$(python3 "$tools" click-at "$WIDTH" "$HEIGHT" "$x" "$y")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $from mousedown 1 || fail "xdotool could not press at $from"
  for step in 1 2 3 4 5 6 7 8 9 10; do
    at=$(python3 "$tools" click-at "$WIDTH" "$HEIGHT" "$((x + (to - x) * step / 10))" "$y")
    # shellcheck disable=SC2086
    xdotool sleep 0.03 mousemove --window "$wid" $at || fail "xdotool could not move to $at"
  done
  xdotool mouseup 1 || fail "xdotool could not let go"
}
# looks_like NAME: the window's picture has many colours and is nearer the headless level 1
# than home. Written to NAME.png; the wait shows the last figures when it never gets there.
looks_like_level1() {
  local colours nearest distances
  xwd -silent -id "$wid" -out "$work/$1.xwd" || return 1
  read -r colours nearest distances < <(python3 "$tools" picture "$work/$1.xwd" "$work/$1.png" "$work/level1.png" "$work/home.png") ||
    return 1
  echo "$1: $colours colours, most like $(basename "$nearest") (distances to level1, home: $distances)"
  [ "$colours" -ge 64 ] && [ "$(basename "$nearest")" = level1.png ]
}

# ---- title -> home -> level 1 ----
# The scenes' buttons are in place and bound by the end of the frame that activates the scene,
# and a click is read in a later frame.
# shellcheck disable=SC2086
click $start_at
wait_for 30 "the start button did not lead to the home scene" has_activated HomeScene 1
# The list comes to rest on its first page (a new player's); a swipe to the left takes it to the
# second, and one to the right back to the first.
wait_for 30 "the home list did not come to rest" page_shown "" 1
drag "$list_y" 440 100
wait_for 30 "the swipe did not take the home list to its second page" page_shown 2 1
drag "$list_y" 100 440
wait_for 30 "the swipe did not take the home list back to its first page" page_shown 1 2
# shellcheck disable=SC2086
click $level1_at
wait_for 30 "the level 1 button did not lead to Level_1" has_activated Level_1 1
say "title -> home -> Level_1"

# ---- the screen shows the level ----
wait_for 30 "the window does not show level 1" looks_like_level1 level1-window
say "$(cat "$work/check.out")"

# ---- minimise and restore: the game goes to the background (and saves) and comes back ----
before=$(inode "$work/prefs/prefs.json")
if [ "$wm" = openbox ]; then
  xdotool windowminimize "$wid" || fail "xdotool could not minimise the window"
  wait_for 30 "the window manager did not minimise the window" is_state IsUnMapped
else
  xdotool windowunmap "$wid" || fail "xdotool could not unmap the window"
  wait_for 30 "the window was not unmapped" is_state IsUnMapped
fi
# The background flushes the preference store: a new file replaces the old one.
wait_for 30 "the game did not save on going to the background" inode_changed "$work/prefs/prefs.json" "$before"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while minimised"
if [ "$wm" = openbox ]; then
  xdotool windowactivate "$wid" || fail "xdotool could not restore the window"
  wait_for 30 "the window did not come back" is_state IsViewable
  wait_for 30 "the restored window did not get the focus" focused
else
  xdotool windowmap "$wid" || fail "xdotool could not map the window"
  wait_for 30 "the window did not come back" is_state IsViewable
fi
geometry
wait_for 30 "the restored window does not show level 1" looks_like_level1 restored-window
say "$(cat "$work/check.out")"
say "minimised (the store was saved on going to the background) and restored"

# ---- it still plays: back -> home ----
heard=$(trace_count sound clip="$click_clip") || fail "the trace cannot be read"
# shellcheck disable=SC2086
click $back_at
# The back panel opens in the frame that plays the click; the home button is on it.
wait_for 30 "the back button was not taken (no click sound)" clicks_heard "$heard"
# shellcheck disable=SC2086
click $home_at
wait_for 30 "back -> home did not lead to the home scene" has_activated HomeScene 2
say "Level_1 -> back panel -> home"

# ---- quit as the desktop asks a program to, and check what it left ----
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the game exited with code $status on SIGTERM"
python3 "$tools" check-trace "$work/trace.jsonl" TitleScene HomeScene Level_1 HomeScene | sed 's/^/smoke: trace: /' ||
  fail "the trace is not sane"
python3 "$tools" check-prefs "$work/prefs/prefs.json" | sed 's/^/smoke: prefs: /' || fail "the preference file is bad"
if grep -E '^\[error\]|ERROR: |runtime error' "$work/game.log"; then fail "the game printed an error"; fi
passed=1
say "passed"
