#!/bin/bash
# Runs a command on the display named by DISPLAY under the window manager named (openbox, which
# minimises a window's transient windows together with it; icewm, whose frames have borders on
# every side and whose task bar takes the screen's bottom; or i3, which tiles the screen with its
# windows whatever size they ask for, dialogs floating above them), with VARNOTH_WINDOW_MANAGER
# set to that name for the tests that need a window manager. Without that window manager (or
# xprop to see it running) the test is skipped: the script exits 77.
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
# What the window manager says is kept, to be shown should it not start.
manager_log=$(mktemp)
"${start[@]}" >"$manager_log" 2>&1 &
manager=$!
# The window manager announces itself on the root window once it manages the screen.
for _ in $(seq 1 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    export VARNOTH_WINDOW_MANAGER=$manager_name
    break
  fi
  kill -0 "$manager" 2>/dev/null || break
  sleep 0.1
done
if [ -z "${VARNOTH_WINDOW_MANAGER:-}" ]; then
  if kill -0 "$manager" 2>/dev/null; then
    echo "$manager_name did not announce itself in 30 s"
    kill "$manager" 2>/dev/null
  else
    wait "$manager"
    echo "$manager_name ended with status $? at its start"
  fi
  echo "it said: $(cat "$manager_log")"
  exit 1
fi
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
