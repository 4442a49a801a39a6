#!/bin/bash
# A well-behaved UCI engine for the tests. It appends every command it receives (carriage return
# dropped) to the file named by its first argument, sends its name and five options in one block
# (after the number of seconds given as its second argument, if any), and answers "isready",
# "go" (one info line) and "stop" at once.
log=${1:-/dev/null}
delay=${2:-0}
while IFS= read -r line; do
  line=${line%$'\r'}
  printf '%s\n' "$line" >>"$log"
  case $line in
    uci)
      sleep "$delay"
      printf '%s\n' 'id name Fake Recorder' 'id author nobody' \
        'option name MultiPV type spin default 1 min 1 max 500' \
        'option name Hash type spin default 16 min 4 max 2' \
        'option name Max CPUs type spin default 4 min 0 max 8' \
        'option name UCI_AnalyseMode type check default false' \
        'option name UCI_ShowCurrLine type check default false' \
        'uciok' ;;
    isready) echo readyok ;;
    go*) echo 'info depth 1 score cp 13 nodes 20 pv e2e4' ;;
    stop) echo 'bestmove e2e4' ;;
    quit) exit 0 ;;
  esac
done
