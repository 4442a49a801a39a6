#!/bin/bash
# tests/support/desktop_stand_ins/none_started.sh: run after the tests. Fails, listing them, when a
# test started one of the desktop's programs, by the log that the stand-ins (stand_in.sh) keep.
# Usage: none_started.sh LOG
if [ -s "$1" ]; then
  echo "Tests started programs of the desktop:"
  cat "$1"
  exit 1
fi
