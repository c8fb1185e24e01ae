#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a plain build, once under the address
# and undefined-behaviour sanitizers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
werror=OFF
[ -n "${CI:-}" ] && werror=ON

run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  echo "== $name build"
  cmake -S "$root" -B "$build" -G Ninja -DQUILLMOOR_WERROR="$werror" "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  echo "== $name tests"
  (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

# Headless SDL everywhere: no window, no sound card, no real per-user folder.
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch"

run_suite tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_SANITIZE=ON -DQUILLMOOR_BUILD_BENCH=OFF
