#!/bin/bash
# Runs a command on the display named by DISPLAY under the window manager named (openbox, which
# minimises a window's transient windows together with it; icewm, whose frames have borders on
# every side and whose task bar takes the screen's bottom; or i3, which tiles the screen with its
# windows whatever size they ask for, dialogs floating above them), with VARNOTH_WINDOW_MANAGER
# set to that name for the tests that need a window manager. Without that window manager (or
# xprop to see it running) the test is skipped: the script exits 77. A window manager that does
# not start is started again; the script fails only when none of its starts did, telling why each
# failed.
# Usage: run_with_window_manager.sh MANAGER COMMAND [ARGUMENTS...]
set -u
manager_name=$1
shift
trap 'rm -rf ${manager_log:+"$manager_log"} ${i3_folder:+"$i3_folder"}' EXIT
case $manager_name in
  openbox) start=(openbox --sm-disable) ;;
  icewm) start=(icewm) ;;
  i3)
    # A configuration of its own, the least there is (without one i3 would take the user's, or
    # ask the user to make one), and a folder of its own for its command socket and error log.
    i3_folder=$(mktemp -d)
    printf '# i3 config file (v4)\nfont pango:monospace 8\nipc-socket %s/ipc\n' "$i3_folder" \
      >"$i3_folder/config"
    start=(env XDG_RUNTIME_DIR="$i3_folder" i3 -c "$i3_folder/config" --shmlog-size=0)
    ;;
  *)
    echo "unknown window manager: $manager_name"
    exit 2
    ;;
esac
if ! command -v "$manager_name" >/dev/null || ! command -v xprop >/dev/null; then
  echo "no $manager_name or no xprop: skipped"
  exit 77
fi
# A window manager that ends at its start, or does not announce itself in 30 s, is started again,
# up to three times; should none of them start, the test fails, saying what each one said.
manager_log=$(mktemp)
attempts=3
reasons=""
for attempt in $(seq 1 $attempts); do
  # The window manager announces itself on the root window once it manages the screen; a
  # notice left by one that then ended would be taken for the next one's.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK 2>/dev/null
  "${start[@]}" >"$manager_log" 2>&1 &
  manager=$!
  for _ in $(seq 1 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      export VARNOTH_WINDOW_MANAGER=$manager_name
      break
    fi
    kill -0 "$manager" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "${VARNOTH_WINDOW_MANAGER:-}" ] && break
  if kill -0 "$manager" 2>/dev/null; then
    kill "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
    reason="did not announce itself in 30 s"
  else
    wait "$manager"
    reason="ended with status $? at its start"
  fi
  reasons+="start $attempt of $attempts: $manager_name $reason; it said: $(cat "$manager_log")"$'\n'
done
if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  printf '%s' "$reasons"
  exit 1
fi
if [ -n "$reasons" ]; then
  printf '%s' "$reasons"
  echo "start $attempt of $attempts: $manager_name started"
fi
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
