#!/usr/bin/env bash
# Desktop smoke test: the real game window on a virtual X display, played with xdotool as a
# player would with a mouse: start, level 1, a look at the screen, minimise and restore, back
# home, quit. Positions come from the game's own --dump-tree of each screen.
#   desktop_smoke.sh RIDDLEBOX_BINARY
# Exits 77 (skipped) when Xvfb, xdotool or xwd are missing (scripts/deps installs them). Uses a
# window manager (openbox) when there is one, to minimise for real; without one the window is
# unmapped instead, which the game sees the same way. On failure its files are kept and named.
set -euo pipefail
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
tools="$here/smoke_tools.py"
for tool in Xvfb xdotool xwd xwininfo python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "smoke: $tool is not installed; skipped"
    exit 77
  fi
done

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d "${TMPDIR:-/tmp}/riddlebox-smoke.XXXXXX")
passed=0
xvfb_pid="" wm_pid="" game_pid=""
cleanup() {
  for pid in $game_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $game_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
  if [ "$passed" = 1 ]; then rm -rf "$work"; else echo "smoke: files kept in $work"; fi
}
trap cleanup EXIT
say() { echo "smoke: $*"; }
fail() {
  echo "smoke: FAIL: $*"
  [ -f "$work/trace.jsonl" ] && { echo "--- last trace lines"; tail -n 15 "$work/trace.jsonl"; }
  [ -f "$work/game.log" ] && { echo "--- game output"; tail -n 30 "$work/game.log"; }
  exit 1
}
# wait_for SECONDS WHAT COMMAND...: polls COMMAND every 0.1 s.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "$what (waited ${seconds} s)"
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then fail "the game ended while waiting: $what"; fi
    sleep 0.1
  done
}
activated_count() { python3 "$tools" scenes "$work/trace.jsonl" 2>/dev/null | grep -cx "$1" || true; }
has_activated() { [ "$(activated_count "$1")" -ge "$2" ]; }
map_state() { xwininfo -id "$wid" 2>/dev/null | awk '/Map State:/ {print $3}'; }
is_state() { [ "$(map_state)" = "$1" ]; }
managed() { xprop -id "$wid" WM_STATE 2>/dev/null | grep -q "window state"; }
inode() { stat -c %i "$1" 2>/dev/null || echo none; }
inode_changed() { [ "$(inode "$1")" != "$2" ]; }

# ---- where things are: the game's own tree dumps, and reference pictures, headless ----
headless() { "$game" --headless --prefs "$work/headless/prefs.json" "$@" >>"$work/headless.log" 2>&1; }
headless --frames 6 --dump-tree 5:"$work/title.json" || fail "the headless title run failed"
headless --frames 12 --goto HomeScene --dump-tree 10:"$work/home.json" --screenshot 10:"$work/home.png" ||
  fail "the headless home run failed"
headless --frames 30 --goto Level_1 --dump-tree 28:"$work/level1.json" --screenshot 28:"$work/level1.png" ||
  fail "the headless level run failed"
start_at=$(python3 "$tools" centre "$work/title.json" Canvas/StartButton)
level1_at=$(python3 "$tools" centre "$work/home.json" "HomeCanvas/Panel/Scroll View/Viewport/Content/LevelList/LevelButton" 1)
back_at=$(python3 "$tools" centre "$work/level1.json" LevelUI/ButtonPanel/BackButton)
home_at=$(python3 "$tools" centre "$work/level1.json" LevelUI/BackPanel/HomeButton)
say "view points: start $start_at, level 1 $level1_at, back $back_at, home $home_at"

