# shellcheck shell=bash
# Sourced by the tests that drive the real game window on a virtual X display (desktop_smoke.sh,
# window_modes.sh): their tools, the display and its window manager, waits with time limits,
# and the window's state as X tells it. Set `tag` (the word each line begins with) and `tools`
# (smoke_tools.py) before sourcing; the caller owns $work, $game_pid and $passed.
#   window_needs TOOL...     skip (77), or with CI set fail, when a tool is missing
#   window_display           Xvfb on a display of its own, DISPLAY set
#   window_manager           openbox takes the window $wid (when $wm is openbox)

say() { echo "$tag: $*"; }
fail() {
  echo "$tag: FAIL: $*"
  [ -f "${trace_file:-}" ] && { echo "--- last trace lines"; tail -n 15 "$trace_file"; }
  [ -f "${game_log:-}" ] && { echo "--- game output"; tail -n 30 "$game_log"; }
  exit 1
}
missing() {
  if [ -n "${CI:-}" ]; then
    say "FAIL: $1 is not installed (CI is set, so this fails instead of skipping; scripts/deps installs it)"
    exit 1
  fi
  say "$1 is not installed; skipped (scripts/deps installs it)"
  exit 77
}
# Also decides $wm: openbox minimises, resizes and goes full screen for real where it and xprop
# are installed; CI needs them.
window_needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing "$tool"
  done
  wm=openbox
  for tool in openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
      [ -z "${CI:-}" ] || missing "$tool"
      wm=none
    fi
  done
}

xvfb_pid="" wm_pid="" game_pid=""
window_cleanup() {
  for pid in $game_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $game_pid $wm_pid $xvfb_pid; do wait "$pid" 2>/dev/null || true; done
  if [ "${passed:-0}" = 1 ]; then rm -rf "$work"; else echo "$tag: files kept in $work"; fi
}

# Microseconds; whatever the locale writes between seconds and the fraction is dropped.
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }
# wait_for SECONDS WHAT COMMAND...: runs COMMAND (in this shell) every 0.1 s until it succeeds.
# Fails after SECONDS of wall time with WHAT and the check's last output, or at once when the
# game has ended. The limits are far above what a loaded 2-core machine needs: they only turn
# a hang into a message.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(($(now_us) + seconds * 1000000))
  until "$@" >"$work/check.out" 2>&1; do
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then fail "the game ended while waiting: $what"; fi
    if [ "$(now_us)" -ge "$deadline" ]; then
      fail "$what (waited ${seconds} s; the last check said: $(tail -c 400 "$work/check.out" | tr '\n' ' '))"
    fi
    sleep 0.1
  done
}

# Counts come from the trace the game writes as it goes; a line still being written is not read.
trace_count() { python3 "$tools" count "$trace_file" "$@"; }
has_activated() {
  local n
  n=$(trace_count scene_activated scene="$1") && echo "$1 activated $n times" && [ "$n" -ge "$2" ]
}
# The first shown window of that name: making the GL renderer may replace the first one SDL creates.
find_window() {
  local found
  found=$(xdotool search --onlyvisible --name '^Riddlebox$') && wid=${found%%$'\n'*} && [ -n "$wid" ]
}
map_state() { xwininfo -id "$wid" | awk '/Map State:/ {print $3}'; }
is_state() {
  local state
  state=$(map_state) && echo "map state $state" && [ "$state" = "$1" ]
}
managed() {
  local props
  props=$(xprop -id "$wid" WM_STATE) && echo "$props" && [[ $props == *"window state"* ]]
}
focused() {
  local active
  active=$(xdotool getactivewindow) && echo "active window $active" && [ "$active" = "$wid" ]
}
# Sets WIDTH and HEIGHT (and X, Y, SCREEN) to the window's geometry.
geometry() {
  local shape
  shape=$(xdotool getwindowgeometry --shell "$wid") || fail "xdotool could not read the window's size"
  eval "$shape"
}

window_display() {
  Xvfb -displayfd 5 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 5>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 30 "Xvfb did not start" test -s "$work/display"
  export DISPLAY=":$(head -n 1 "$work/display")"
  unset WAYLAND_DISPLAY
}

# The window manager comes after the window: SDL waits for its window to be mapped, and a
# window manager still starting up can leave that wait without an end. Then the window has the
# focus (a click into a window without it only focuses it).
window_manager() {
  [ "$wm" = openbox ] || return 0
  if [ -z "$wm_pid" ]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
  fi
  wait_for 30 "the window manager did not take the window" managed
  wait_for 30 "the window was not shown again" is_state IsViewable
  xdotool windowactivate "$wid" || fail "xdotool could not activate the window"
  wait_for 30 "the window manager did not give the window the focus" focused
}
