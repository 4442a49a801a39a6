#!/bin/sh
# Reads whatever it is sent and never answers: not a UCI engine.
exec cat >/dev/null
