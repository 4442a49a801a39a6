#!/usr/bin/env bash
# The program under a window manager (openbox, as run_with_window_manager.sh starts it) with a
# fake engine: the main window, left at a place of the user's, goes through a collection, a move
# played by clicks on the board, the engine command accepted, the engine window closed by its
# Exit, a save (its box closed) and Alt+F4, round after round; each start after stands where the
# window was left. The window manager tells a frame of nothing for the engine window as it lets
# go of it, and sends the main window, activated again, a configure event at its inside's corner:
# the main window was then stored there, on most rounds, and opened lower by its title bar and
# right by its border.
# Needs a display (DISPLAY), openbox (VARNOTH_WINDOW_MANAGER set), xdotool, xprop and xwininfo;
# exits 77 (skipped) without a window manager.
# Usage: window_manager_engine.sh PROGRAM COLLECTION ENGINE
set -euo pipefail
program=$1
collection=$2
engine=$3

if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  echo "no window manager: run under run_with_window_manager.sh"
  exit 77
fi

source "$(dirname "$0")/scratch_run.sh" varnoth-engine-placement
source "$(dirname "$0")/managed_windows.sh"

# The fault showed on 8 rounds of 11: six rounds miss it once in more than a thousand runs.
rounds=6
# The file of the pawn moved in each round.
pawns=dcbgha

mkdir -p "$work/home"
cp "$collection" "$work/games.pgn"
printf '[Application]\r\nUCI_Engines=%s\r\n' "$engine" >"$work/home/varnoth.ini"

# Starts the program on the collection and waits until its main window is on the screen and has
# settled; sets pid and window.
start() {
  # The toolkit's libraries keep caches to the end of the process, which a sanitizer build's
  # leak check would report at exit: leaks are the unit tests' business, not this one's.
  VARNOTH_HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$program" "$work/games.pgn" >"$work/out.log" 2>"$work/err.log" &
  pid=$!
  window=$(wait_window "$pid" NORMAL '' 120) ||
    fail "no main window at start: $(cat "$work/err.log")"
  wait_still "$window"
}

# The main window's inside as the board is laid out in it below: 1150 x 900 pixels.
inside_width=1150
inside_height=900
# Where the board's squares begin in that inside, and their size.
board_left=206
board_top=326
cell=42

# Clicks the middle of the square named (file a..h, rank 1..8) on the main window's board.
click_square() {
  local files=abcdefgh file=${1:0:1} rank=${1:1:1}
  local column=${files%%"$file"*}
  click_in "$window" top-left $((board_left + ${#column} * cell + cell / 2)) \
    $((board_top + (8 - rank) * cell + cell / 2))
}

# Round number $1: two moves walked, a move played by clicks, the engine command accepted, the
# engine window left by its Exit, a save and Alt+F4.
round() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Home Right Right
  sleep 0.5
  # A pawn's first move of its own each round, new to the saved game, which it changes.
  local file=${pawns:$1-1:1}
  click_square "${file}2"
  click_square "${file}4"
  xdotool key --clearmodifiers ctrl+u
  local options engine_window
  options=$(wait_window "$pid" DIALOG 'UCI Chess Engine Options' 60) ||
    fail "no engine options dialog after Ctrl+U"
  wait_still "$options"
  # Accept, left of Cancel at the dialog's bottom right.
  click_in "$options" bottom-right 155 34
  wait_gone "$options" 30 || fail "the engine options dialog stayed after Accept"
  engine_window=$(wait_window "$pid" DIALOG 'Fake Recorder' 60) ||
    fail "no engine window after Accept"
  wait_still "$engine_window"
  # Exit, at the top of the buttons on the window's right.
  click_in "$engine_window" top-right 64 37
  wait_gone "$engine_window" 30 || fail "the engine window stayed after its Exit"
  # The main window is activated again, and the window manager tells it where it stands.
  sleep 2
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+s
  # The save tells what it wrote in a box of its own; its OK has the focus.
  local saved
  saved=$(wait_window "$pid" DIALOG 'CmSave' 60) ||
    fail "no word of the save after Ctrl+S (did the clicks make no move?)"
  xdotool windowactivate --sync "$saved" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
  wait_gone "$saved" 30 || fail "the save's box stayed after Return"
  sleep 1
  end_program "$window"
}

# Left by the user at a place and size of their own.
start
xdotool windowsize "$window" "$inside_width" "$inside_height"
sleep 0.5
xdotool windowmove "$window" 60 40
wait_still "$window"
left=$(frame_of "$window")
echo "left at: frame $left"
[ "${left%%,*}" = 60 ] || fail "xdotool did not move the window as asked ($left)"
for run in $(seq 1 "$rounds"); do
  [ "$run" = 1 ] || start
  now=$(frame_of "$window")
  echo "round $run: frame $now"
  near "$now" "$left" || fail "round $run: the frame is $now, not where it was left ($left)"
  round "$run"
done
start
now=$(frame_of "$window")
echo "after the last round: frame $now"
near "$now" "$left" || fail "after the last round, the frame is $now, not where it was left ($left)"
end_program "$window"
