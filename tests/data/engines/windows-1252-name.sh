#!/bin/bash
# A well-behaved engine whose name is not UTF-8: "Café Engine" with the é as the one byte
# 0xE9 of Windows-1252.
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf 'id name Caf\xe9 Engine\nuciok\n' ;;
    isready) echo readyok ;;
    go*) echo 'info depth 1 score cp 13 nodes 20 pv e2e4' ;;
    stop) echo 'bestmove e2e4' ;;
    quit) exit 0 ;;
  esac
done
