#!/bin/sh
# A command-line program that is no engine: it prints its usage on standard error and ends.
echo "usage: prints-usage.sh [--depth N] FILE" >&2
exit 2
