#!/usr/bin/env bash
# Times the whole program against the floor program (the same run's file
# operations with the bytes already in memory, without flushes) as whole
# processes, on the built-in scenario and on a made-up route of L = 1000000,
# and prints the ratios; the program is timed once more built without its
# flushes (SCENARIO_MISURA_SENZA_FLUSH, for this measurement only), which
# gives the ratio without them and the flushes' share of the run. The three
# programs run in turn, round after round, so that a change in the machine's
# load falls on all three alike; the figures are medians, with the spread of
# the ratio over the rounds (the middle half of them) to show how noisy the
# machine was. Then the peak memory of each size against the 8 MiB goal, and
# the compile step's growth from L = 316000 to L = 1000000.
# Usage: bash bench/confronta.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-40}

# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa time libbenchmark-dev "${pacchetti_base[@]}"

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
  python3 - "$label" "$rounds" "$prog/compila_scenario" "$noflush/compila_scenario" \
      "$floor/floor" <<'PY'
import os, statistics, subprocess, sys, time
label, rounds = sys.argv[1], int(sys.argv[2])
commands = {"program": sys.argv[3], "noflush": sys.argv[4], "floor": sys.argv[5]}
devnull = os.open(os.devnull, os.O_RDWR)
def run(cmd):
    start = time.perf_counter()
    pid = os.posix_spawn(cmd, [cmd], os.environ,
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
    for name in names[r % 3:] + names[:r % 3]:
        t = run(commands[name])
        if r >= 5:
            times[name].append(t)
median = {name: statistics.median(v) for name, v in times.items()}
def spread(a, b):
    ratios = sorted(x / y for x, y in zip(times[a], times[b]))
    q = statistics.quantiles(ratios, n=4)
    return f"{q[0]:.2f} to {q[2]:.2f}"
with_flush = median["program"] / median["floor"]
without = median["noflush"] / median["floor"]
flushes = median["program"] - median["noflush"]
print(f"{label:>10}: whole run / floor = {with_flush:.2f} (goal 1.1; middle half of the rounds"
      f" {spread('program', 'floor')}); without the flushes {without:.2f}"
      f" ({spread('noflush', 'floor')})")
print(f"{'':>10}  medians of {rounds} rounds: program {median['program'] * 1000:.1f} ms, without"
      f" flushes {median['noflush'] * 1000:.1f} ms, floor {median['floor'] * 1000:.1f} ms; the"
      f" flushes {flushes * 1000:.1f} ms, {flushes / median['program']:.0%} of the run")
# The peak resident memory of a process of its own, as /usr/bin/time reads it
# (a process forked from this one would count this one's memory too).
def peak(cmd):
    out = subprocess.run(["/usr/bin/time", "-f", "%M", cmd], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True, check=True).stderr
    return int(out.strip().splitlines()[-1]) * 1024
program = max(peak(commands["program"]) for _ in range(5))
floor = max(peak(commands["floor"]) for _ in range(5))
print(f"{'':>10}  peak memory {program / 2**20:.1f} MiB (goal 8); the floor's {floor / 2**20:.1f} MiB")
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
