#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (all, or those named as arguments, e.g.
# scripts/bench.sh index_bench). Fails when the master-games collection or pgn-extract, which the
# collection benchmarks measure against, is missing, or when any benchmark fails. VARNOTH_JOBS
# sets how many build steps run at once (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

# The collection is looked for where the benchmarks look (VARNOTH_SHARED_DATA in
# bench/CMakeLists.txt: the shared data folder beside the repository), unless
# VARNOTH_MASTER_GAMES_XZ names another file.
games="${VARNOTH_MASTER_GAMES_XZ:-$(cd "$root/.." && pwd)/shared/data/master-games.pgn.xz}"
if [ ! -r "$games" ]; then
  echo "bench.sh: the master-games collection is missing: looked for $games" >&2
  echo "  (put master-games.pgn.xz in the shared data folder beside the repository, or name" >&2
  echo "  the file in VARNOTH_MASTER_GAMES_XZ)" >&2
  exit 1
fi
mapfile -t candidates < <(dpkg -L pgn-extract 2>/dev/null | grep '/pgn-extract$' || true)
peer=""
for f in "${candidates[@]}"; do
  if [ -f "$f" ] && [ -x "$f" ]; then
    peer=$f
    break
  fi
done
if [ -z "$peer" ]; then
  echo "bench.sh: pgn-extract is missing: \`dpkg -L pgn-extract\` names no executable" >&2
  echo "  (install the Debian package pgn-extract: scripts/setup.sh)" >&2
  exit 1
fi

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOTH_BENCH=ON \
  -DVARNOTH_TESTS=OFF >/dev/null
cmake --build "$build" -j "${VARNOTH_JOBS:-$(nproc)}"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  mapfile -t names < <(cd "$root/bench" && ls -1 *_bench.cpp 2>/dev/null | sed 's/\.cpp$//')
fi
echo "collection: $games; peer: $peer; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
started=$SECONDS
failed=()
# Benchmarks of windows need a display: they run on a virtual X server of their own.
needs_display=(list_base_bench list_paint_bench classify_window_bench)
for name in "${names[@]}"; do
  echo "== $name"
  run=("$build/bench/$name")
  if [[ " ${needs_display[*]} " == *" $name "* ]]; then
    run=(env NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory xvfb-run -a -s "-screen 0 1280x1024x24"
      "${run[@]}")
  fi
  if ! "${run[@]}"; then
    failed+=("$name")
  fi
done
echo "benchmarks ran for $((SECONDS - started)) s; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ ${#failed[@]} -ne 0 ]; then
  echo "bench.sh: failed: ${failed[*]}" >&2
  exit 1
fi
