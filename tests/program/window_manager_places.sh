#!/usr/bin/env bash
# The program under a window manager (as run_with_window_manager.sh starts it) with a fake engine
# and a collection: windows open where the user last left them. One part of it is tried per run,
# so that each stays short on a busy machine:
# - reopened: every window that opens where the user last left it is left at a place of the
#   user's on the first start (and at a size of theirs, where it can be sized), and on each start
#   after it opens with its frame there again: the main window, the engine options dialog, the
#   engine window, the Explorer, Collection Information, Players Statistics, FEN Import, the About
#   box, the stored position and the board preview windows, and the bookmarks. Under icewm, which
#   tells a window it maps a place short by its border, most of them stood five pixels up and left
#   of where they were left, more on every opening.
# - restored: the main window is left at a place of its own and maximised; started again it
#   opens maximised, is restored there and closed; and the next start opens it at that place
#   (under icewm, which tells a restored window's state after its place, it opened at the
#   screen's corner).
# - first_openings: with settings of their own, the Explorer, Collection Information, the About
#   box, FEN Import and PGN Import opened the first time, each right after a dialog that cannot be
#   resized (Game Information), have the outer size they open at as the first window after the
#   start (they came out larger, or FEN Import smaller, by the difference of the two frames, and
#   PGN Import, whose least width is more than its template's, narrower by it under icewm).
# - corner: every window left at the screen's corner, 0,0, opens there (they opened where the
#   window manager chose).
# - full_screen: the main window and the Explorer closed full screen open as normal windows where
#   they were left before (they opened over the whole screen). Under i3, which tiles the main
#   window (made to float here), this part alone is tried.
# Needs a display (DISPLAY), a window manager (VARNOTH_WINDOW_MANAGER set), xdotool, xprop,
# xwininfo and wmctrl (and i3-msg under i3); exits 77 (skipped) without a window manager.
# Usage: window_manager_places.sh PART PROGRAM COLLECTION ENGINE MKEXPLORERDB
set -euo pipefail
part=$1
program=$2
collection=$3
engine=$4
mkexplorerdb=$5

if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  echo "no window manager: run under run_with_window_manager.sh"
  exit 77
fi

source "$(dirname "$0")/scratch_run.sh" varnoth-places
source "$(dirname "$0")/managed_windows.sh"

# A window that gave its place back wrongly on an opening stood elsewhere on the start after: the
# first start leaves the windows, the second opens them where they were left and the third where
# the second left them.
starts=3
# The frame each window was left at (left,top,width,height), by its name.
declare -A left_at

mkdir -p "$work/home"
cp "$collection" "$work/games.pgn"
printf '[Application]\r\nUCI_Engines=%s\r\n' "$engine" >"$work/home/varnoth.ini"
# The Explorer's games database, made from the collection, where the program looks for its data
# after its own folder.
mkdir -p "$work/data/varnoth/Explorer"
"$mkexplorerdb" "$collection" "$work/data/varnoth/Explorer/Varnoth.db" >/dev/null

# Starts the program on the collection and waits until its main window has settled; sets pid and
# window.
start() {
  # The toolkit's libraries keep caches to the end of the process, which a sanitizer build's
  # leak check would report at exit: leaks are the unit tests' business, not this one's.
  XDG_DATA_HOME="$work/data" VARNOTH_HOME="$work/${home:-home}" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" "$work/games.pgn" >"$work/out.log" 2>"$work/err.log" &
  pid=$!
  window=$(wait_window "$pid" NORMAL '' 120) ||
    fail "no main window at start: $(cat "$work/err.log")"
  wait_still "$window"
}

# Types keys into the main window.
keys() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$@"
}

# On the first start, moves window to x,y (with its inside sized to width x height first, when
# given) and keeps its frame as where window name was left; on each start after, checks that its
# frame stands where it was left.
leave_or_check() {
  local window=$1 name=$2 x=$3 y=$4 width=${5:-} height=${6:-} now
  wait_still "$window"
  if [ "$run" = 1 ]; then
    if [ -n "$width" ]; then
      xdotool windowsize "$window" "$width" "$height"
      sleep 0.5
    fi
    xdotool windowmove "$window" "$x" "$y"
    wait_still "$window"
    left_at[$name]=$(frame_of "$window")
    echo "$name left at: frame ${left_at[$name]}"
  else
    now=$(frame_of "$window")
    echo "start $run: $name at frame $now"
    near "$now" "${left_at[$name]}" ||
      fail "start $run: the $name's frame is $now, not where it was left (${left_at[$name]})"
  fi
}

