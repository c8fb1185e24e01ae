#!/usr/bin/env bash
# How much of a core the game's window uses while idle in the main menu, and while hidden.
# Runs the game in a window on a virtual X display (Xvfb) for 3 s, then reads its processor
# time from /proc over 10 s; "hidden" unmaps the window first (xdotool), as minimising does.
#   bench/idle_cpu.sh [BUILD_DIR] [menu|hidden]
# Needs Xvfb and xdotool (Debian: xvfb, xdotool).
set -euo pipefail
build=${1:-build}
mode=${2:-menu}
for tool in Xvfb xdotool bc; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is missing" >&2; exit 1; }
done
display=":$((50 + $$ % 40))"
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
trap 'kill "$game" "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/quillmoor" --data-dir "$data" >"$data/log.txt" 2>&1 &
game=$!
sleep 3
if [ "$mode" = hidden ]; then
  DISPLAY=$display xdotool search --name Quillmoor windowunmap
  sleep 1
fi
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep 10
t1=$(ticks)
s1=$(date +%s.%N)
grep -h "Drawing with" "$data/log.txt" || true
echo "$mode: $(echo "scale=1; 100 * ($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)" | bc)% of a core"
