#!/bin/bash
# Runs a command on a virtual X server of its own (Xvfb, one screen of 1280x1024 at 24 bits), with
# DISPLAY and XAUTHORITY set for it, and stops the server when the command ends. The server takes
# a display number that no other server holds and tells it once it accepts clients (-displayfd),
# so that servers started at the same moment, by this run or another, never meet on one number.
# The command's exit status is the script's (77 skips a test); 1 when the server does not start.
# Usage: run_on_own_display.sh COMMAND [ARGUMENTS...]
set -u
folder=$(mktemp -d)
server=
watcher=
stop() {
  if [ -n "$watcher" ]; then kill "$watcher" 2>/dev/null; fi
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$folder"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Only clients holding the server's cookie are let in, as under xvfb-run. The cookie's entry names
# no host and no display number, so that it holds for whichever number the server takes.
cookie=$(mcookie) || exit 1
: >"$folder/auth"
echo "ffff 0000  0000  0012 $(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n') 0010 $cookie" |
  xauth -q -f "$folder/auth" nmerge - || exit 1
# With -noreset the server stays as it is when its last client leaves, rather than start anew
# (reading its keyboard map again, a second's work on a busy machine) between the short-lived
# clients that look for a window manager before it connects.
mkfifo "$folder/number" || exit 1
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$folder/auth" -screen 0 1280x1024x24 \
  3>"$folder/number" </dev/null >"$folder/server.log" 2>&1 &
server=$!
read -r number <"$folder/number"
if ! [[ $number =~ ^[0-9]+$ ]]; then
  echo "Xvfb did not start; it said: $(cat "$folder/server.log")"
  exit 1
fi
# Should this script be killed outright (as ctest does when a test runs out of time), the server
# ends with it.
(
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  kill "$server" 2>/dev/null
) </dev/null >/dev/null 2>&1 &
watcher=$!

export DISPLAY=:$number XAUTHORITY=$folder/auth
"$@"
exit $?
