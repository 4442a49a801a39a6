#!/bin/bash
# run_with_window_manager.sh with a stand-in first on PATH in openbox's place: one that ends at its
# first start (with openbox's status when the display drops it) and then starts openbox itself is
# started again, and the command runs under it with its exit status kept; one that never starts
# fails the test with what it said at each start, and the command never runs.
# Needs a display of its own (run_on_own_display.sh), openbox and xprop; skipped (77) without them.
# Usage: run_with_window_manager_test.sh SUPPORT_FOLDER
set -u
support=$1
openbox=$(command -v openbox) || {
  echo "no openbox: skipped"
  exit 77
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}
# Whether the last run's output holds the line given.
told() { grep -qxF "$1" <<<"$output"; }

# A stand-in openbox in the folder named, counting its starts in that folder; BEHAVIOUR is what it
# does at each start, with $start holding the start's number.
stand_in() {
  local folder=$scratch/$1 behaviour=$2
  mkdir -p "$folder/bin"
  cat >"$folder/bin/openbox" <<EOF
#!/bin/bash
start=\$((\$(cat "$folder/starts" 2>/dev/null || echo 0) + 1))
echo "\$start" >"$folder/starts"
$behaviour
EOF
  chmod +x "$folder/bin/openbox"
}

# The command run under the window manager: it says which one it was given, and leaves a mark.
command=(bash -c 'echo "managed by $VARNOTH_WINDOW_MANAGER"; touch "$0/ran"; exit 7')

# Ends at its first start as openbox does when the display drops it (SIGPIPE, status 141).
stand_in ends_once 'if [ "$start" = 1 ]; then
  echo "Failed to open the display (stand-in, start $start)"
  kill -PIPE $$
fi
exec '"$openbox"' "$@"'
output=$(PATH=$scratch/ends_once/bin:$PATH bash "$support/run_with_window_manager.sh" openbox \
  "${command[@]}" "$scratch/ends_once" 2>&1)
status=$?
echo "$output"
[ "$status" = 7 ] || fail "ends at its first start: status $status, not the command's 7"
[ "$(cat "$scratch/ends_once/starts")" = 2 ] || fail "ends at its first start: not started twice"
told "start 1 of 3: openbox ended with status 141 at its start; it said: Failed to open the \
display (stand-in, start 1)" || fail "ends at its first start: the first start's failure untold"
told 'start 2 of 3: openbox started' || fail "ends at its first start: the second start untold"
told 'managed by openbox' || fail "ends at its first start: the command did not run under openbox"

# Never starts: each start says something of its own.
stand_in never 'echo "no screen for start $start (stand-in)"
exit 3'
output=$(PATH=$scratch/never/bin:$PATH bash "$support/run_with_window_manager.sh" openbox \
  "${command[@]}" "$scratch/never" 2>&1)
status=$?
echo "$output"
[ "$status" = 1 ] || fail "never starts: status $status, not 1"
[ "$(cat "$scratch/never/starts")" = 3 ] || fail "never starts: not started three times"
[ ! -e "$scratch/never/ran" ] || fail "never starts: the command ran"
for start in 1 2 3; do
  told "start $start of 3: openbox ended with status 3 at its start; it said: no screen for start \
$start (stand-in)" || fail "never starts: start $start's failure is not told"
done

[ "$failures" = 0 ]
