# tests/program/scratch_run.sh: sourced by the tests that start the program. Makes a scratch
# folder, $work, named from the prefix given; at exit ends the program started as $pid, if it
# still runs, and removes the folder. fail MESSAGE ends the test as failed.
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
