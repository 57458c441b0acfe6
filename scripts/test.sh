#!/usr/bin/env bash
# Sets up, builds the sanitizer test build and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
scripts/check-folder-cycles.py
cmake --preset test
cmake --build --preset test
scripts/fuzz.sh
ctest --preset test -j "$(nproc)"
