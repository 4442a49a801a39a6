#!/bin/bash
# For the throughput benchmark: meets "go" with as many info lines as its first argument says
# (100,000 when started without one) as fast as it can, then "info string flood done".
count=${1:-100000}
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf '%s\n' 'id name Flood' 'uciok' ;;
    isready) echo readyok ;;
    go*)
      yes 'info depth 24 seldepth 31 multipv 1 score cp 31 nodes 123456789 nps 1543209 hashfull 412 tbhits 0 time 80000 pv e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6' | head -n "$count"
      echo 'info string flood done' ;;
    stop) echo 'bestmove e2e4' ;;
    quit) exit 0 ;;
  esac
done
