# tests/program/scratch_run.sh: sourced by the tests that start the program. Makes a scratch
# folder, $work, named from the prefix given; at exit ends the program started as $pid, if it
# still runs, and removes the folder. fail MESSAGE ends the test as failed; end_program WINDOW
# ends the program with Alt+F4 on its window; wait_program_end waits for its end.
# Usage: source scratch_run.sh PREFIX
work=$(mktemp -d "/tmp/$1-XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# Waits a minute at most for the end of the program started as $pid, which must be a successful
# one, after what was done to end it (said in the failure).
wait_program_end() {
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$pid" || fail "the program ended with status $?"
  pid=""
}
# Ends the program started as $pid with Alt+F4 on window and waits for its end.
end_program() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers alt+F4
  wait_program_end Alt+F4
}
