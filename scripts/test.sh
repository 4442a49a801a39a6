#!/usr/bin/env bash
# Sets up what is missing, builds every test with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs them all, those that need a display on a virtual X server.
# Usage: scripts/test.sh [extra ctest arguments]
# VARNOTH_JOBS sets how many build steps, and then tests, run at once (default: the number of
# processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build/test"
jobs=${VARNOTH_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DVARNOTH_SANITIZE=ON -DVARNOTH_WERROR=ON -DVARNOTH_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
# The programs of the desktop (opener, viewers, editors, browsers, terminals) are stand-ins while
# the tests run, as the tests' definitions say: a test that starts one fails at once, and so does
# the run, listing them. Tests labelled `gui` need a display: they run on a virtual X server of
# their own. GTK's accessibility bridge and settings store stay off, so that no desktop service is
# needed.
status=0
ctest --output-on-failure -j "$jobs" -LE gui "$@" || status=$?
NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j "$jobs" -L gui "$@" || status=$?
exit "$status"
