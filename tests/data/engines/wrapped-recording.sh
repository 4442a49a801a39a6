#!/bin/sh
# The recording engine below a wrapper that starts it as a child (no exec), as a script that sets
# something up first does: the shell stays on, waiting, and the engine is not the process started.
"$(dirname "$0")/recording.sh" "$@"
