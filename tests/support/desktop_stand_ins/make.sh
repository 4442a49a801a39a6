#!/bin/bash
# tests/support/desktop_stand_ins/make.sh: run before the tests (the tests' fixture). Makes
# stand-ins (stand_in.sh) for the programs of the desktop in FOLDER/bin, and settings, data and
# cache homes for the tests in FOLDER, whose only desktop application, the default for every kind
# of file and address the program opens, is a stand-in too. The tests have FOLDER/bin first on
# PATH and those homes as theirs (tests/CMakeLists.txt): the desktop's programs, started through
# the opener command or launched by GIO from a desktop entry, are never reached, whatever reaches a
# stand-in fails its test and is listed in FOLDER/started.log, and what the toolkit and the window
# managers keep of a run (recent files, logs) stays in FOLDER.
# Usage: make.sh FOLDER (made anew)
set -eu
stand_ins_folder=$1
stand_in_program="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/stand_in.sh"
rm -rf "$stand_ins_folder"
mkdir -p "$stand_ins_folder/bin" "$stand_ins_folder/data/applications" "$stand_ins_folder/config" \
  "$stand_ins_folder/cache"
# Openers, browsers, editors and viewers, terminals (those GIO looks for to run a program that
# needs one included) and file managers. The office suite is not among them: tests of RTF
# documents run it without a window (--headless), with a profile of their own.
for stand_in_name in xdg-open xdg-email gio gvfs-open gnome-open kde-open kde-open5 kioclient5 \
  exo-open mimeopen see edit view run-mailcap open sensible-browser x-www-browser www-browser \
  firefox firefox-esr chromium google-chrome sensible-editor editor vi vim gvim nano emacs gedit \
  gnome-text-editor mousepad kate kwrite x-terminal-emulator \
  xdg-terminal-exec xterm uxterm nxterm color-xterm rxvt urxvt dtterm gnome-terminal kgx \
  mate-terminal xfce4-terminal lxterminal tilix konsole nautilus thunar pcmanfm dolphin \
  desktop-application; do
  ln -s "$stand_in_program" "$stand_ins_folder/bin/$stand_in_name"
done
# The desktop entry's command: the stand-in's path, or its name (found in PATH) when the path holds
# a character that desktop entries quote (GIO then takes the quotes as part of the program's name).
stand_in_exec="$stand_ins_folder/bin/desktop-application"
case $stand_in_exec in
  *[[:space:]\"\'\\\>\<~\|\&\;\$\*\?#\(\)\`%=]*) stand_in_exec=desktop-application ;;
esac
stand_in_types="text/plain;text/html;application/rtf;text/rtf;application/vnd.chess-pgn;"
stand_in_types+="application/x-chess-pgn;application/octet-stream;inode/directory;"
stand_in_types+="x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/file;"
cat >"$stand_ins_folder/data/applications/varnoth-desktop-stand-in.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Desktop stand-in
Exec=$stand_in_exec %u
MimeType=$stand_in_types
ENTRY
{
  echo "[Default Applications]"
  IFS=';' read -ra stand_in_list <<<"$stand_in_types"
  for stand_in_type in "${stand_in_list[@]}"; do
    echo "$stand_in_type=varnoth-desktop-stand-in.desktop"
  done
} >"$stand_ins_folder/config/mimeapps.list"
: >"$stand_ins_folder/started.log"
