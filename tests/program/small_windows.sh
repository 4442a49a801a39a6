#!/usr/bin/env bash
# The program under a window manager (as run_with_window_manager.sh starts it), with its settings
# in a scratch folder and a collection whose file name is not UTF-8 on its command line: it opens
# that file, and the main window stored shorter than it can be laid out opens at its least size,
# not the default one; the main window, the collection window (F6, after the game information
# dialog) and the engine window (Ctrl+U, Accept) sized down to a few pixels stop at theirs, twice
# (icewm lets another program's size through, and the toolkit left a window small the second
# time), and so do the Explorer (Ctrl+Y), FEN Import and the About box, whose text and list had
# too little room for their scroll bars. Under i3, which tiles the screen, the main window is put
# in a tile narrower than its least width instead, and takes it. Each window then rests: it asks
# the window manager for no other place or size (asked again and again, a tiling window manager
# refuses again and again, and the program spun at half a processor). The engine options dialog,
# which cannot be resized, keeps its size when another program sizes it down, and put in a tile
# narrower than itself under i3 it sends the display server nothing at rest (its list, cut off at
# the dialog's edge, painted itself again and again). And over all of it nothing is written on
# the standard error (the toolkit's complaints included).
# Needs a display (DISPLAY), a window manager (VARNOTH_WINDOW_MANAGER set), xdotool, xprop,
# xwininfo and wmctrl (and i3-msg under i3); exits 77 (skipped) without a window manager.
# Usage: small_windows.sh PROGRAM PGN ENGINE CONFIGURE_REQUESTS MKEXPLORERDB
set -euo pipefail
program=$1
pgn=$2
engine=$3
configure_requests=$4
mkexplorerdb=$5

if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  echo "no window manager: run under run_with_window_manager.sh"
  exit 77
fi

source "$(dirname "$0")/scratch_run.sh" varnoth-small
source "$(dirname "$0")/managed_windows.sh"

# Four little-endian 32-bit integers.
le32() {
  local v
  for v in "$@"; do
    v=$((v & 0xffffffff))
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8 & 255)))"
    printf "\\x$(printf %02x $((v >> 16 & 255)))\\x$(printf %02x $((v >> 24 & 255)))"
  done
}

# The size (width height) of a window.
size_of() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# Waits until the program's window of the kind given (NORMAL or DIALOG) titled title (an extended
# regular expression) shows; sets found.
wait_for() {
  found=$(wait_window "$pid" "$1" "$2" 60) || fail "no window \"$2\" showed: $(cat "$work/err.log")"
}

# Checks that window, named name, asks the window manager for no other place or size over two
# seconds.
at_rest() {
  local requests
  requests=$("$configure_requests" "$1" 2) || fail "the requests of $2 could not be counted"
  echo "$2 at rest: $requests requests to place or size it in 2 s"
  [ "$requests" -eq 0 ] || fail "$2 asked the window manager $requests times in 2 s at rest"
}

# Types keys into the main window.
keys() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$@"
}

# Checks that the program sends the display server nothing over two seconds while window, named
# name, rests: every request of the client that owns window is counted, whichever window it is
# about, so that neither that window nor any other of the program paints or asks anything.
quiet() {
  local requests
  requests=$("$configure_requests" --all "$1" 2) || fail "the requests of $2 could not be counted"
  echo "$2 at rest: $requests requests in 2 s"
  [ "$requests" -eq 0 ] || fail "$2 sent the display server $requests requests in 2 s at rest"
}

# Sizes window, named name, down to width x height (150 x 80 unless given), twice, and checks
# that it stopped at its least size, which is larger, each time, and rests there.
size_down() {
  local width=${3:-150} height=${4:-80}
  for _ in 1 2; do
    xdotool windowsize "$1" "$width" "$height"
    wait_still "$1"
    read -r w h < <(size_of "$1")
    echo "$2 sized down to $width x $height: $w x $h"
    [ "$w" -gt "$width" ] && [ "$h" -gt "$height" ] || fail "$2 took $w x $h"
    at_rest "$1" "$2"
  done
}

mkdir -p "$work/home"
# The Explorer's games database, made from the collection, where the program looks for its data
# after its own folder.
mkdir -p "$work/data/varnoth/Explorer"
"$mkexplorerdb" "$pgn" "$work/data/varnoth/Explorer/Varnoth.db" >/dev/null
name="$work/caf"$'\xe9'".pgn"
cp "$pgn" "$name"
# The main window stored 400 x 200 at (100, 100), too short for its tool bars and comment windows
# (a WINDOWPLACEMENT: length, flags, show state, two points, the rectangle).
placement=$(le32 44 0 1 -1 -1 -1 -1 100 100 500 300 | base64 -w 0)
printf '[Application]\r\nWindow Placement=%s\r\nUCI_Engines=%s\r\n' "$placement" "$engine" \
  >"$work/home/varnoth.ini"

