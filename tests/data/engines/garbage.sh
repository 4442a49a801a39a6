#!/bin/bash
# Answers the handshake, then meets "go" with garbage: control bytes and NULs, lone carriage
# returns, a line of 100,000 bytes and an info line of 70,000 bytes, both without a blank, and
# only then one good info line. Answers "stop" and "quit" properly.
long() { head -c "$1" /dev/zero | tr '\0' "$2"; }
while IFS= read -r line; do
  case ${line%$'\r'} in
    uci) printf '%s\n' 'id name Garbage' 'uciok' ;;
    isready) echo readyok ;;
    go*)
      printf '\x01\x02\x00\xff\xfe\r\r\n\x00\x00\n \r \n'
      long 100000 x; echo
      printf 'info string '; long 70000 y; echo
      printf 'bestmove\x00\x07 nonsense\r\n'
      echo 'info depth 2 score cp 7 pv g1f3' ;;
    stop) echo 'bestmove g1f3' ;;
    quit) exit 0 ;;
  esac
done
