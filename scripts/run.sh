#!/usr/bin/env bash
# Sets up what is missing, builds the program (Release) and starts it; an argument names the game
# file to open. Usage: scripts/run.sh [file]
# VARNOTH_JOBS sets how many build steps run at once (default: the number of processors).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOTH_TESTS=OFF >/dev/null
cmake --build "$build" -j "${VARNOTH_JOBS:-$(nproc)}" --target varnoth
exec "$build/app/varnoth" "$@"
