#!/usr/bin/env bash
# The program users run holds no interface-test seam: neither the name of the variable that
# switches it on (VARNOTH_TEST_UI) nor the class that answers prompts from a script is in the
# program file, while the test program built beside it holds both (so that the check can see them).
# Usage: no_test_seam.sh PROGRAM TEST_PROGRAM
set -euo pipefail
program=$1
scripted=$2
status=0
for marker in VARNOTH_TEST_UI ScriptedUiServices; do
  if grep -aqF "$marker" "$program"; then
    echo "$program holds $marker"
    status=1
  fi
  if ! grep -aqF "$marker" "$scripted"; then
    echo "$scripted lacks $marker: the check cannot see the seam"
    status=1
  fi
done
exit "$status"
