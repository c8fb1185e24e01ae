#!/usr/bin/env bash
# The game's path search beside an independent reference search (pathref), on the same maps, in
# one run: the walks compared line for line, the time a query takes in process, and the time a
# query takes as whole processes (start, read the map, build it, answer, print) on 256² maps.
#
#   bench/path_vs_reference.sh [BUILD_DIR] [REFERENCE_DIR]
#
# BUILD_DIR is a Release build holding bench/quillmoor_path_grid (default build-rel).
# REFERENCE_DIR holds the reference's sources and Makefile (default $QUILLMOOR_PATHREF, else
# ../shared/tools/pathref beside the checkout, or beside the main checkout of a worktree).
# Without it the script says so and stops, with success: the reference is not part of the
# project and may be missing (on CI, for one).
# The reference's in-process figures come from its own timing program, which needs Boost Graph
# (libboost-graph-dev); without it only the walks and the whole processes are compared.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$top/build-rel}"
reference="${2:-${QUILLMOOR_PATHREF:-$top/../shared/tools/pathref}}"
if [ -z "${2:-}${QUILLMOOR_PATHREF:-}" ] && [ ! -d "$reference" ]; then
  # A worktree: beside the main checkout instead.
  common="$(git -C "$top" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)"
  [ -n "$common" ] && reference="$(dirname "$common")/../shared/tools/pathref"
fi
game="$build/bench/quillmoor_path_grid"
reps="${QUILLMOOR_PATH_REPS:-5}"          # fresh maps a query set is timed on, in process
processes="${QUILLMOOR_PATH_PROCESSES:-30}"  # whole runs of each program on each 256² map

if [ ! -f "$reference/Makefile" ]; then
  echo "path_vs_reference: no reference search at $reference: skipped"
  exit 0
fi
if [ ! -x "$game" ]; then
  echo "path_vs_reference: $game is missing; build the target quillmoor_path_grid" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
make -s -C "$reference" BIN="$bin" "$bin/pathref" "$bin/pathgen" >/dev/null
inprocess=1
make -s -C "$reference" BIN="$bin" "$bin/pathbench" >/dev/null 2>&1 || inprocess=0

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# The maps the reference's timing program draws for itself: the same styles, densities, seeds
# and query counts, written out by its generator so that both programs read the same files.
seed=1000
names=()
for size in 256 1024; do
  queries=$([ "$size" = 256 ] && echo 100 || echo 30)
  for kind in "field 0.10" "field 0.25" "field 0.40" "walls 0.10" "walls 0.25" "walls 0.40" \
    "maze 0"; do
    read -r style density <<<"$kind"
    set -- "$style" "$density"
    seed=$((seed + 1))
    if [ "$1" = maze ]; then name="$size maze"; else name="$size $1 $(awk "BEGIN{print $2*100}")%"; fi
    file="$work/$size-$1-$2.map"
    "$bin/pathgen" --size "$size" --style "$1" --density "$2" --seed "$seed" --objects 0.01 \
      --max-objects 512 --corridor 1 --braid 0.1 --queries "$queries" --qmode bench >"$file"
    names+=("$name|$file")
  done
done

failed=0
for entry in "${names[@]}"; do
  file="${entry#*|}"
  if ! cmp -s <("$bin/pathref" "$file") <("$game" "$file"); then
    echo "path_vs_reference: the walks differ on ${entry%%|*}" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "walks: the same on every map, line for line"

declare -A theirs=()
if [ "$inprocess" = 1 ]; then
  "$bin/pathbench" --sizes 256,1024 --reps "$reps" --no-literal --no-membench \
    --flood-budget 0.5 >/dev/null 2>"$work/pathbench.err" || inprocess=0
  current=""
  while IFS= read -r line; do
    if [[ "$line" =~ ^\[(.*)\]\ [0-9]+\ queries ]]; then current="${BASH_REMATCH[1]}"; fi
    if [[ "$line" =~ fast\ ([0-9.]+)\ us/q ]]; then theirs["$current"]="${BASH_REMATCH[1]}"; fi
  done <"$work/pathbench.err"
fi

echo
echo "In process, µs a query (median of $reps fresh maps, every query in order on one map):"
echo
echo "| map | game | reference | game / reference | game bytes/cell |"
echo "|---|---|---|---|---|"
for entry in "${names[@]}"; do
  name="${entry%%|*}"
  file="${entry#*|}"
  read -r _ ours _ _ _ _ _ bytes < <("$game" --time "$reps" "$file")
  ref="${theirs[$name]:-}"
  if [ -n "$ref" ]; then
    ratio=$(awk "BEGIN{printf \"%.2f\", $ours/$ref}")
  else
    ref="-"
    ratio="-"
  fi
  echo "| $name | $ours | $ref | $ratio | $bytes |"
done
[ "$inprocess" = 1 ] || echo "(no in-process figures of the reference: its timing program needs Boost Graph)"

echo
echo "Whole processes on 256² maps, µs a query (CPU time of $processes runs, the two programs"
echo "taking turns, over all their queries):"
echo
echo "| map | game | reference | game / reference |"
echo "|---|---|---|---|"
TIMEFORMAT='%U %S'
cpu() {  # seconds of CPU that $processes runs of "$@" took
  local t
  t=$({ time (for _ in $(seq "$processes"); do "$@" >/dev/null; done); } 2>&1)
  awk -v t="$t" 'BEGIN{split(t, a, " "); print a[1] + a[2]}'
}
for entry in "${names[@]}"; do
  name="${entry%%|*}"
  file="${entry#*|}"
  case "$name" in 256*) ;; *) continue ;; esac
  queries=$(grep -cE '^ *-?[0-9]+ +-?[0-9]+ +-?[0-9]+ +-?[0-9]+' "$file" || true)
  ours=0
  ref=0
  for _ in 1 2; do  # in turns, so that a change of load weighs on both alike
    ours=$(awk "BEGIN{print $ours + $(cpu "$game" "$file")}")
    ref=$(awk "BEGIN{print $ref + $(cpu "$bin/pathref" "$file")}")
  done
  awk -v n="$name" -v g="$ours" -v r="$ref" -v q="$queries" -v p="$processes" 'BEGIN{
    d = 2 * p * q; printf "| %s | %.1f | %.1f | %.2f |\n", n, g / d * 1e6, r / d * 1e6, g / r }'
done
exit "$failed"