# The toolkit's libraries keep caches to the end of the process, which a sanitizer build's leak
# check would report at exit: leaks are the unit tests' business, not this one's.
XDG_DATA_HOME="$work/data" VARNOTH_HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$program" "$name" >"$work/out.log" 2>"$work/err.log" &
pid=$!
wait_for NORMAL "caf"
main=$found
sleep 2
read -r w h < <(size_of "$main")
echo "stored at 400 x 200, the main window opened at $w x $h: $(xdotool getwindowname "$main")"
if [ "$VARNOTH_WINDOW_MANAGER" = i3 ]; then
  # Three empty tiles beside the main window leave it a quarter of the screen's width.
  for _ in 1 2 3; do
    i3-msg -q open
  done
  wait_still "$main"
  read -r tile_w tile_h < <(size_of "$main")
  echo "the main window in a tile beside three others: $tile_w x $tile_h"
  [ "$tile_w" -lt 400 ] || fail "the main window's tile is $tile_w pixels wide"
  at_rest "$main" "the main window in its tile"
  read -r w h < <(size_of "$main")
  [ "$w $h" = "$tile_w $tile_h" ] || fail "the main window left its tile for $w x $h"
else
  [ "$w" -ge 400 ] && [ "$h" -gt 200 ] && [ "$w" -lt 1000 ] && [ "$h" -lt 700 ] ||
    fail "the main window opened at $w x $h"
  size_down "$main" "the main window"

  xdotool windowsize "$main" 900 700
  sleep 1
fi
# A dialog of a thinner frame shown first leaves the toolkit's idea of the next window's frame
# wrong: a least size counted over it let the windows after it be a few pixels under their least
# size. They must keep it, and lay out without a complaint.
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F9
wait_for DIALOG "Game Information"
xdotool key --clearmodifiers Escape
sleep 1
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers F6
wait_for DIALOG "Collection Information"
size_down "$found" "the collection window"
xdotool key --clearmodifiers Escape
wait_gone "$found" 30 || fail "the collection window stayed after Escape"

# The Explorer's title names the opening of the position shown, if any.
keys ctrl+y
wait_for DIALOG ""
size_down "$found" "the Explorer" 60 40
# Closed through the window manager (i3 has no key for it).
wmctrl -i -c "$found"
wait_gone "$found" 30 || fail "the Explorer stayed when closed"
keys alt+f
wait_for DIALOG "FEN Import"
size_down "$found" "FEN Import" 60 40
xdotool key --clearmodifiers Escape
wait_gone "$found" 30 || fail "FEN Import stayed after Escape"
keys alt+h
sleep 0.5
xdotool key a
wait_for DIALOG "About Varnoth"
size_down "$found" "the About box" 60 40
xdotool key --clearmodifiers Escape
wait_gone "$found" 30 || fail "the About box stayed after Escape"

keys ctrl+u
wait_for DIALOG "UCI Chess Engine Options"
options=$found
read -r least_w least_h < <(size_of "$options")
echo "the engine options dialog opened at $least_w x $least_h"
if [ "$VARNOTH_WINDOW_MANAGER" = i3 ]; then
  # A tile beside the main window's and the three empty ones, narrower than the dialog.
  i3-msg -q floating disable
  wait_still "$options"
  read -r w h < <(size_of "$options")
  echo "the engine options dialog in a tile: $w x $h"
  [ "$w" -lt "$least_w" ] || fail "the engine options dialog's tile is $w pixels wide"
else
  xdotool windowsize "$options" 250 472
  wait_still "$options"
  read -r w h < <(size_of "$options")
  echo "the engine options dialog sized down to 250 x 472: $w x $h"
  [ "$w" -ge "$least_w" ] && [ "$h" -ge "$least_h" ] ||
    fail "the engine options dialog took $w x $h"
fi
quiet "$options" "the engine options dialog"
xdotool key --clearmodifiers Escape
wait_gone "$options" 30 || fail "the engine options dialog stayed after Escape"

keys ctrl+u
wait_for DIALOG "UCI Chess Engine Options"
options=$found
# Accept stands at the dialog's bottom right, left of Cancel.
click_in "$options" bottom-right 155 34
wait_for DIALOG "Engine$"
size_down "$found" "the engine window"

end_program "$main"
[ ! -s "$work/err.log" ] || fail "the program wrote on the standard error: $(cat "$work/err.log")"
