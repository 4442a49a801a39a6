#!/usr/bin/env bash
# The program under a window manager (as run_with_window_manager.sh starts it), with its settings
# in a scratch folder: its first start opens the main window at its default place; moved and
# sized, closed with Alt+F4 and started again, the window's frame stands where it was left, start
# after start; closed maximised, it opens maximised and is restored to where it was left; left
# with its frame's bottom a few pixels above the work area's, or at its least height, it opens
# with its frame where it was left (its inside given the whole rectangle at first, the window
# opened higher by the frame's height, or taller by it); and over each start, a few keys and the
# exit, nothing is written on the standard error (the toolkit's complaints included).
# Needs a display (DISPLAY), a window manager (VARNOTH_WINDOW_MANAGER set), xdotool, xprop and
# xwininfo; exits 77 (skipped) without a window manager. Usage: window_manager_start.sh PROGRAM
set -euo pipefail
program=$1

if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  echo "no window manager: run under run_with_window_manager.sh"
  exit 77
fi

source "$(dirname "$0")/scratch_run.sh" varnoth-placement
source "$(dirname "$0")/managed_windows.sh"

# Starts the program and waits until its main window is on the screen and has settled; sets pid
# and window.
start() {
  # The toolkit's libraries keep caches to the end of the process, which a sanitizer build's
  # leak check would report at exit: leaks are the unit tests' business, not this one's.
  VARNOTH_HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" >"$work/out.log" 2>"$work/err.log" &
  pid=$!
  # The main window, not the first window of the program's class: a tooltip can come first.
  window=$(wait_window "$pid" NORMAL '' 120) ||
    fail "no main window at start: $(cat "$work/err.log")"
  wait_still "$window"
}

# Whether the window manager has the window maximised.
maximised() {
  local states
  states=$(xprop -id "$window" _NET_WM_STATE) || return 1
  [[ $states == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# Double-clicks the window's title bar, which maximises it or restores it, and
# waits until it is (want: yes) or is not (no) maximised and has settled.
toggle_maximised() {
  local want=$1 IFS=,
  read -r -a f <<<"$(frame_of "$window")"
  xdotool mousemove $((f[0] + f[2] / 2)) $((f[1] + 10)) click --repeat 2 --delay 80 1
  for _ in $(seq 1 40); do
    sleep 0.5
    if maximised; then [ "$want" = yes ] && break; else [ "$want" = no ] && break; fi
  done
  sleep 1
}

# Types a few keys into the main window, closes it with Alt+F4 and waits for the program's end;
# nothing may have been written on the standard error.
close() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers End Home Right Left
  sleep 0.5
  end_program "$window"
  [ ! -s "$work/err.log" ] || fail "the program wrote on the standard error: $(cat "$work/err.log")"
}

mkdir -p "$work/home"
read -r width height < <(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1], d[2]}')

# First start: the default place, from a tenth of the width and a twelfth of the height to nine
# tenths and five sixths.
start
default="$((width * 80 / 800)),$((height * 50 / 600)),$((width * 720 / 800 - width * 80 / 800)),$((height * 500 / 600 - height * 50 / 600))"
first=$(frame_of "$window")
near "$first" "$default" || fail "the first start's frame is $first, not the default $default"
echo "first start: frame $first"

# Moved and sized by the user.
xdotool windowsize "$window" 700 500
sleep 0.5
xdotool windowmove "$window" 210 160
sleep 1
left=$(frame_of "$window")
echo "moved and sized: frame $left"
[ "$left" != "$first" ] || fail "xdotool did not move the window"
close

# Each start after: the frame where it was left, with no drift by the frame's thickness.
for run in 2 3; do
  start
  now=$(frame_of "$window")
  echo "start $run: frame $now"
  near "$now" "$left" || fail "start $run: the frame is $now, not where it was left ($left)"
  close
done

# Moved, maximised and closed: the next start opens maximised, and restoring it puts the frame
# where it was moved to before the window was maximised.
start
xdotool windowsize "$window" 640 480
sleep 0.5
xdotool windowmove "$window" 150 120
sleep 1
moved=$(frame_of "$window")
echo "moved again: frame $moved"
near "$moved" "$left" && fail "xdotool did not move the window again"
toggle_maximised yes
maximised || fail "a double-click on the title bar did not maximise the window"
close
start
maximised || fail "closed maximised, the window opened at $(frame_of "$window"), not maximised"
toggle_maximised no
now=$(frame_of "$window")
echo "restored after a maximised start: frame $now"
near "$now" "$moved" || fail "restored, the frame is $now, not where it was moved to ($moved)"
close

# Left with its frame's bottom three pixels above the work area's bottom (above icewm's task bar).
read -r work_bottom < <(xprop -root _NET_WORKAREA | sed 's/.*= //' | awk -F', ' '{print $2 + $4}')
start
read -r _ _ frame_top frame_bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
xdotool windowsize "$window" 1100 $((work_bottom - 3 - 40 - frame_top - frame_bottom))
sleep 0.5
xdotool windowmove "$window" 60 40
wait_still "$window"
low=$(frame_of "$window")
echo "left near the bottom: frame $low (the work area's bottom at $work_bottom)"
close
start
now=$(frame_of "$window")
echo "started again: frame $now"
near "$now" "$low" || fail "left near the bottom, the frame is $now, not where it was left ($low)"
close

# Sized down to its least size and moved.
start
xdotool windowsize "$window" 150 80
wait_still "$window"
xdotool windowmove "$window" 300 200
wait_still "$window"
least=$(frame_of "$window")
echo "left at its least size: frame $least"
close
start
now=$(frame_of "$window")
echo "started again: frame $now"
near "$now" "$least" || fail "left at its least size, the frame is $now, not as it was left ($least)"
close
