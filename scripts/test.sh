#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a plain build (whose tests include the
# clang-format check), then clang-tidy on the changed code, once under the address and
# undefined-behaviour sanitizers; then fuzzes the save file's reader and the whole level scene
# for a short while each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Each stage says when it ends how long it took: wall time, and the CPU time of what it ran
# (on a shared machine the CPU time is the steadier figure). A table of them closes the run.
stage_name="" stage_wall=0 stage_cpu=0 stage_table=""
ticks="$(getconf CLK_TCK)"
stage() {
  local now cpu line
  now="$(date +%s.%N)"
  # This shell's finished children, user + sys (fields 16 and 17 of its stat).
  cpu="$(awk -v t="$ticks" '{ print ($16 + $17) / t }' "/proc/$$/stat")"
  if [ -n "$stage_name" ]; then
    line="$(awk -v n="$stage_name" -v a="$stage_wall" -v b="$now" -v c="$stage_cpu" -v d="$cpu" \
      'BEGIN { printf "%-24s %7.1f s wall %8.1f s CPU", n, b - a, d - c }')"
    echo "== took: $line"
    stage_table+="$line"$'\n'
  fi
  stage_name="$1" stage_wall="$now" stage_cpu="$cpu"
  if [ -n "$1" ]; then echo "== $1"; fi
}
stage_summary() {
  stage ""
  if [ -n "$stage_table" ]; then printf '== stage times (%s jobs)\n%s' "$jobs" "$stage_table"; fi
}

# QUILLMOOR_JOBS caps the build and test jobs (several builds sharing one machine).
jobs="${QUILLMOOR_JOBS:-$(nproc)}"
stage setup
"$root/scripts/setup.sh"
werror=OFF
[ -n "${CI:-}" ] && werror=ON

run_suite() {
  local name="$1"; shift
  local build="$root/build/$name"
  stage "$name build"
  cmake -S "$root" -B "$build" -G Ninja -DQUILLMOOR_WERROR="$werror" "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  stage "$name tests"
  (cd "$build" && ctest --output-on-failure -j "$jobs" --timeout 300)
}

# Headless SDL everywhere: no window, no sound card, no real per-user folder.
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
scratch="$(mktemp -d)"
trap 'stage_summary; rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch"

# These builds are for running the tests, not for stepping through: they carry line tables only
# (-g1), which still give a crash's backtrace and a sanitizer's report their functions, files and
# lines, in about half the compile time of full debug information.
run_suite tests -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
stage clang-tidy
QUILLMOOR_JOBS="$jobs" "$root/scripts/tidy.sh" "$root/build/tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQUILLMOOR_SANITIZE=ON \
  -DQUILLMOOR_BUILD_BENCH=OFF

# --- The browser version -----------------------------------------------------------------------
# Only when asked (QUILLMOOR_WEB=1, as CI does): builds the page with scripts/web.sh, then plays
# it in headless Chromium on a phone's touch screen (tests/web). The test skips, saying so, where
# there is no Chromium.
if [ "${QUILLMOOR_WEB:-}" = 1 ]; then
  stage "web build"
  QUILLMOOR_JOBS="$jobs" "$root/scripts/web.sh"
  stage "web tests"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  QUILLMOOR_WEB_PAGE="$root/build/web/page" node --test "$root/tests/web/browser_test.mjs"
else
  echo "== web tests skipped: QUILLMOOR_WEB=1 builds the browser version and plays it"
fi

# --- Fuzzing ------------------------------------------------------------------------------------
# The save file's reader under libFuzzer (clang, a build of its own), for a bounded time:
# QUILLMOOR_FUZZ_SECONDS, 60 by default. A finding stops the run; its input is kept in the
# fuzz build folder.
fuzz_seconds="${QUILLMOOR_FUZZ_SECONDS:-60}"
fuzz_build="$root/build/fuzz"
stage "fuzz build"
CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DQUILLMOOR_WERROR="$werror" -DQUILLMOOR_BUILD_TESTS=OFF -DQUILLMOOR_BUILD_BENCH=OFF \
  -DQUILLMOOR_BUILD_FUZZ=ON >/dev/null
cmake --build "$fuzz_build" --target save_file_fuzz level_scene_fuzz -j "$jobs"
corpus="$scratch/fuzz-corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/nrbf/*.nrbf "$corpus"/
fuzz_save_file() {
  if ! "$fuzz_build/fuzz/save_file_fuzz" -max_total_time="$fuzz_seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -dict="$root/fuzz/nrbf.dict" -print_final_stats=1 \
    -artifact_prefix="$fuzz_build/" "$corpus" >"$scratch/fuzz.log" 2>&1; then
    tail -n 60 "$scratch/fuzz.log"
    echo "fuzzing found a problem; the input is in $fuzz_build" >&2
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/fuzz.log"
}

# The whole level scene, for QUILLMOOR_LEVEL_FUZZ_SECONDS (30 by default): new level files built
# into the real "Level" scene on the headless backend and stepped, from the shipped levels,
# fuzz/level_seeds (files that broke it once) and the tests' broken levels as seeds. Its scratch
# assets folder goes under $scratch.
level_fuzz_seconds="${QUILLMOOR_LEVEL_FUZZ_SECONDS:-30}"
level_corpus="$scratch/level-corpus"
mkdir -p "$level_corpus"
cp "$root"/assets/Levels/*.json "$root"/fuzz/level_seeds/*.json \
  "$root"/tests/data/designer/broken/Levels/*.json "$root"/tests/data/levels/world09_*.json \
  "$level_corpus"/
fuzz_level_scene() {
  if ! TMPDIR="$scratch" "$fuzz_build/fuzz/level_scene_fuzz" -max_total_time="$level_fuzz_seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -dict="$root/fuzz/level.dict" \
    -print_final_stats=1 -artifact_prefix="$fuzz_build/" "$level_corpus" \
    >"$scratch/level-fuzz.log" 2>&1; then
    tail -n 60 "$scratch/level-fuzz.log"
    echo "fuzzing the level scene found a problem; the input is in $fuzz_build" >&2
    return 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/level-fuzz.log"
}

# Each fuzzer runs on one core for its whole time: with two or more, they run side by side.
if [ "$jobs" -ge 2 ]; then
  stage "fuzz runs, $fuzz_seconds s and $level_fuzz_seconds s side by side"
  fuzz_save_file >"$scratch/fuzz-report" 2>&1 &
  save_fuzzer=$!
  level_status=0
  fuzz_level_scene || level_status=$?
  save_status=0
  wait "$save_fuzzer" || save_status=$?
  cat "$scratch/fuzz-report"
  [ "$save_status" -eq 0 ] && [ "$level_status" -eq 0 ] || exit 1
else
  stage "fuzz run, $fuzz_seconds s"
  fuzz_save_file || exit 1
  stage "level scene fuzz run, $level_fuzz_seconds s"
  fuzz_level_scene || exit 1
fi
