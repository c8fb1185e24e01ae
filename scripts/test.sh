#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: once in a plain build (whose tests include the
# clang-format check), then clang-tidy on the changed code, once under the address and
# undefined-behaviour sanitizers; then fuzzes the readers and the whole level scene for a short
# while each.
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
# Every fuzz target (libFuzzer, clang, a build of its own) for a share of a bounded time:
# QUILLMOOR_FUZZ_SECONDS, 60 by default, is the stage's length, with the targets in two lanes side
# by side (one after the other on one core, each then taking half its share). The save file's
# reader and the whole level scene take the largest shares; the other readers (the world map, the
# settings, language files, a record's JSON, the translators' CSV and PO files, Tiled maps, script
# lines, and the world map window) the rest. A finding stops the run; its input is kept in the
# fuzz build folder.
fuzz_seconds="${QUILLMOOR_FUZZ_SECONDS:-60}"
fuzz_build="$root/build/fuzz"
stage "fuzz build"
CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DQUILLMOOR_WERROR="$werror" -DQUILLMOOR_BUILD_TESTS=OFF -DQUILLMOOR_BUILD_BENCH=OFF \
  -DQUILLMOOR_BUILD_FUZZ=ON >/dev/null
# Each target: its name, its share of a lane (the shares of a lane make 60), its dictionary (or
# -), and the files of its first corpus: fuzz/*_seeds hold inputs that broke a reader once.
fuzz_lane_a=(
  "save_file 24 nrbf.dict $root/tests/data/nrbf/*.nrbf"
  "record_json 8 - $root/tests/data/nrbf/*.json"
  "settings 4 - $root/fuzz/settings_seeds/*"
  "world_map 6 - $root/assets/Map/worlds.json $root/fuzz/map_seeds/*"
  "language_file 6 - $root/assets/localization_*.json"
  "texts_csv 6 - $root/fuzz/texts_seeds/*.csv"
  "texts_po 6 - $root/fuzz/texts_seeds/*.po"
)
level_seeds="$root/assets/Levels/*.json $root/fuzz/level_seeds/*.json"
level_seeds+=" $root/tests/data/designer/broken/Levels/*.json $root/tests/data/levels/world09_*.json"
fuzz_lane_b=(
  "level_scene 24 level.dict $level_seeds"
  "map_window 12 - $root/assets/Map/worlds.json $root/fuzz/map_seeds/*"
  "script_lines 12 - $root/fuzz/script_seeds/*"
  "tiled_map 12 - $root/fuzz/tiled_seeds/*.tmj"
)
fuzz_names=()
for entry in "${fuzz_lane_a[@]}" "${fuzz_lane_b[@]}"; do
  read -r name _ <<<"$entry"
  fuzz_names+=("${name}_fuzz")
done
cmake --build "$fuzz_build" --target "${fuzz_names[@]}" -j "$jobs"
# In memory where the system has room for it (/dev/shm): the targets that write files on every
# input would otherwise spend their time waiting on the disk's flushes.
fuzz_scratch="$(mktemp -d /dev/shm/quillmoor-fuzz-XXXXXX 2>/dev/null || mktemp -d)"
trap 'stage_summary; rm -rf "$scratch" "$fuzz_scratch"' EXIT

# Runs one target ("name share dictionary seeds..."), its report in $scratch/fuzz-NAME.log;
# `lanes` says how many lanes share the stage.
fuzz_one() {
  local name share dict seeds seconds corpus log
  read -r name share dict seeds <<<"$1"
  seconds=$(( fuzz_seconds * share * lanes / 120 ))
  [ "$seconds" -ge 1 ] || seconds=1
  corpus="$scratch/fuzz-corpus/$name" log="$scratch/fuzz-$name.log"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the seeds are globs
  cp $seeds "$corpus"/
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
    -print_final_stats=1 -artifact_prefix="$fuzz_build/$name-")
  [ "$dict" = - ] || options+=(-dict="$root/fuzz/$dict")
  # The PO reader's library leaks a little of its own, which fuzz/lsan.supp names by whole stacks.
  local asan=""
  [ "$name" != texts_po ] || asan=fast_unwind_on_malloc=0
  # The targets make their scratch folders (assets, data, files to import) in $fuzz_scratch.
  if ! TMPDIR="$fuzz_scratch" ASAN_OPTIONS="$asan" LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp" \
    "$fuzz_build/fuzz/${name}_fuzz" "${options[@]}" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzzing $name found a problem; the input is in $fuzz_build" >&2
    return 1
  fi
  echo "$name, $seconds s: $(grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$log" |
    tr '\n' ' ')"
}
fuzz_lane() {
  local entry
  for entry in "$@"; do fuzz_one "$entry" || return 1; done
}

if [ "$jobs" -ge 2 ]; then
  lanes=2
  stage "fuzz runs, $fuzz_seconds s in two lanes side by side"
  fuzz_lane "${fuzz_lane_a[@]}" >"$scratch/fuzz-report" 2>&1 &
  lane_a=$!
  lane_b_status=0
  fuzz_lane "${fuzz_lane_b[@]}" || lane_b_status=$?
  lane_a_status=0
  wait "$lane_a" || lane_a_status=$?
  cat "$scratch/fuzz-report"
  [ "$lane_a_status" -eq 0 ] && [ "$lane_b_status" -eq 0 ] || exit 1
else
  lanes=1
  stage "fuzz runs, $fuzz_seconds s"
  fuzz_lane "${fuzz_lane_a[@]}" "${fuzz_lane_b[@]}" || exit 1
fi
