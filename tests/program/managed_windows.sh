# tests/program/managed_windows.sh: sourced by the tests that drive the program under a window
# manager, after scratch_run.sh. Finds the program's windows by what they are, not by the order
# the display server lists them in (a tooltip is a window of the program's class too), and reads
# the frames the window manager put around them, and clicks in them.
# Needs xdotool, xprop and xwininfo.

# Whether window is a top-level window of the kind given (NORMAL for a main window, DIALOG for a
# dialog) that the window manager manages: not override-redirect (as tooltips and menus are),
# with the window type asked for and a WM_STATE the window manager put on it.
is_managed_window() {
  local window=$1 kind=$2 info props
  info=$(xwininfo -id "$window" 2>/dev/null) || return 1
  grep -q 'Override Redirect State: no' <<<"$info" || return 1
  props=$(xprop -id "$window" _NET_WM_WINDOW_TYPE WM_STATE 2>/dev/null) || return 1
  grep -q "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_$kind\$" <<<"$props" &&
    grep -q '^WM_STATE(WM_STATE):' <<<"$props"
}

# Prints the first visible window of process pid, of the kind given (see is_managed_window),
# whose name matches the extended regular expression name ('' for any); prints nothing when there
# is none.
managed_window() {
  local pid=$1 kind=$2 name=$3 window title
  for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    is_managed_window "$window" "$kind" || continue
    if [ -n "$name" ]; then
      title=$(xdotool getwindowname "$window" 2>/dev/null) || continue
      grep -Eq -- "$name" <<<"$title" || continue
    fi
    echo "$window"
    return 0
  done
}

# Waits up to seconds for managed_window pid kind name and prints it; returns 1 when none came
# or the process ended meanwhile.
wait_window() {
  local pid=$1 kind=$2 name=$3 seconds=$4 window=""
  for _ in $(seq 1 $((seconds * 4))); do
    window=$(managed_window "$pid" "$kind" "$name")
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.25
  done
  [ -n "$window" ] || return 1
  echo "$window"
}

# Waits up to seconds until window is gone from the screen; returns 1 when it is still there.
wait_gone() {
  local window=$1 seconds=$2 info
  for _ in $(seq 1 $((seconds * 4))); do
    info=$(xwininfo -id "$window" 2>/dev/null) || return 0
    grep -q 'Map State: IsViewable' <<<"$info" || return 0
    sleep 0.25
  done
  return 1
}

# The frame that the window manager put around window: left,top,width,height of the window that
# holds it among the root window's children (openbox puts the window straight into its frame,
# icewm into a container inside its frame).
frame_of() {
  local window=$1 tree parent root
  while :; do
    tree=$(xwininfo -children -id "$window") || return 1
    parent=$(awk '/Parent window id/ {print $4}' <<<"$tree")
    root=$(awk '/Root window id/ {print $4}' <<<"$tree")
    [ -n "$parent" ] && [ "$parent" != "$root" ] || break
    window=$parent
  done
  xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Width:/ {w=$2} /Height:/ {h=$2} END {print x "," y "," w "," h}'
}

# Waits until window's frame has stood still for half a second (the frame's size is learnt after
# the window shows, and a window manager's moves take their time), at most twenty seconds.
wait_still() {
  local last="" now
  for _ in $(seq 1 40); do
    sleep 0.5
    now=$(frame_of "$1")
    [ "$now" = "$last" ] && break
    last=$now
  done
}

# Whether two frames (left,top,width,height) differ by at most two pixels in each.
near() {
  local IFS=,
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2 3; do
    local d=$((a[i] - b[i]))
    [ "${d#-}" -le 2 ] || return 1
  done
}

# Clicks at x,y from a corner of window's inside: top-left, top-right (x counting leftwards from
# the right edge) or bottom-right (y counting upwards from the bottom edge too).
click_in() {
  local window=$1 corner=$2 x=$3 y=$4 left top width height
  read -r left top width height < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
         /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
  case $corner in
    top-left) xdotool mousemove $((left + x)) $((top + y)) click 1 ;;
    top-right) xdotool mousemove $((left + width - x)) $((top + y)) click 1 ;;
    bottom-right) xdotool mousemove $((left + width - x)) $((top + height - y)) click 1 ;;
  esac
  sleep 0.3
}
