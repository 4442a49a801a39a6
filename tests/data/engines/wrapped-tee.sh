#!/bin/sh
# The recording engine with its output logged through tee, as a logging wrapper does: the shell,
# the engine and tee are three processes.
"$(dirname "$0")/recording.sh" "$@" | tee /dev/null
