#!/usr/bin/env bash
# Builds the release benchmarks and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release --target pagecraft_bench
exec build/release/bench/pagecraft_bench "$@"
