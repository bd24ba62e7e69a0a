#!/usr/bin/env bash
# Builds the fuzz targets (clang and libFuzzer, with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build/fuzz, replays the committed corpus
# of each target and then fuzzes each one for a bounded time. Any finding
# fails the run and leaves the input under build/fuzz/artifacts/.
#
#   bash scripts/fuzz.sh              replay, then FUZZ_SECONDS (60) per target
#   bash scripts/fuzz.sh --reseed [DIR...]
#                                     rebuild fuzz/corpus/: the seeds of
#                                     fuzz/semina.sh, the committed corpus and
#                                     the inputs in DIR/<target>, merged with
#                                     -merge=1 and cut to the few inputs that
#                                     reach all but the rarest edges
#
# Installs what it needs when it is missing (scripts/setup.sh): the build's
# own packages, clang and its runtime libraries.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/setup.sh
source scripts/setup.sh
installa "${pacchetti_base[@]}" clang libclang-rt-14-dev

cmake --workflow --preset fuzz
targets=(fuzz_lettore_campi fuzz_compila fuzz_lsp_messaggi fuzz_file_compilati)
bin=build/fuzz/fuzz
dict=fuzz/descrizioni.dict
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"

# copertura SETS KEEP...: SETS has one line per input, its path and the
# edges it reaches; prints the inputs chosen greedily, the one that adds
# most edges first, as long as each adds at least FUZZ_MIN_EDGES (2) edges
# (so that the corpus stays a few dozen inputs; the inputs that add a single
# edge each are left to the fuzzing), the inputs named in KEEP first
# whatever they add.
copertura() {
  local sets=$1
  shift
  awk -v keep="$*" -v minimo="${FUZZ_MIN_EDGES:-2}" '
    { file[NR] = $1; list[NR] = ""; for (i = 2; i <= NF; i++) list[NR] = list[NR] " " $i }
    function take(f,   k, e, j) {
      k = split(list[f], e, " ")
      for (j = 1; j <= k; j++) got[e[j]] = 1
      print file[f]
      delete list[f]
    }
    END {
      split(keep, kept, " ")
      for (f in list) {
        base = file[f]
        sub(/.*\//, "", base)
        for (i in kept) if (base == kept[i]) first[f] = 1
      }
      for (f in first) take(f)
      for (;;) {
        best = -1
        most = 0
        for (f in list) {
          k = split(list[f], e, " ")
          count = 0
          for (j = 1; j <= k; j++) if (!(e[j] in got)) count++
          if (count > most) { best = f; most = count }
        }
        if (most < minimo) break
        take(best)
      }
    }' "$sets"
}

# spigoli TARGET FILE: FILE's path and every edge it reaches, on one line
# (a merge of FILE alone records all its edges in the control file).
spigoli() {
  local target=$1 file=$2 tmp
  tmp="$(mktemp -d)"
  mkdir "$tmp/in" "$tmp/out"
  cp "$file" "$tmp/in/"
  "$bin/$target" -merge=1 -use_counters=0 -use_value_profile=0 -merge_control_file="$tmp/ctl" \
    "$tmp/out" "$tmp/in" > /dev/null 2>&1
  printf '%s' "$file"
  awk '$1 == "COV" { for (i = 3; i <= NF; i++) printf " %s", $i }' "$tmp/ctl"
  printf '\n'
  rm -rf "$tmp"
}

if [ "${1:-}" = "--reseed" ]; then
  shift
  semi="$(mktemp -d)"
  trap 'rm -rf "$semi"' EXIT
  bash fuzz/semina.sh build/fuzz/scenario-tool "$semi"
  for target in "${targets[@]}"; do
    extra=()
    for dir in "$@"; do [ -d "$dir/$target" ] && extra+=("$dir/$target"); done
    mkdir -p "$semi/merge_$target" "fuzz/corpus/$target"
    # The merge keeps the inputs that reach new edges, smallest first; the
    # fewest of them that still reach every edge are then chosen greedily.
    "$bin/$target" -merge=1 -use_counters=0 -use_value_profile=0 "$semi/merge_$target" \
      "$semi/$target" "fuzz/corpus/$target" "${extra[@]}" > "$semi/$target.log" 2>&1 ||
      { tail -n 20 "$semi/$target.log"; exit 1; }
    # The built-in scenario stays, so that the replay compiles it too.
    if [ "$target" = fuzz_compila ]; then cp "$semi/$target"/{incorporato,esempio_breve} "$semi/merge_$target/"; fi
    for file in "$semi/merge_$target"/*; do spigoli "$target" "$file"; done > "$semi/$target.sets"
    copertura "$semi/$target.sets" incorporato esempio_breve > "$semi/$target.scelti"
    mkdir -p "$semi/scelti_$target"
    while IFS= read -r file; do cp "$file" "$semi/scelti_$target/"; done < "$semi/$target.scelti"
    rm -f "fuzz/corpus/$target"/*
    cp "$semi/scelti_$target"/* "fuzz/corpus/$target/"
    echo "$target: $(ls "fuzz/corpus/$target" | wc -l) inputs in fuzz/corpus/$target"
  done
  exit 0
fi

seconds=${FUZZ_SECONDS:-60}
for target in "${targets[@]}"; do
  corpus="fuzz/corpus/$target"
  echo "== $target: replaying $(ls "$corpus" | wc -l) inputs of $corpus"
  "$bin/$target" -runs=0 -artifact_prefix="$artifacts/$target-" "$corpus"
  echo "== $target: fuzzing for $seconds s"
  scratch="$(mktemp -d)"
  # New inputs go to the scratch folder; the committed corpus is only read.
  if ! "$bin/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -dict="$dict" \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$scratch" "$corpus" \
      > "$artifacts/$target.log" 2>&1; then
    tail -n 60 "$artifacts/$target.log"
    rm -rf "$scratch"
    echo "$target: a finding; its input is in $artifacts/" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+ +DONE|Done|stat::)' "$artifacts/$target.log" || true
  rm -rf "$scratch"
done
echo "fuzz: ${#targets[@]} passed, 0 failed"
