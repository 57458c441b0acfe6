#!/usr/bin/env bash
# Sets up, builds the sanitizer test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
cmake --preset test
cmake --build --preset test
ctest --preset test -j "$(nproc)"
scripts/fuzz.sh
