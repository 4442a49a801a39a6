#!/bin/bash
# Runs a command on the display named by DISPLAY under openbox, a window manager that minimises a
# window's transient windows together with it, with VARNOTH_WINDOW_MANAGER set for the tests that
# need a window manager. Without openbox the command runs alone and those tests skip.
# Usage: run_with_window_manager.sh COMMAND [ARGUMENTS...]
set -u
if ! command -v openbox >/dev/null || ! command -v xprop >/dev/null; then
  exec "$@"
fi
openbox --sm-disable &
manager=$!
# The window manager announces itself on the root window once it manages the screen.
for _ in $(seq 1 300); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    export VARNOTH_WINDOW_MANAGER=openbox
    break
  fi
  sleep 0.1
done
"$@"
status=$?
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
exit "$status"
