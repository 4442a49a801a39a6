#!/usr/bin/env bash
# Installs what building and testing Varnoth needs on Debian 12, when it is missing.
# Idempotent and quiet when everything is already there. Run as root (or with sudo at hand).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libzstd-dev
  clang-format
  xz-utils
  pgn-extract
)
# clang and its libFuzzer runtime, for scripts/fuzz.sh.
packages+=(clang)
# A real RTF reader for the test that opens the RTF game document (LibreOffice Writer, headless).
packages+=(libreoffice-writer-nogui)
# Windows (wxWidgets on GTK3) and a virtual X server with a font for the tests that need a display.
packages+=(libwxgtk3.2-dev xvfb xauth fonts-dejavu-core)
# GTK's headers, for the menu key texts that the toolkit cannot show by itself.
packages+=(libgtk-3-dev)
# Three window managers (openbox and icewm stacking, i3 tiling), and xprop to see them running,
# for the window tests that need one; libXtst, through which those tests read what the program
# asks of the window manager.
packages+=(openbox icewm i3-wm x11-utils libxtst-dev)
# The list of installed fonts (fontconfig).
packages+=(libfontconfig-dev)
# Pictures: glyphs through FreeType, PNG and JPEG files, giflib to check our GIF output, a font
# with chess glyphs for the glyph tests.
packages+=(libfreetype-dev libpng-dev libjpeg-dev libgif-dev fonts-dejavu-core)
# The chess fonts are made at build time with FontForge and Shapely from the chess symbols of
# DejaVu Sans, FreeSerif and Noto Sans Symbols2.
packages+=(python3-fontforge python3-shapely fonts-dejavu-core fonts-freefont-ttf fonts-noto-core)
# The tool-bar pictures are drawn from their SVG files at build time with rsvg-convert.
packages+=(librsvg2-bin)
# A real UCI engine for the engine driver's tests (Debian puts it in /usr/games).
packages+=(stockfish)
# The desktop's opener (xdg-open), which hands the help page, error lists, RTF documents and web
# pages to the programs the desktop associates with them.
packages+=(xdg-utils)
# The desktop's programs and its "open with" chooser (GIO and GTK headers); the application icon
# drawn from its SVG (rsvg-convert); the installed desktop entry checked (desktop-file-validate)
# and the installed program's windows found (xwininfo).
packages+=(libgtk-3-dev librsvg2-bin desktop-file-utils x11-utils)
# Keys typed into the installed program's window by the install test (xdotool); windows
# maximised and restored as the window manager's own commands do by the placement tests (wmctrl).
packages+=(xdotool wmctrl)

missing=()
for p in "${packages[@]}"; do
  if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != "install ok installed" ]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
