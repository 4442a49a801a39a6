#!/bin/bash
# tests/support/desktop_stand_ins/stand_in.sh: stands in for a program of the desktop (an opener,
# viewer, editor, browser, terminal or file manager) while the tests run, under the name of each.
# No test may start one: it says on the standard error which program was started, with which
# arguments and by which process, adds that to the log that VARNOTH_DESKTOP_STAND_IN_LOG names,
# ends the test's processes with SIGABRT, so that the test fails at once instead of leaving a
# window open, and exits with status 1.

# The session of process $1 (the sixth field of its stat, after the name in parentheses), empty
# when it has gone.
session_of() {
  local stat fields
  read -r stat 2>/dev/null <"/proc/$1/stat" || return
  read -ra fields <<<"${stat##*) }"
  echo "${fields[3]}"
}

name=${0##*/}
session=$(session_of $$)
starter=$PPID
if [ "$starter" -le 1 ] || [ "$(session_of "$starter")" != "$session" ]; then
  # Started by way of a process that ended at once (as GIO starts programs), so adopted by a
  # process outside the tests: the test is what shares this standard error with it.
  starter=""
fi
report="desktop stand-in: a test started '$name'"
for argument in "$@"; do
  report="$report '$argument'"
done
if [ -n "$starter" ]; then
  report="$report (started by process $starter: $(tr '\0' ' ' <"/proc/$starter/cmdline" | cut -c 1-300))"
fi
echo "$report" >&2
if [ -n "${VARNOTH_DESKTOP_STAND_IN_LOG:-}" ]; then
  echo "$report" >>"$VARNOTH_DESKTOP_STAND_IN_LOG"
fi

if [ -n "$starter" ]; then
  kill -ABRT "$starter" 2>/dev/null
  exit 1
fi
# Every process of this session whose standard error is this one's pipe or file: the test's
# processes, which ctest reads through that pipe until the last of them ends. A terminal or a
# device is shared with more than the test: then nothing is ended, and the log tells.
[ -p /proc/$$/fd/2 ] || [ -f /proc/$$/fd/2 ] || exit 1
for folder in /proc/[0-9]*; do
  pid=${folder#/proc/}
  if [ "$pid" != $$ ] && [ "$folder/fd/2" -ef /proc/$$/fd/2 ] &&
    [ "$(session_of "$pid")" = "$session" ]; then
    kill -ABRT "$pid" 2>/dev/null
  fi
done
exit 1
