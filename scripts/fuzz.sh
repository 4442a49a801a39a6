#!/usr/bin/env bash
# Builds one libFuzzer program with clang, the libraries it tests instrumented for coverage too,
# under AddressSanitizer and UndefinedBehaviorSanitizer, and runs it from the target's seeds.
#
# Usage: scripts/fuzz.sh TARGET [seconds] [extra libFuzzer arguments]
#   TARGET   a fuzz driver's program name (tests/*/NAME_test.cpp or tests/*/core/NAME_test.cpp),
#            e.g. ech_reader_fuzz; "list" prints them.
#   seconds  how long to run (default 60); 0 only builds and runs the seeds once.
# Build folder: build/fuzz. The corpus it grows: build/fuzz/corpus/TARGET (kept between runs).
# VARNOTH_JOBS sets how many build steps run at once (default: the number of processors).
# A crashing input is written to build/fuzz/crashes/TARGET/. The seeds are read from
# tests/data/fuzz/TARGET/ and the fixtures of tests/data/ the target reads.
# To go on past crashes and collect them all: scripts/fuzz.sh TARGET 600 -fork=1 -ignore_crashes=1
# To re-run one input: build/fuzz/tests/TARGET FILE
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

targets=$(cd "$root/tests" && ls ./*/*_fuzz_test.cpp ./*/core/*_fuzz_test.cpp 2>/dev/null |
  sed -E 's|.*/(.*)_test\.cpp|\1|' | sort)
if [ $# -lt 1 ] || [ "$1" = list ]; then
  echo "usage: scripts/fuzz.sh TARGET [seconds] [libFuzzer arguments]; targets:" >&2
  echo "$targets" >&2
  [ $# -ge 1 ]
  exit
fi
target=$1
seconds=${2:-60}
shift $(($# >= 2 ? 2 : 1))
if ! grep -qx "$target" <<<"$targets"; then
  echo "fuzz.sh: no fuzz driver named $target; targets:" >&2
  echo "$targets" >&2
  exit 2
fi

bash "$root/scripts/setup.sh"
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (apt-get install clang)" >&2
  exit 2
fi

# Every library and the driver get -fsanitize=fuzzer-no-link, so that libFuzzer sees the
# coverage of the code under test and not only of the driver; the driver adds -fsanitize=fuzzer.
# Several targets may be started at once: they build one after the other.
build="$root/build/fuzz"
mkdir -p "$build"
exec 9>"$build/.build-lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DVARNOTH_SANITIZE=ON -DVARNOTH_WERROR=OFF -DVARNOTH_TESTS=ON >/dev/null
cmake --build "$build" --target "$target" -j "${VARNOTH_JOBS:-$(nproc)}"
flock -u 9
exec 9>&-

# Seeds: the target's own small corpus in the repository, and the fixtures it reads.
seeds=()
[ -d "$root/tests/data/fuzz/$target" ] && seeds+=("$root/tests/data/fuzz/$target")
case "$target" in
  pgn_*) seeds+=("$root/tests/data/pgn") ;;
  ech_*) seeds+=("$root/tests/data/ech") ;;
  lzw_*) seeds+=("$root/tests/data/lzw") ;;
esac

corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ "$seconds" = 0 ]; then
  set -- -runs=0 "$@"
else
  set -- -max_total_time="$seconds" "$@"
fi
exec "$build/tests/$target" -artifact_prefix="$crashes/" -timeout=30 -rss_limit_mb=4096 \
  -print_final_stats=1 "$@" "$corpus" "${seeds[@]}"