# Waits for the dialog of the program titled title (an extended regular expression), places it or
# checks it as leave_or_check does, and closes it with the keys given; sets dialog.
visit() {
  local name=$1 title=$2 x=$3 y=$4 width=$5 height=$6
  shift 6
  dialog=$(wait_window "$pid" DIALOG "$title" 60) ||
    fail "start $run: no $name window: $(cat "$work/err.log")"
  leave_or_check "$dialog" "$name" "$x" "$y" "$width" "$height"
  if [ $# -gt 0 ]; then
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$@"
    wait_gone "$dialog" 30 || fail "start $run: the $name window stayed after $*"
  fi
}

# Whether the window manager has window (the main window unless given) in the state named by
# the end of its _NET_WM_STATE atom (MAXIMIZED_HORZ, FULLSCREEN).
has_state() {
  local states
  states=$(xprop -id "${2:-$window}" _NET_WM_STATE) || return 1
  [[ $states == *"_NET_WM_STATE_$1"* ]]
}

# Whether the window manager has the main window maximised.
maximised() {
  has_state MAXIMIZED_HORZ
}

# Puts window in the states given as wmctrl names them (how: add) or takes it out of them
# (remove), and waits until the window manager has it so and it has settled.
set_state() {
  local target=$1 how=$2 states=$3 atom=MAXIMIZED_HORZ
  [ "$states" = fullscreen ] && atom=FULLSCREEN
  wmctrl -i -r "$target" -b "$how,$states"
  for _ in $(seq 1 40); do
    sleep 0.25
    if has_state "$atom" "$target"; then [ "$how" = add ] && break; else [ "$how" = remove ] && break; fi
  done
  wait_still "$target"
}

# Maximises the main window (how: add) or restores it (remove), as set_state does.
set_maximised() {
  set_state "$window" "$1" maximized_vert,maximized_horz
}

# Closes the program, which has nothing to ask, and checks its standard error.
close() {
  keys alt+F4
  wait_program_end Alt+F4
  [ ! -s "$work/err.log" ] || fail "the program wrote on the standard error: $(cat "$work/err.log")"
}

# Closes the program after a bookmark changed the game: it asks whether to save it, and is told
# not to; checks its standard error.
close_unsaved() {
  keys alt+F4
  question=$(wait_window "$pid" DIALOG 'OnClose' 60) || fail "no question whether to save"
  xdotool windowactivate --sync "$question" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+n
  wait_program_end "Alt+F4 and No"
  [ ! -s "$work/err.log" ] || fail "the program wrote on the standard error: $(cat "$work/err.log")"
}

# Leaves the main window (floating, under i3, which tiles it) and the Explorer each at a place of
# their own, makes each full screen and closes it; and checks that on the next start each opens
# at that place as a normal window (they opened over the whole screen, their place lost).
full_screen() {
  local explorer explorer_normal now
  home=full-screen
  mkdir -p "$work/$home"
  start
  float
  xdotool windowsize "$window" 900 700
  sleep 0.5
  xdotool windowmove "$window" 155 144
  wait_still "$window"
  normal=$(frame_of "$window")
  keys ctrl+y
  explorer=$(wait_window "$pid" DIALOG '' 60) || fail "no Explorer: $(cat "$work/err.log")"
  wait_still "$explorer"
  xdotool windowsize "$explorer" 560 340
  sleep 0.5
  xdotool windowmove "$explorer" 220 180
  wait_still "$explorer"
  explorer_normal=$(frame_of "$explorer")
  echo "main window left at: frame $normal, the Explorer at $explorer_normal, each then full screen"
  set_state "$explorer" add fullscreen
  has_state FULLSCREEN "$explorer" || fail "the Explorer was not made full screen"
  close_explorer "$explorer"
  set_state "$window" add fullscreen
  has_state FULLSCREEN || fail "the main window was not made full screen"
  close
  start
  ! has_state FULLSCREEN || fail "closed full screen, the main window opened full screen"
  float
  now=$(frame_of "$window")
  echo "started after closing full screen: main window at frame $now"
  near "$now" "$normal" ||
    fail "closed full screen, the main window opened at $now, not where it was left ($normal)"
  keys ctrl+y
  explorer=$(wait_window "$pid" DIALOG '' 60) || fail "no Explorer: $(cat "$work/err.log")"
  wait_still "$explorer"
  now=$(frame_of "$explorer")
  echo "the Explorer after closing full screen: frame $now"
  ! has_state FULLSCREEN "$explorer" || fail "closed full screen, the Explorer opened full screen"
  near "$now" "$explorer_normal" ||
    fail "closed full screen, the Explorer opened at $now, not where it was left ($explorer_normal)"
  close_explorer "$explorer"
  close
}

# Closes the Explorer window given as its window manager's close button does (i3 has no key for
# it).
close_explorer() {
  wmctrl -i -c "$1"
  wait_gone "$1" 30 || fail "the Explorer stayed after it was closed"
}

# Under i3, which tiles the main window, makes it float at the size and place it asks for.
float() {
  if [ "$VARNOTH_WINDOW_MANAGER" = i3 ]; then
    i3-msg -q "[id=$window] floating enable"
    wait_still "$window"
  fi
  return 0
}

# Opens the About box from the Help menu.
open_about() {
  keys alt+h
  sleep 0.5
  xdotool key a
}

# Sets a bookmark by the menu (icewm takes Alt+F2 for itself), then shows the bookmarks.
show_bookmarks() {
  keys alt+b
  sleep 0.5
  xdotool key b
  keys F2
}

# Waits for the window named name, titled title, sets size to its frame's outer size
# (width,height) and closes it.
measure_and_close() {
  local name=$1 title=$2 frame
  dialog=$(wait_window "$pid" DIALOG "$title" 60) || fail "no $name window"
  wait_still "$dialog"
  frame=$(frame_of "$dialog")
  size=${frame#*,*,}
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
  wait_gone "$dialog" 30 || fail "the $name window stayed after Alt+F4"
}

# Sets size to the outer size (width,height) that the window named name, titled title, has
# opened by the command given as the first window after the start, with settings of its own.
first_size() {
  local name=$1 title=$2
  shift 2
  home="alone-${name// /-}"
  mkdir -p "$work/$home"
  start
  "$@"
  measure_and_close "$name" "$title"
  close
}

# Opens the window named name by the command given right after Game Information, which cannot be
# resized, and checks that its frame has the outer size given (width x height).
first_opening() {
  local name=$1 title=$2 width=$3 height=$4
  shift 4
  keys F9
  dialog=$(wait_window "$pid" DIALOG 'Game Information' 60) || fail "no Game Information"
  wait_still "$dialog"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Escape
  wait_gone "$dialog" 30 || fail "Game Information stayed after Escape"
  "$@"
  measure_and_close "$name" "$title"
  echo "$name opened the first time after Game Information: $size"
  near "0,0,$size" "0,0,$width,$height" ||
    fail "$name opened the first time after Game Information at $size, not $width x $height"
}

# Each window left where the user wants it on the first start opens there on each start after.
reopened() {
  for run in $(seq 1 "$starts"); do
    start
    leave_or_check "$window" "main window" 40 30 1000 760

    keys ctrl+u
    visit "engine options dialog" 'UCI Chess Engine Options' 140 120 '' '' Escape
    # The engine window, after Accept (left of Cancel at the options dialog's bottom right), is
    # left by its Exit, at the top of the buttons on its right.
    keys ctrl+u
    visit "engine options dialog" 'UCI Chess Engine Options' 140 120 '' ''
    click_in "$dialog" bottom-right 155 34
    wait_gone "$dialog" 30 || fail "the engine options dialog stayed after Accept"
    visit "engine window" 'Fake Recorder' 300 260 640 320
    click_in "$dialog" top-right 64 37
    wait_gone "$dialog" 30 || fail "the engine window stayed after its Exit"

    keys ctrl+y
    visit "Explorer" '' 220 180 560 340 alt+F4

    keys F6
    visit "Collection Information" 'Collection Information' 150 160 800 500 Escape
    keys F8
    visit "Players Statistics" 'Players Statistics' 170 140 760 520 Escape
    keys alt+f
    visit "FEN Import" 'FEN Import' 260 200 600 420 Escape
    open_about
    visit "About box" 'About Varnoth' 330 150 480 400 Escape
    keys shift+ctrl+F6
    visit "stored position window" '' 600 420 '' '' Escape
    keys shift+ctrl+F4
    visit "board preview" '' 700 300 '' '' Escape
    show_bookmarks
    visit "bookmarks" 'Bookmarks' 120 110 '' '' Escape

    # The bookmark changed the game.
    close_unsaved
  done
}

# The main window closed maximised opens maximised, and restored where it was left.
restored() {
  start
  xdotool windowsize "$window" 900 700
  sleep 0.5
  xdotool windowmove "$window" 155 144
  wait_still "$window"
  normal=$(frame_of "$window")
  echo "main window left at: frame $normal, then maximised"
  set_maximised add
  maximised || fail "the main window was not maximised"
  close
  start
  maximised || fail "closed maximised, the main window opened at $(frame_of "$window"), not maximised"
  set_maximised remove
  # What the window manager tells after a restore has time to come before the window is closed.
  sleep 2
  now=$(frame_of "$window")
  echo "restored after a maximised start: frame $now"
  near "$now" "$normal" || fail "restored, the main window's frame is $now, not $normal"
  close
  start
  now=$(frame_of "$window")
  echo "started after the restore: frame $now"
  near "$now" "$normal" ||
    fail "started after a restore, the main window's frame is $now, not where it was left ($normal)"
  close
}

# Windows opened the first time right after Game Information have the size they open at first.
first_openings() {
  # The About box, FEN Import and PGN Import open at the size they have as the first window after
  # the start.
  first_size "About box" 'About Varnoth' open_about
  about=$size
  first_size "FEN Import" 'FEN Import' keys alt+f
  fen=$size
  first_size "PGN Import" 'PGN Import' keys alt+p
  pgn=$size
  echo "opened first after the start: the About box $about, FEN Import $fen, PGN Import $pgn"
  home=first-openings
  mkdir -p "$work/$home"
  start
  first_opening Explorer '' 520 300 keys ctrl+y
  first_opening "Collection Information" 'Collection Information' 860 540 keys F6
  first_opening "About box" 'About Varnoth' "${about%,*}" "${about#*,}" open_about
  first_opening "FEN Import" 'FEN Import' "${fen%,*}" "${fen#*,}" keys alt+f
  first_opening "PGN Import" 'PGN Import' "${pgn%,*}" "${pgn#*,}" keys alt+p
  close
}

# Every window that keeps its place, left at the screen's corner, 0,0, opens there again (the main
# window opened where the window manager chose, the dialogs near the main window's centre, the
# stored position window where it was put first).
corner() {
  local name
  home=corner
  mkdir -p "$work/$home"
  for run in 1 2; do
    start
    leave_or_check "$window" "main window at the corner" 0 0
    keys ctrl+u
    visit "engine options dialog at the corner" 'UCI Chess Engine Options' 0 0 '' '' Escape
    keys ctrl+y
    visit "Explorer at the corner" '' 0 0 '' '' alt+F4
    keys F6
    visit "Collection Information at the corner" 'Collection Information' 0 0 '' '' Escape
    keys F8
    visit "Players Statistics at the corner" 'Players Statistics' 0 0 '' '' Escape
    keys alt+f
    visit "FEN Import at the corner" 'FEN Import' 0 0 '' '' Escape
    open_about
    visit "About box at the corner" 'About Varnoth' 0 0 '' '' Escape
    keys shift+ctrl+F6
    visit "stored position window at the corner" '' 0 0 '' '' Escape
    keys shift+ctrl+F4
    visit "board preview at the corner" '' 0 0 '' '' Escape
    show_bookmarks
    visit "bookmarks at the corner" 'Bookmarks' 0 0 '' '' Escape
    if [ "$run" = 1 ]; then
      for name in "main window" "engine options dialog" Explorer "Collection Information" \
        "Players Statistics" "FEN Import" "About box" "stored position window" "board preview" \
        bookmarks; do
        [ "${left_at[$name at the corner]%,*,*}" = 0,0 ] ||
          fail "the $name was left at ${left_at[$name at the corner]}, not at the corner"
      done
    fi
    close_unsaved
  done
}

case $part in
  reopened | restored | first_openings | corner | full_screen) ;;
  *) fail "no such part: $part" ;;
esac
# i3 tiles the main window whatever place it asks for: of the places, there only those kept from
# full screen are tried.
if [ "$VARNOTH_WINDOW_MANAGER" = i3 ] && [ "$part" != full_screen ]; then
  echo "i3 tiles the main window: only full_screen is tried under it"
  exit 77
fi
"$part"
