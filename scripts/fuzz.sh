#!/usr/bin/env bash
# Builds the save-file fuzz target with libFuzzer and sanitizers into build/fuzz and runs
# it for about 30 s (pass libFuzzer flags to change that). Exits non-zero on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/fuzz
mkdir -p "$out/corpus"
cxx=$(command -v clang++-14 || command -v clang++)
"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc tests/fuzz/nrbf_fuzz.cpp src/engine/nrbf/*.cpp \
  src/game/data/SaveSchema.cpp src/game/data/SaveDecoder.cpp src/game/data/SaveEncoder.cpp \
  src/game/data/OwnSaveReader.cpp -lfmt \
  -o "$out/nrbf_fuzz"
# Seeds: the committed .NET sample and any file an earlier run found interesting.
cp tests/data/nrbf/*.gd "$out/corpus/"
"$out/nrbf_fuzz" -max_total_time=30 -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" "$@" "$out/corpus"
