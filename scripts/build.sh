#!/usr/bin/env bash
# Installs what the build and the tests need when it is missing (g++, CMake,
# make, GoogleTest: scripts/setup.sh) and runs one CMake workflow preset:
#
#   bash scripts/build.sh run    builds the program and runs it: the run
#                                writes its eight files into the folder that
#                                holds the program, build/default/
#   bash scripts/build.sh test   builds everything and runs the whole test
#                                suite (build/default)
#   bash scripts/build.sh asan   builds everything with AddressSanitizer and
#                                UndefinedBehaviorSanitizer, no recovery (the
#                                first finding fails the run), into build/asan
#                                and runs the whole test suite there
#   bash scripts/build.sh scenari
#                                for every folder of scenarios/: builds the
#                                program that carries it, runs it, and checks
#                                that scenario-tool build leaves the same files
#   bash scripts/build.sh browser
#                                the route viewer's pages in headless Chromium
#                                (installs Debian's chromium and chromedriver)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  run | test | asan | scenari | browser) ;;
  -h | --help) sed -n '2,20p' "$0"; exit 0 ;;
  *) echo "usage: bash scripts/build.sh run|test|asan|scenari|browser" >&2; exit 64 ;;
esac
# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa "${pacchetti_base[@]}"

case "$1" in
  run | test | asan)
    cmake --workflow --preset "$1"
    ;;
  scenari)
    cmake --preset default >/dev/null
    cmake --build build/default -j 8 --target scenario-tool
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    for dir in scenarios/*/; do
      name=$(basename "$dir")
      cmake -S . -B "build/scenari/$name" -DSCENARIO_DIR="$PWD/$dir" -DSCENARIO_TESTS=OFF >/dev/null
      cmake --build "build/scenari/$name" -j 8 --target compila_scenario >/dev/null
      mkdir -p "$work/$name/program" "$work/$name/build"
      cp "build/scenari/$name/compila_scenario" "$work/$name/program/"
      status=0
      "$work/$name/program/compila_scenario" 2>/dev/null || status=$?
      rm "$work/$name/program/compila_scenario"
      tool_status=0
      build/default/scenario-tool build "$dir" -o "$work/$name/build" 2>/dev/null || tool_status=$?
      if [ "$status" != "$tool_status" ] || ! diff -r "$work/$name/program" "$work/$name/build"; then
        echo "scenari: $name: scenario-tool build differs from the program (exit $tool_status, $status)" >&2
        exit 1
      fi
      echo "scenari: $name: the same $(ls "$work/$name/build" | wc -l) files, byte for byte"
    done
    ;;
  browser)
    installa chromium chromium-driver
    cmake --preset default >/dev/null
    cmake --build build/default -j 8 --target scenario-tool descrizioni_sintetiche
    python3 src/vista/view_browser_test.py --build build/default
    ;;
esac
