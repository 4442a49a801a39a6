#!/bin/sh
# Ends before reading anything.
exit 3
