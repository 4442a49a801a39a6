#!/bin/bash
# Answers "uci" but never "isready".
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf '%s\n' 'id name Never Ready' 'uciok' ;;
    quit) exit 0 ;;
  esac
done
