#!/usr/bin/env bash
# Installs what building Quillmoor needs on Debian 12, and nothing when it is all there.
# `setup.sh web` adds what the browser build and its test need (scripts/web.sh).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  strace  # a files test watches a save flush its folder
  # the authoring tools: texts as CSV and PO, and what their tests run (gettext, Tiled)
  libcsv-dev libgettextpo-dev gettext tiled
  libvorbis-dev  # make-sounds encodes the music as Ogg Vorbis
  # the game's real window on a virtual display, driven and photographed as a player would
  xvfb xdotool x11-utils x11-apps imagemagick
)
if [ "${1:-}" = web ]; then
  packages+=(emscripten chromium dpkg-dev xz-utils python3 python3-fonttools)
  # Any npm will do for the browser test's packages; Debian's only where there is none.
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
# Wait for another installer holding the package lock instead of failing at once.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
"${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
