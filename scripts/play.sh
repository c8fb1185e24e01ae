#!/usr/bin/env bash
# Sets up, builds the game and its tools, and starts the game in a window. Arguments go to the
# game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUILLMOOR_BUILD_TESTS=OFF -DQUILLMOOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target quillmoor quillmoor-tools
exec "$build/quillmoor" "$@"
