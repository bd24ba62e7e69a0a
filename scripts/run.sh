#!/usr/bin/env bash
# Builds the program and runs it: the run writes its eight files into the
# folder that holds the program, build/default/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --workflow --preset run
