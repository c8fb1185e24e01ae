#!/usr/bin/env bash
# Lays out C++ files as .clang-format says; the suite's style test fails on any it would change.
#
#   scripts/format.sh        the changed files: on a branch, those that differ from where it left
#                            main, committed or not; on main, those not committed yet; new files
#                            not yet added either way
#   scripts/format.sh all    every C++ file the style test reads (src, tools, tests, bench, fuzz)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
folders=(src tools tests bench fuzz)

case "${1:-}" in
  "") every=0 ;;
  all) every=1 ;;
  *) echo "usage: scripts/format.sh [all]" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null ||
  { echo "clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

files() {
  if [ "$every" = 1 ]; then
    git ls-files --cached --others --exclude-standard -- "${folders[@]}"
    return
  fi
  local base=HEAD branch
  branch="$(git symbolic-ref --quiet --short HEAD || true)"
  if [ -n "$branch" ] && [ "$branch" != main ] && git rev-parse --verify --quiet main >/dev/null; then
    base="$(git merge-base HEAD main)"
  fi
  git diff --name-only --diff-filter=d "$base" -- "${folders[@]}"
  git ls-files --others --exclude-standard -- "${folders[@]}"
}

mapfile -t sources < <(files | grep -E '\.(cpp|hpp|h)$' | sort -u | while read -r f; do
  [ -f "$f" ] && echo "$f"
done || true)
if [ ${#sources[@]} -eq 0 ]; then
  echo "format: no C++ file to lay out"
  exit 0
fi
printf '%s\n' "${sources[@]}" | xargs -n 64 clang-format -i
echo "format: ${#sources[@]} file(s) laid out"
