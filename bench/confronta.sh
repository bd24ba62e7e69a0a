#!/usr/bin/env bash
# Times the whole program against two floor programs, as whole processes, on
# the built-in scenario and on a made-up route of L = 1000000, and prints the
# ratios: the durable floor (what a run that loses nothing must do with the
# same bytes: the descriptions written, read back and deleted without
# flushes, each of the six outputs written to a temporary file and flushed,
# all renamed, the folder flushed once) and the plain floor (the same run's
# file operations without flushes). `scenario-tool build` of the same
# scenario folder is timed against them too. The program is timed once more
# built without its flushes (SCENARIO_MISURA_SENZA_FLUSH, for this
# measurement only), which gives the flushes' share of the run. All run in
# turn, round after round, so that a change in the machine's load falls on
# all alike; the figures are medians, with the spread of the ratio over the
# rounds (the middle half of them) to show how noisy the machine was. Then
# the number of flushes (fsync, fdatasync) and of early write-outs
# (sync_file_range) that each makes and the time spent in them, read with
# strace; the peak memory of each size against the 8 MiB goal, and the
# compile step's growth from L = 316000 to L = 1000000.
# Usage: bash bench/confronta.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-40}

# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa time strace libbenchmark-dev "${pacchetti_base[@]}"

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
work=$root/build/bench-work
rm -rf "$work"
mkdir -p "$work"

# configure_and_build BUILD_DIR SCENARIO_DIR NAME TRAIN [FLOOR_REF_DIR [NO_FLUSH]]
configure_and_build() {
  cmake -S "$root" -B "$1" -DCMAKE_BUILD_TYPE=Release -DSCENARIO_TESTS=OFF -DSCENARIO_BENCHMARKS=ON \
        -DSCENARIO_DIR="$2" -DSCENARIO_NOME="$3" -DSCENARIO_TRENO="$4" -DFLOOR_REF_DIR="${5:-}" \
        -DSCENARIO_MISURA_SENZA_FLUSH="${6:-OFF}" >/dev/null
  cmake --build "$1" -j "$jobs" >/dev/null
}

