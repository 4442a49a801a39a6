#!/bin/bash
# run_on_own_display.sh: servers started at the same moment each get a display of their own, let in
# only clients with their cookie, and have the screen the tests use; the command's exit status is
# the script's; and the server ends with the script, whether the command ends or the script is
# killed outright.
# Needs Xvfb, xauth and xdpyinfo. Usage: run_on_own_display_test.sh SUPPORT_FOLDER
set -u
run=$1/run_on_own_display.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

# Whether the process named runs (a zombie left to be reaped does not).
running() {
  local state
  state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

# What a command on the display sees, written to the file named: the display, the server (a child
# of the script, the command's parent), the screen, and whether a client without the cookie is let
# in.
look='{
  echo "display $DISPLAY"
  echo "server $(pgrep -P $PPID -x Xvfb)"
  xdpyinfo | grep -E "dimensions|depth of root window"
  XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 && echo "let in without the cookie"
} >"$0.part" 2>&1
  mv "$0.part" "$0"'

# Four at once, each with an exit status of its own: 77 (a skipped test) among them.
declare -A statuses=([a]=0 [b]=3 [c]=77 [d]=1)
declare -A pids
for name in "${!statuses[@]}"; do
  bash "$run" bash -c "$look; exit ${statuses[$name]}" "$scratch/$name" &
  pids[$name]=$!
done
for name in "${!statuses[@]}"; do
  wait "${pids[$name]}"
  status=$?
  [ "$status" = "${statuses[$name]}" ] || fail "$name: status $status, not ${statuses[$name]}"
  grep -q 'dimensions: *1280x1024 pixels' "$scratch/$name" || fail "$name: not 1280x1024"
  grep -q 'depth of root window: *24 planes' "$scratch/$name" || fail "$name: not 24 bits deep"
  ! grep -q 'let in without the cookie' "$scratch/$name" || fail "$name: let in without cookie"
  server=$(sed -n 's/^server //p' "$scratch/$name")
  [ -n "$server" ] || fail "$name: no server"
  ! running "$server" || fail "$name: server $server still running"
done
cat "$scratch"/?
[ "$(sed -n 's/^display //p' "$scratch"/? | sort -u | wc -l)" = 4 ] ||
  fail "two servers on one display"

# Killed outright while the command runs (as ctest kills a test out of time): the server ends
# too. The command, left running, would lose its display; sleep would not notice, and is ended
# here.
bash "$run" bash -c "$look; exec sleep 300" "$scratch/killed" &
script=$!
for _ in $(seq 1 600); do
  [ -e "$scratch/killed" ] && break
  sleep 0.1
done
server=$(sed -n 's/^server //p' "$scratch/killed")
[ -n "$server" ] || fail "killed: the command did not start"
sleeper=$(pgrep -P "$script" -x sleep)
kill -KILL "$script"
wait "$script" 2>/dev/null
[ -z "$sleeper" ] || kill "$sleeper"
for _ in $(seq 1 100); do
  running "$server" || break
  sleep 0.1
done
! running "$server" || fail "killed: server $server still running"

[ "$failures" = 0 ]
