#!/bin/sh
# A wrapper that leaves a helper behind: a busy loop in the background and the recording engine as
# a child. When the engine quits, the shell ends and the loop spins on (for a minute, then it
# sleeps: left over, it outlives every wait of the tests without holding a processor long).
bash -c 'end=$((SECONDS + 60)); while [ "$SECONDS" -lt "$end" ]; do :; done; exec sleep 600' &
"$(dirname "$0")/recording.sh" "$@"
