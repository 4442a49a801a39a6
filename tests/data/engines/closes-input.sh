#!/bin/bash
# Reads "uci", closes its standard input, says "uciok" and stays on without reading.
while IFS= read -r line; do
  if [ "${line%$'\r'}" = uci ]; then
    exec 0<&-
    printf '%s\n' 'id name Closes Input' 'uciok'
    exec sleep 60
  fi
done