# ---- a display, a window manager, the game ----
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 10 "Xvfb did not start" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
# Under AddressSanitizer the window run does not look for leaks: what it finds at exit is the
# display stack's (D-Bus, and Mesa's driver, unloaded by then so that it cannot even be named).
# Memory errors still abort it, and the headless runs above and the other tests check leaks.
window_asan=${ASAN_OPTIONS:-}
# Read whole before grep looks: grep -q stops at the first match, and under pipefail the
# SIGPIPE that ldd then gets would fail the test now and then.
libraries=$(ldd "$game" 2>/dev/null || true)
if grep -q libasan <<<"$libraries"; then window_asan="${window_asan:+$window_asan:}detect_leaks=0"; fi
ASAN_OPTIONS=$window_asan "$game" --prefs "$work/prefs/prefs.json" --trace "$work/trace.jsonl" >"$work/game.log" 2>&1 &
game_pid=$!
# Only a shown one: making the GL renderer may replace the first window SDL creates.
wait_for 20 "no window named Riddlebox was shown" xdotool search --onlyvisible --name '^Riddlebox$'
wid=$(xdotool search --onlyvisible --name '^Riddlebox$' | head -n 1)
wait_for 10 "the window was not shown" is_state IsViewable
wait_for 10 "the title scene was not activated" has_activated TitleScene 1
# The window manager comes after the window: SDL waits for its window to be mapped, and a
# window manager still starting up can leave that wait without an end.
wm="none"
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm="openbox"
  wait_for 10 "the window manager did not take the window" managed
  wait_for 10 "the window was not shown again" is_state IsViewable
  # A click into a window that does not have the focus only focuses it.
  xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid" >/dev/null 2>&1 || true
fi
say "display $DISPLAY, window manager: $wm"
eval "$(xdotool getwindowgeometry --shell "$wid")"
say "window $wid: ${WIDTH}x${HEIGHT}"

# click VIEW_X VIEW_Y: a left click at a point of the 540x960 view.
click() {
  local at
  at=$(python3 "$tools" click-at "$WIDTH" "$HEIGHT" "$1" "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$wid" $at click 1
}

# ---- title -> home -> level 1 ----
sleep 0.5
# shellcheck disable=SC2086
click $start_at
wait_for 10 "the start button did not lead to the home scene" has_activated HomeScene 1
sleep 0.5
# shellcheck disable=SC2086
click $level1_at
wait_for 10 "the level 1 button did not lead to Level_1" has_activated Level_1 1
say "title -> home -> Level_1"

# ---- the screen shows the level ----
sleep 1
look() {
  xwd -silent -id "$wid" -out "$work/$1.xwd" || fail "xwd could not read the window"
  read -r colours nearest _ < <(python3 "$tools" picture "$work/$1.xwd" "$work/$1.png" "$work/level1.png" "$work/home.png")
  say "$1: $colours colours, most like $(basename "$nearest")"
  [ "$colours" -ge 64 ] || fail "$1: the window shows only $colours colours"
  [ "$(basename "$nearest")" = level1.png ] || fail "$1: the window looks more like $(basename "$nearest") than the level"
}
look level1-window

# ---- minimise and restore: the game goes to the background (and saves) and comes back ----
before=$(inode "$work/prefs/prefs.json")
xdotool windowminimize "$wid"
if ! (wait_for 3 "minimise" is_state IsUnMapped) >/dev/null; then
  say "minimise left the window mapped (no window manager); unmapping it instead"
  xdotool windowunmap "$wid"
fi
wait_for 5 "the window did not go away" is_state IsUnMapped
# The background flushes the preference store: a new file replaces the old one.
wait_for 5 "the game did not save on going to the background" inode_changed "$work/prefs/prefs.json" "$before"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended while minimised"
if [ -n "$wm_pid" ]; then xdotool windowactivate "$wid" 2>/dev/null || xdotool windowmap "$wid"; else xdotool windowmap "$wid"; fi
wait_for 5 "the window did not come back" is_state IsViewable
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
look restored-window
say "minimised (the store was saved on going to the background) and restored"

# ---- it still plays: back -> home ----
# shellcheck disable=SC2086
click $back_at
sleep 0.5
# shellcheck disable=SC2086
click $home_at
wait_for 10 "back -> home did not lead to the home scene" has_activated HomeScene 2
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
