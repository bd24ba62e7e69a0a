#!/usr/bin/env bash
# Times the whole program against the floor program (the same run's file
# operations with the bytes already in memory, without flushes) as whole
# processes, on the built-in scenario and on a made-up route of L = 1000000,
# and prints the ratios; the program is timed once more built without its
# flushes (SCENARIO_MISURA_SENZA_FLUSH, for this measurement only), which
# gives the flushes' share of the run. Then the compile step's growth from
# L = 316000 to L = 1000000 and the peak memory at L = 1000000 against the
# geometry file's size.
# Usage: bash bench/confronta.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-30}

# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa hyperfine libbenchmark-dev "${pacchetti_base[@]}"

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
  configure_and_build "$build" "$scenario" "$name" "$train" "$ref" OFF
  hyperfine -N --warmup 5 --runs "$runs" --export-json "$work/$label.json" \
      -n program "$prog/compila_scenario" -n noflush "$noflush/compila_scenario" \
      -n floor "$floor/floor" >/dev/null 2>&1 ||
    hyperfine --warmup 5 --runs "$runs" --export-json "$work/$label.json" \
      -n program "$prog/compila_scenario" -n noflush "$noflush/compila_scenario" \
      -n floor "$floor/floor" >/dev/null
  python3 - "$work/$label.json" "$label" "$prog/compila_scenario" "$floor/floor" "$ref/${name}_linea.dat" <<'PY'
import json, os, resource, subprocess, sys
data = json.load(open(sys.argv[1]))["results"]
times = {r["command"]: r["mean"] for r in data}
ratio = times["program"] / times["floor"]
print(f"{sys.argv[2]:>10}: whole run / floor = {ratio:.2f}  (goal 1.5); without the flushes"
      f" {times['noflush'] / times['floor']:.2f}; the flushes"
      f" {(times['program'] - times['noflush']) * 1000:.1f} ms,"
      f" {1 - times['noflush'] / times['program']:.0%} of the run")
def peak(cmd):
    pid = os.fork()
    if pid == 0:
        os.execv(cmd, [cmd])
    _, status, usage = os.wait4(pid, 0)
    return usage.ru_maxrss * 1024
geometry = os.path.getsize(sys.argv[5])
program = peak(sys.argv[3])
print(f"{'':>10}  peak memory {program / 2**20:.1f} MiB; geometry file {geometry / 2**20:.1f} MiB;"
      f" peak - geometry = {(program - geometry) / 2**20:.1f} MiB  (goal 16)")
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
a, b = runs["BM_CompilaSintetico/316000"], runs["BM_CompilaSintetico/1000000"]
print(f"   compile: L=1000000 / L=316000 = {b / a:.2f}  (goal 3.6; length ratio 3.16)")
PY
