#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the changed C++ code; any finding fails.
#
#   scripts/tidy.sh BUILD_DIR        BUILD_DIR holds compile_commands.json (any configured build)
#
# What "changed" means, first match wins:
#   QUILLMOOR_TIDY=all               every source of the project (about 18 CPU minutes)
#   QUILLMOOR_TIDY_BASE=REF          the files that differ from REF, committed or not
#   on a branch other than main      the files that differ from where it left main
#   otherwise (main, a fresh clone)  the files of the last commit, and any not committed
# A changed header brings in the sources of the same name beside it. Sources outside the build
# (the fuzz target, the browser's side) are left out.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?usage: scripts/tidy.sh BUILD_DIR}"
jobs="${QUILLMOOR_JOBS:-$(nproc)}"
cd "$root"

if ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy is not installed (scripts/setup.sh installs it); the code is not checked" >&2
  exit 0
fi
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 1; }

changed() {
  if [ "${QUILLMOOR_TIDY:-}" = all ]; then
    git ls-files
    return
  fi
  local base="${QUILLMOOR_TIDY_BASE:-}"
  if [ -z "$base" ]; then
    local branch
    branch="$(git symbolic-ref --quiet --short HEAD || true)"
    if [ -n "$branch" ] && [ "$branch" != main ] && git rev-parse --verify --quiet main >/dev/null; then
      base="$(git merge-base HEAD main)"
    elif git rev-parse --verify --quiet HEAD~1 >/dev/null; then
      base=HEAD~1
    else
      git ls-files  # a single commit: all of it is new
      return
    fi
  fi
  git diff --name-only --diff-filter=d "$base" --
  git ls-files --others --exclude-standard
}

# The translation units to check: changed sources, and the sources beside changed headers, that
# the build compiles.
mapfile -t units < <(
  changed | sed -n -E 's/\.(cpp|hpp|h)$//p' | sort -u | while read -r stem; do
    [ -f "$stem.cpp" ] && echo "$stem.cpp"
  done | while read -r unit; do
    grep -q "\"file\": \"$root/$unit\"" "$build/compile_commands.json" && echo "$unit"
  done || true)

if [ ${#units[@]} -eq 0 ]; then
  echo "clang-tidy: no changed source to check"
  exit 0
fi
echo "clang-tidy: ${#units[@]} changed source(s)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${units[@]}" |
  xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' >"$log" 2>/dev/null ||
  status=$?
if [ "$status" -ne 0 ]; then
  cat "$log"
  echo "clang-tidy found the problems above" >&2
  exit 1
fi
echo "clang-tidy: no findings"
