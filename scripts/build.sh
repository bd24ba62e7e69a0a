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
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  run | test | asan) ;;
  -h | --help) sed -n '2,13p' "$0"; exit 0 ;;
  *) echo "usage: bash scripts/build.sh run|test|asan" >&2; exit 64 ;;
esac
# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa "${pacchetti_base[@]}"
cmake --workflow --preset "$1"
