#!/bin/bash
# Answers as an engine does until it reads the command its first argument names ("go" when none):
# then, without answering it, it closes its output and stays on without a word, longer than any
# wait of the tests.
closeAt=${1:-go}
while IFS= read -r line; do
  command=${line%$'\r'}
  if [ "${command%% *}" = "$closeAt" ]; then
    exec >&- 2>&-
    exec sleep 600
  fi
  case $command in
    uci) printf '%s\n' 'id name Closes Output' 'uciok' ;;
    isready) echo readyok ;;
  esac
done
