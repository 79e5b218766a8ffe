#!/usr/bin/env bash
# The real game window in every drawing mode (RIDDLEBOX_LAYER_CACHE off, layers, kept, auto) on a
# virtual X display with a window manager, changed as a player changes it: made larger, square
# (the view between bars), smaller, F11 into full screen and out again, Alt+Enter into it, and
# a start with that full screen saved. After each step the game must still run and the window
# itself (xwd of the X window, not the game's screenshot) must show, once it has settled, what
# the `off` mode (every frame drawn whole) shows after the same step, to a level per channel.
#   window_modes.sh RIDDLEBOX_BINARY
# A missing tool skips the test (exit 77); with CI set it fails it, naming the tool. Every wait
# has a time limit that fails naming what did not happen; on failure the files are kept.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: window_modes.sh RIDDLEBOX_BINARY" >&2; exit 2; }
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/smoke_tools.py"
tag=window
# shellcheck source=window_lib.sh
source "$here/window_lib.sh"
window_needs Xvfb xdotool xwd xwininfo python3 cmp
# Without a window manager nothing resizes the window for a full screen.
[ "$wm" = openbox ] || missing openbox

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d "${TMPDIR:-/tmp}/riddlebox-window.XXXXXX")
passed=0
trap window_cleanup EXIT
# What a channel may differ from the `off` picture by: the renderer's own cache tests allow a
# level. On Xvfb's Mesa every step measured 0.
tolerance=1
screen_w=1280 screen_h=1024
window_display "${screen_w}x${screen_h}x24"

# start MODE RUN: the game in MODE on level 1 (at rest once its parts have come in), its window
# managed and focused.
start() {
  trace_file="$work/$1/trace-$2.jsonl" game_log="$work/$1/game-$2.log"
  # Leaks are not looked for in a window run (see desktop_smoke.sh).
  RIDDLEBOX_LAYER_CACHE=$1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$game" --prefs "$work/$1/prefs.json" --trace "$trace_file" --goto Level_1 --seed 1 >"$game_log" 2>&1 &
  game_pid=$!
  wid=""
  wait_for 60 "no window named Riddlebox was shown ($1)" find_window
  wait_for 30 "the window was not shown ($1)" is_state IsViewable
  wait_for 30 "Level_1 was not activated ($1)" has_activated Level_1 1
  window_manager
}
stop() {
  local status=0
  kill -TERM "$game_pid"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "in mode $1 the game exited with code $status on SIGTERM"
  if grep -E '^\[error\]|ERROR: |runtime error|X Error' "$game_log"; then fail "in mode $1 the game printed an error"; fi
}
sized() {
  local shape
  shape=$(xdotool getwindowgeometry --shell "$wid") && eval "$shape" &&
    echo "window ${WIDTH}x${HEIGHT}" && [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]
}
# settled SHOT: two dumps of the window a moment apart are the same; the last is SHOT.xwd.
settled() {
  xwd -silent -id "$wid" -out "$1.before" && sleep 0.3 && xwd -silent -id "$wid" -out "$1.xwd" || return 1
  cmp -s "$1.before" "$1.xwd" && echo "settled" || { echo "the window still changes"; return 1; }
}
# step MODE NAME W H: after the step NAME the window is WxH, the game runs, and once the picture
# has settled it is the `off` mode's after the same step.
step() {
  local mode=$1 name=$2 shot="$work/$1/$2"
  wait_for 30 "in mode $mode after '$name' the window is not $3x$4" sized "$3" "$4"
  wait_for 30 "in mode $mode the window does not settle after '$name'" settled "$shot"
  if [ "$mode" != off ]; then
    python3 "$tools" same-picture "$shot.xwd" "$work/off/$name.xwd" "$tolerance" >"$work/check.out" 2>&1 ||
      fail "in mode $mode after '$name' the window does not show what the off mode shows: $(cat "$work/check.out")"
    say "$mode, $name: $(cat "$work/check.out")"
  else
    say "$mode, $name: ${3}x$4"
  fi
}
resize() {
  xdotool windowsize "$wid" "$1" "$2" || fail "xdotool could not resize the window"
}
press() {
  xdotool key "$1" || fail "xdotool could not press $1"
}

for mode in off layers kept auto; do
  mkdir -p "$work/$mode"
  start "$mode" 1
  step "$mode" start 540 960
  resize 720 980
  step "$mode" larger 720 980
  resize 700 700
  step "$mode" "square, with bars" 700 700
  resize 400 711
  step "$mode" smaller 400 711
  press F11
  step "$mode" "F11" "$screen_w" "$screen_h"
  press F11
  step "$mode" "F11 again" 400 711
  press alt+Return
  step "$mode" "Alt+Enter" "$screen_w" "$screen_h"
  stop "$mode"
  start "$mode" 2
  step "$mode" "a start with full screen saved" "$screen_w" "$screen_h"
  stop "$mode"
done
passed=1
say "passed"
