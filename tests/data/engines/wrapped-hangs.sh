#!/bin/sh
# The engine that answers neither "stop" nor "quit" nor SIGTERM, below a wrapper that ignores
# SIGTERM too: only SIGKILL ends either of them.
trap '' TERM
"$(dirname "$0")/hangs-on-stop.sh"
