#!/usr/bin/env bash
# Builds the tests of the code that runs on several threads (the parallel reading of every game,
# the engine thread, its driver and its report queue) with ThreadSanitizer, and runs them; fails
# on any data race. Only the model libraries and that one test program are built, in build/tsan.
# VARNOTH_JOBS sets how many build steps run at once (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build/tsan"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOTH_TSAN=ON \
  -DVARNOTH_WERROR=ON -DVARNOTH_TESTS=ON >/dev/null
cmake --build "$build" -j "${VARNOTH_JOBS:-$(nproc)}" --target varnoth_thread_tests
TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
  "$build/tests/varnoth_thread_tests" "$@"
