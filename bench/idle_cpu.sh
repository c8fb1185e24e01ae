#!/usr/bin/env bash
# How much of a core the game's window uses while idle: in the main menu, in a level's pause menu,
# and while hidden. Runs the game in a 1280x720 window on a virtual X display (Xvfb) for 3 s,
# then reads its processor time from /proc over 10 s. "pause" clicks Play, waits for the level
# and clicks the pause button in its corner (xdotool); "hidden" unmaps the window first, as
# minimising does.
#   bench/idle_cpu.sh [BUILD_DIR] [menu|pause|hidden]
# Needs Xvfb and xdotool (Debian: xvfb, xdotool).
set -euo pipefail
build=${1:-build}
mode=${2:-menu}
case "$mode" in menu | pause | hidden) ;; *) echo "idle_cpu: no mode $mode" >&2; exit 2 ;; esac
for tool in Xvfb xdotool bc; do
  command -v "$tool" >/dev/null || { echo "idle_cpu: $tool is missing" >&2; exit 1; }
done
display=":$((50 + $$ % 40))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
data=$(mktemp -d)
game=
trap 'kill $game "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/quillmoor" --data-dir "$data" >"$data/log.txt" 2>&1 &
game=$!
sleep 3
window() { DISPLAY=$display xdotool search --sync --limit 1 --name Quillmoor; }
case "$mode" in
  hidden)
    DISPLAY=$display xdotool windowunmap "$(window)"
    sleep 1
    ;;
  pause)
    # The points are the buttons' middles on the 1280x720 screen (a dump's "layout" gives them).
    win=$(window)
    DISPLAY=$display xdotool mousemove --window "$win" 640 468 click 1  # Play
    sleep 3
    DISPLAY=$display xdotool mousemove --window "$win" 59 59 click 1  # Pause
    sleep 1
    ;;
esac
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
t0=$(ticks)
s0=$(date +%s.%N)
sleep 10
t1=$(ticks)
s1=$(date +%s.%N)
grep -h "Drawing with" "$data/log.txt" || true
echo "$mode: $(echo "scale=1; 100 * ($t1 - $t0) / $(getconf CLK_TCK) / ($s1 - $s0)" | bc)% of a core"
