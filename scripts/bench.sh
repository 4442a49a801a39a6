#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (all, or those named as arguments, e.g.
# scripts/bench.sh index_bench).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOTH_BENCH=ON \
  -DVARNOTH_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(cd "$root/bench" && ls -1 *_bench.cpp 2>/dev/null | sed 's/\.cpp$//')
fi
for name in "${names[@]}"; do
  echo "== $name"
  "$build/bench/$name"
done
