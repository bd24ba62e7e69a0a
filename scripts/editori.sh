#!/usr/bin/env bash
# The editors and the language server (scenario-tool lsp):
#
#   bash scripts/editori.sh nvim   Neovim headless as the server's client on a
#                                  copy of the built-in scenario folder with a
#                                  planted fault (installs Debian's neovim)
#   bash scripts/editori.sh vsix   the VS Code extension: its grammar tested on
#                                  the built-in descriptions, then packaged as
#                                  build/editori/scenario.vsix (npm packages
#                                  of editors/vscode/package-lock.json)
#
# Installs what it needs when it is missing (scripts/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/setup.sh
source scripts/setup.sh

case "${1:-}" in
  nvim)
    installa "${pacchetti_base[@]}" neovim
    cmake --preset default >/dev/null
    cmake --build build/default -j 8 --target scenario-tool
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp -r scenarios/Borgoalto_Valsecca_871 "$work/scenario"
    # The planted fault: a station 20 m off the 50 m grid (code 8).
    sed -i 's/^stazione,    4300/stazione,    4320/' "$work/scenario/treno.txt"
    riga=$(grep -n '^stazione,    4320' "$work/scenario/treno.txt" | cut -d: -f1)
    SCENARIO_TOOL="$PWD/build/default/scenario-tool" PROVA_FILE="$work/scenario/treno.txt" \
      PROVA_RIGA=$((riga - 1)) HOME="$work" \
      timeout 120 nvim --headless -u NONE -i NONE -c "luafile editors/nvim/prova_nvim.lua" </dev/null
    ;;
  vsix)
    # node and npm: the machine's when it has them, else Debian's.
    command -v npm >/dev/null || installa nodejs npm
    mkdir -p build/editori
    (cd editors/vscode && npm ci --no-audit --no-fund --loglevel=error &&
       node test/grammatica_test.js ../../scenarios/Borgoalto_Valsecca_871 &&
       npx --no-install vsce package --allow-missing-repository --skip-license \
         -o ../../build/editori/scenario.vsix)
    ls -l build/editori/scenario.vsix
    ;;
  *)
    sed -n '2,12p' "$0"
    exit 64
    ;;
esac
