# shellcheck shell=bash
# Sourced by the scripts that write --replay files (scripts/screenshots, the desktop smoke test):
# mouse gestures as replay lines on standard output, positions in view pixels from the bottom
# left (docs/automation.md).

# tap FRAME X Y: a mouse click (press at FRAME, release two frames later).
tap() {
  printf '{"frame": %d, "type": "mouse_move", "x": %s, "y": %s}\n' "$1" "$2" "$3"
  printf '{"frame": %d, "type": "mouse_down", "x": %s, "y": %s}\n' "$1" "$2" "$3"
  printf '{"frame": %d, "type": "mouse_up", "x": %s, "y": %s}\n' $(($1 + 2)) "$2" "$3"
}

# swipe FRAME Y FROM_X TO_X: a mouse drag along the row Y over twenty frames (whole FROM_X, TO_X).
swipe() {
  local k
  printf '{"frame": %d, "type": "mouse_move", "x": %s, "y": %s}\n' "$1" "$3" "$2"
  printf '{"frame": %d, "type": "mouse_down", "x": %s, "y": %s}\n' "$1" "$3" "$2"
  for k in $(seq 1 20); do
    printf '{"frame": %d, "type": "mouse_move", "x": %s, "y": %s}\n' $(($1 + k)) $(($3 + ($4 - $3) * k / 20)) "$2"
  done
  printf '{"frame": %d, "type": "mouse_up", "x": %s, "y": %s}\n' $(($1 + 21)) "$4" "$2"
}
