#!/usr/bin/env bash
# Fails when a C++ source of ours differs from what clang-format makes of it.
set -euo pipefail
cd "$1"
format=${2:-clang-format}
mapfile -t files < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp')
[ ${#files[@]} -eq 0 ] && { echo "no sources"; exit 0; }
"$format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files formatted"
