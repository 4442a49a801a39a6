#!/usr/bin/env bash
# Installs the build tree into a scratch prefix, checks the installed files (program, chess fonts in
# the data folder and among the system's fonts, help page, licence, desktop entry, ECH type with the
# icon of its files, program icon), and starts the installed program with no other copy of its
# data in reach and its bin folder writable (as for root, or a prefix of one's own): its window
# must show the collection it was given, no box about the chess fonts may appear, and neither at
# start nor at exit may it write anything into bin (its settings and temporary folder go to
# $XDG_CONFIG_HOME/varnoth).
# Needs a display (DISPLAY) and xdotool. Usage: install_test.sh BUILD_DIR COLLECTION
set -euo pipefail
build=$1
collection=$2

source "$(dirname "$0")/scratch_run.sh" varnoth-install

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}

fonts=(alpha kelvadour maya merida motif)
families=("Chess Alpha" "Chess Kelvadour" "Chess Maya" "Chess Merida" "Chess Motif")
ech_icon=application-x-varnoth-ech
expected=(bin/varnoth share/varnoth/varnoth.html share/doc/varnoth/COPYING
          share/applications/varnoth.desktop share/mime/packages/varnoth.xml
          share/icons/hicolor/scalable/apps/varnoth.svg
          "share/icons/hicolor/scalable/mimetypes/$ech_icon.svg")
for size in 48 64 128; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/varnoth.png"
             "share/icons/hicolor/${size}x${size}/mimetypes/$ech_icon.png")
done
for font in "${fonts[@]}"; do
  expected+=("share/varnoth/Fonts/$font.ttf" "share/fonts/varnoth/$font.ttf")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done

# The families that fontconfig reads from the installed fonts are the faces the program and its
# RTF documents name.
for i in "${!fonts[@]}"; do
  family=$(fc-scan --format '%{family}' "$prefix/share/fonts/varnoth/${fonts[i]}.ttf")
  [ "$family" = "${families[i]}" ] || fail "${fonts[i]}.ttf carries family '$family'"
done

report=$(desktop-file-validate "$prefix/share/applications/varnoth.desktop" 2>&1) ||
  fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
update-mime-database "$prefix/share/mime" 2>"$work/mime.log" || fail "update-mime-database"
grep -q '^application/x-varnoth-ech' "$prefix/share/mime/types" ||
  fail "the ECH type is not in the MIME database"
grep -qx "application/x-varnoth-ech:$ech_icon" "$prefix/share/mime/icons" ||
  fail "the ECH type names no icon of its own: $(cat "$prefix/share/mime/icons" 2>&1)"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefix/share/doc/varnoth/COPYING" &&
  grep -q 'Version 3, 29 June 2007' "$prefix/share/doc/varnoth/COPYING" ||
  fail "share/doc/varnoth/COPYING is not the GPL version 3"

# The installed program, with its settings in a scratch home and its data only where it was
# installed (the toolkit needs the system's data folder, which holds no data of the program's
# unless it was installed there too).
[ -w "$prefix/bin" ] || fail "the scratch prefix's bin folder is not writable"
mkdir -p "$work/home" "$work/config" "$work/games" "$work/empty"
name=installed-check-$$.pgn
cp "$collection" "$work/games/$name"
# The toolkit's libraries keep caches to the end of the process, which a sanitizer build's leak
# check would report at exit: leaks are the unit tests' business, not this one's.
env -u VARNOTH_HOME HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/empty" \
  XDG_DATA_DIRS=/usr/share ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$prefix/bin/varnoth" "$work/games/$name" >"$work/out.log" 2>&1 &
pid=$!

# What lies in bin besides the program.
bin_extras() {
  find "$prefix/bin" -mindepth 1 ! -path "$prefix/bin/varnoth" -printf '%P\n'
}

# Polls the windows until the collection shows, a font box shows, or the program ends; a box is
# never waited on, and a program that shows neither within two minutes fails.
shown=""
for _ in $(seq 1 240); do
  windows=$(xwininfo -root -tree 2>/dev/null || true)
  if grep -q '"App::InitInstance"' <<<"$windows"; then
    fail "a box about the chess fonts: $(grep 'App::InitInstance' <<<"$windows")"
  fi
  if grep -qF "$name" <<<"$windows"; then
    shown=yes
    break
  fi
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$work/out.log"
    fail "the installed program ended"
  fi
  sleep 0.5
done
[ -n "$shown" ] || fail "no window shows $name"
echo "the installed program shows $name"
extras=$(bin_extras)
[ -z "$extras" ] || fail "the installed program wrote into bin at start: $extras"
[ -d "$work/config/varnoth/Temp" ] || fail "no temporary folder in \$XDG_CONFIG_HOME/varnoth"

# Closed as a user closes it (Alt+F4, the frame's own key, so that no window manager is needed),
# it writes its settings at exit: into $XDG_CONFIG_HOME/varnoth, never into bin.
window=$(xdotool search --name "$name" | sed -n 1p || true)
[ -n "$window" ] || fail "xdotool finds no window named $name"
timeout 30 xdotool windowfocus --sync "$window" key --clearmodifiers alt+F4 ||
  fail "xdotool could not type Alt+F4 into the window"
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the installed program did not end after Alt+F4"
fi
wait "$pid" || fail "the installed program ended with status $?: $(cat "$work/out.log")"
pid=""
extras=$(bin_extras)
[ -z "$extras" ] || fail "the installed program wrote into bin at exit: $extras"
[ -s "$work/config/varnoth/varnoth.ini" ] ||
  fail "no settings file in \$XDG_CONFIG_HOME/varnoth after exit"
echo "the installed program wrote nothing into bin"
