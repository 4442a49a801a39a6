#!/bin/bash
# Answers the handshake, then crashes when told "go": it ends by SIGSEGV, leaving no core file.
ulimit -c 0
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf '%s\n' 'id name Crashes On Go' 'uciok' ;;
    isready) echo readyok ;;
    go*) kill -SEGV $$ ;;
    quit) exit 0 ;;
  esac
done
