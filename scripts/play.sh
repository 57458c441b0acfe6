#!/usr/bin/env bash
# Sets up, builds the release game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release --target pagecraft
exec build/release/pagecraft "$@"
