#!/usr/bin/env bash
# Builds the fuzz targets (save reader, prefab loader) in the sanitizer test build and runs
# each for about 20 s (pass libFuzzer flags to change that). Exits non-zero on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/test
cmake --preset test >/dev/null
cmake --build --preset test --target nrbf_fuzz prefab_fuzz

# Seeds: the committed .NET sample, the shipped scenes and levels, and any file an earlier
# run found interesting.
run() {
  local target=$1 max_len=$2
  shift 2
  mkdir -p "$out/corpus/$target"
  cp "$@" "$out/corpus/$target/"
  "$out/tests/fuzz/$target" -max_total_time="${FUZZ_SECONDS:-20}" -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/$target-" "${flags[@]}" \
    "$out/corpus/$target"
}
flags=("${@}")
run nrbf_fuzz 4096 tests/data/nrbf/*.gd
run prefab_fuzz 65536 assets/scenes/*.json assets/levels/*.json tests/data/levels/*.json
