#!/bin/bash
# Searches, and goes on sending an info line every tenth of a second after "stop" without ever
# answering it with "bestmove"; "quit" ends it.
searching=0
while :; do
  if IFS= read -r -t 0.1 line; then
    case ${line%$'\r'} in
      uci) printf '%s\n' 'id name Talks On After Stop' 'uciok' ;;
      isready) echo readyok ;;
      go*) searching=1 ;;
      quit) exit 0 ;;
    esac
  elif [ $? -le 128 ]; then
    exit 0 # end of input
  fi
  if [ $searching = 1 ]; then
    echo 'info depth 1 score cp 5 nodes 10 pv d2d4'
  fi
done