# measure LABEL BUILD_DIR SCENARIO_DIR NAME TRAIN
measure() {
  local label=$1 build=$2 scenario=$3 name=$4 train=$5
  configure_and_build "$build" "$scenario" "$name" "$train"
  local ref=$work/$label-ref prog=$work/$label-program floor=$work/$label-floor
  mkdir -p "$ref" "$prog" "$floor"
  cp "$build/compila_scenario" "$prog/"
  "$prog/compila_scenario" 2>/dev/null || { echo "the $label run recorded a fault or failed" >&2; exit 1; }
  cp "$prog"/*.dat "$prog"/*.sim "$prog"/*.txt "$ref/"
  "$build/scenario-tool" sources "$ref"
  configure_and_build "$build" "$scenario" "$name" "$train" "$ref"
  cp "$build/bench/floor" "$floor/"
  "$floor/floor"
  cmp "$ref/${name}_linea.dat" "$floor/${name}_linea.dat"
  # The program without its flushes, then the build put back as it was.
  local noflush=$work/$label-noflush
  mkdir -p "$noflush"
  configure_and_build "$build" "$scenario" "$name" "$train" "$ref" ON
  cp "$build/compila_scenario" "$noflush/"
  "$noflush/compila_scenario" 2>/dev/null
  for f in "$ref"/*.dat "$ref"/*.sim; do cmp "$f" "$noflush/$(basename "$f")"; done
  configure_and_build "$build" "$scenario" "$name" "$train" "$ref" OFF
  local tool=$work/$label-tool built=$work/$label-build
  mkdir -p "$tool" "$built"
  cp "$build/scenario-tool" "$tool/"
  "$tool/scenario-tool" build "$scenario" -o "$built" >/dev/null 2>&1
  for f in "$ref"/*.dat "$ref"/*.sim; do cmp "$f" "$built/$(basename "$f")"; done
  python3 - "$label" "$rounds" "$prog/compila_scenario" "$noflush/compila_scenario" \
      "$floor/floor" "$tool/scenario-tool" "$scenario" "$built" <<'PY'
import os, re, statistics, subprocess, sys, tempfile, time
label, rounds = sys.argv[1], int(sys.argv[2])
program, noflush, floor, tool, scenario, built = sys.argv[3:9]
commands = {"program": [program], "noflush": [noflush], "durable": [floor, "durevole"],
            "plain": [floor], "build": [tool, "build", scenario, "-o", built]}
devnull = os.open(os.devnull, os.O_RDWR)
def run(cmd):
    start = time.perf_counter()
    pid = os.posix_spawn(cmd[0], cmd, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 0),
                                       (os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status = os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{cmd} failed")
    return elapsed
times = {name: [] for name in commands}
names = list(commands)
for r in range(5 + rounds):
    # Each round in another order, so that none always follows the same one.
    k = r % len(names)
    for name in names[k:] + names[:k]:
        t = run(commands[name])
        if r >= 5:
            times[name].append(t)
median = {name: statistics.median(v) for name, v in times.items()}
def spread(a, b):
    ratios = sorted(x / y for x, y in zip(times[a], times[b]))
    q = statistics.quantiles(ratios, n=4)
    return f"{q[0]:.2f} to {q[2]:.2f}"
def ratio(a, b):
    return f"{median[a] / median[b]:.2f} ({spread(a, b)})"
print(f"{label:>10}: run / durable floor = {ratio('program', 'durable')} (goal 1.1);"
      f" run / plain floor = {ratio('program', 'plain')}")
print(f"{'':>10}  build / durable floor = {ratio('build', 'durable')};"
      f" build / plain floor = {ratio('build', 'plain')};"
      f" without the flushes / plain floor = {ratio('noflush', 'plain')}")
flushes = median["program"] - median["noflush"]
print(f"{'':>10}  medians of {rounds} rounds (ms): run {median['program'] * 1000:.1f}, build"
      f" {median['build'] * 1000:.1f}, durable floor {median['durable'] * 1000:.1f}, plain floor"
      f" {median['plain'] * 1000:.1f}, run without flushes {median['noflush'] * 1000:.1f}"
      f" (the flushes {flushes * 1000:.1f} ms, {flushes / median['program']:.0%} of the run)")
# The flushes of each, as strace sees them: how many, and the time inside
# them (median of 5 runs; strace slows the process, not the calls).
call = re.compile(r"^(?:\d+ +)?(fsync|fdatasync|sync_file_range)\(.*<([0-9.]+)>$")
def flush_stats(cmd):
    counts, spent = [], []
    for _ in range(5):
        with tempfile.NamedTemporaryFile() as trace:
            subprocess.run(["strace", "-f", "-qq", "-T", "-o", trace.name, "-e",
                            "trace=fsync,fdatasync,sync_file_range"] + cmd,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            n = {"flush": 0, "early": 0}
            t = {"flush": 0.0, "early": 0.0}
            for line in open(trace.name):
                m = call.match(line.strip())
                if m:
                    kind = "early" if m.group(1) == "sync_file_range" else "flush"
                    n[kind] += 1
                    t[kind] += float(m.group(2))
            counts.append(n)
            spent.append(t)
    med = lambda k, xs: statistics.median(x[k] for x in xs)
    return (f"{med('flush', counts):.0f} flushes in {med('flush', spent) * 1000:.1f} ms,"
            f" {med('early', counts):.0f} sync_file_range in {med('early', spent) * 1000:.1f} ms")
for name in ("program", "build", "durable"):
    shown = {"program": "run", "build": "build", "durable": "durable floor"}[name]
    print(f"{'':>10}  {shown}: {flush_stats(commands[name])}")
# The peak resident memory of a process of its own, as /usr/bin/time reads it
# (a process forked from this one would count this one's memory too).
def peak(cmd):
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True).stderr
    return int(out.strip().splitlines()[-1]) * 1024
run_peak = max(peak(commands["program"]) for _ in range(5))
build_peak = max(peak(commands["build"]) for _ in range(5))
floor_peak = max(peak(commands["durable"]) for _ in range(5))
print(f"{'':>10}  peak memory: run {run_peak / 2**20:.1f} MiB, build {build_peak / 2**20:.1f} MiB"
      f" (goal 8); the durable floor's {floor_peak / 2**20:.1f} MiB")
PY
}

measure builtin "$root/build/bench" "$root/scenarios/Borgoalto_Valsecca_871" Borgoalto_Valsecca 871

long=$work/scenario-1000000
mkdir -p "$long"
"$root/build/bench/bench/genera_scenario" 1000000 "$long"
measure L1000000 "$root/build/bench-1000000" "$long" Percorso_Lungo 1000

"$root/build/bench/bench/compila_bench" --benchmark_filter='BM_CompilaSintetico' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$work/compile.json" >/dev/null 2>&1
python3 - "$work/compile.json" <<'PY'
import json, sys
runs = {b["run_name"]: b["cpu_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
# The compile as the program makes it: the profile written while computed.
a, b = runs["BM_CompilaSintetico/316000/1"], runs["BM_CompilaSintetico/1000000/1"]
print(f"   compile: L=1000000 / L=316000 = {b / a:.2f}  (linear: the length ratio, 3.16)")
PY
