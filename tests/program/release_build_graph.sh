#!/usr/bin/env bash
# The program as the run command builds it (Release, tests off, only the program's target), read
# from its build graph, which is configured in a scratch folder and not built:
# - it holds no interface-test seam: every source compiled into the program, its libraries
#   included, is read for the name of the variable that switches the seam on (VARNOTH_TEST_UI) and
#   for the class that answers prompts from a script (ScriptedUiServices);
# - building it makes everything that `cmake --install` then takes from the build folder (fonts,
#   games database, help page, icons), so that the install command works after the run command.
# Usage: release_build_graph.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

work=$(mktemp -d /tmp/varnoth-release-graph-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cmake -S "$source_dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOTH_TESTS=OFF \
  >"$work/configure.log" 2>&1 || {
  cat "$work/configure.log"
  fail "configuring the Release program"
}
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$work/CMakeCache.txt" || fail "not a Release tree"

# The compile commands of everything the program is linked from: the source follows "-c".
ninja -C "$work" -t commands varnoth >"$work/commands.txt" || fail "ninja -t commands varnoth"
mapfile -t sources < <(grep -oE ' -c [^ ]+\.(cpp|cc|c)( |$)' "$work/commands.txt" |
  sed -E 's/^ -c //; s/ $//' | sort -u)
[ "${#sources[@]}" -gt 0 ] || fail "no source compiled into the program"
main_found=0
for source in "${sources[@]}"; do
  if [[ $source == */app/program/main.cpp ]]; then
    main_found=1
  fi
done
[ "$main_found" -eq 1 ] || fail "the program's main.cpp is not in its build graph"

status=0
generated=0
for source in "${sources[@]}"; do
  # Sources the build writes from data (opening tables, pictures) do not exist until it runs.
  if [[ $source == "$work"/* ]]; then
    generated=$((generated + 1))
    continue
  fi
  [ -f "$source" ] || fail "$source is in the build graph but not in the tree"
  for marker in VARNOTH_TEST_UI ScriptedUiServices; do
    if grep -qF "$marker" "$source"; then
      echo "$source is compiled into the Release program and holds $marker"
      status=1
    fi
  done
done
if grep -q 'scripted' "$work/commands.txt"; then
  echo "the Release program's build names a scripted source"
  status=1
fi
[ "$status" -eq 0 ] &&
  echo "${#sources[@]} sources of the Release program ($generated written from data), none holds the seam"

# Each file the install takes from the build folder is written by a command of the program's build:
# its own path, or its folder for the tools that write a whole folder, is named there.
# (The install scripts name the files they copy, the scripts of the folders below and the manifest.)
mapfile -t installed < <(find "$work" -name cmake_install.cmake -exec grep -ohE '"'"$work"'/[^"]+"' {} + |
  tr -d '"' | grep -vE '/cmake_install\.cmake$|CMAKE_INSTALL_MANIFEST' | sort -u)
[ "${#installed[@]}" -gt 0 ] || fail "the install takes nothing from the build folder"
for file in "${installed[@]}"; do
  [ "$file" = "$work/app/varnoth" ] && continue
  if ! grep -qF -- "$file" "$work/commands.txt" &&
    ! grep -qE -- "$(dirname "$file")( |\$)" "$work/commands.txt"; then
    echo "building the program does not make ${file#"$work"/}, which the install takes"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "building the program makes the ${#installed[@]} files the install takes"
exit "$status"
