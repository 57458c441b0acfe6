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
# ctest runs each test alone; one run of the whole binary first catches tests that leave
# state behind for the next.
build/test/tests/pagecraft_tests --gtest_brief=1
ctest --preset test -j "$(nproc)"
