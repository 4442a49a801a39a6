#!/bin/bash
# Searches, but answers "stop" with nothing and ignores "quit" and SIGTERM: only SIGKILL ends it.
trap '' TERM
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf '%s\n' 'id name Hangs On Stop' 'uciok' ;;
    isready) echo readyok ;;
    go*) echo 'info depth 1 score cp 5 pv d2d4' ;;
  esac
done
# Its input closed: stay on, as a hung engine would (the ignored SIGTERM carries over the exec),
# longer than any wait of the tests, so that one left behind is seen as such.
exec sleep 600
