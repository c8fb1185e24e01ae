#!/usr/bin/env bash
# Two builds of the benchmarks run in turns, so that both see the same load: the program before
# a change and after it, measured in one run.
#
#   bench/side_by_side.sh BEFORE_BUILD AFTER_BUILD [FILTER] [ROUNDS]
#
# Each build folder holds bench/quillmoor_bench (a Release build). FILTER is a benchmark filter
# (default: every benchmark); ROUNDS how many times each build runs it, in turns (default 3).
# Prints, for every benchmark, the least CPU time a build took over its rounds (the least is the
# one the other work on the machine disturbed least; the wall time for those that time a child
# process, and their `main_cpu_ms`), the after / before ratio, and the `MB` counter of the memory
# benchmarks (their most).
# Needs python3 to read the results.
set -euo pipefail
before="${1:?usage: side_by_side.sh BEFORE_BUILD AFTER_BUILD [FILTER] [ROUNDS]}"
after="${2:?usage: side_by_side.sh BEFORE_BUILD AFTER_BUILD [FILTER] [ROUNDS]}"
filter="${3:-.}"
rounds="${4:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  for side in before after; do
    build="$before"
    [ "$side" = after ] && build="$after"
    "$build/bench/quillmoor_bench" --benchmark_filter="$filter" \
      --benchmark_out="$work/$side.$round.json" --benchmark_out_format=json >/dev/null 2>&1
  done
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$work" "$rounds" <<'PY'
import json, sys
work, rounds = sys.argv[1], int(sys.argv[2])
best, units, order = {}, {}, []
for side in ("before", "after"):
    for r in range(1, rounds + 1):
        with open(f"{work}/{side}.{r}.json") as f:
            runs = json.load(f)["benchmarks"]
        for b in runs:
            if b.get("error_occurred"):
                continue
            name = b["name"]
            if name not in units:
                order.append(name)
            if "MB" in b:  # memory: the most of the rounds
                value, units[name] = b["MB"], "MB"
                keep = max
            else:  # time: the least; the wall time of those that time a child process
                value = b["real_time"] if name.endswith("manual_time") else b["cpu_time"]
                units[name] = b["time_unit"]
                keep = min
            key = (name, side)
            best[key] = keep(best[key], value) if key in best else value
            if "main_cpu_ms" in b:  # the start's own CPU time, hardly touched by the load
                extra = name + " main_cpu_ms"
                if extra not in units:
                    order.append(extra)
                units[extra] = "ms"
                key = (extra, side)
                best[key] = min(best[key], b["main_cpu_ms"]) if key in best else b["main_cpu_ms"]
print()
print("| benchmark | before | after | after / before |")
print("|---|---|---|---|")
for name in order:
    b, a = best.get((name, "before")), best.get((name, "after"))
    if b is None or a is None:
        print(f"| {name} | {b if b is not None else '-'} | {a if a is not None else '-'} | - |")
        continue
    u = units[name]
    print(f"| {name} | {b:.4g} {u} | {a:.4g} {u} | {a / b if b else 0:.2f} |")
PY
