#!/usr/bin/env bash
# The built-in player plays every shipped level headless from a fresh save; it must win
# them all.
set -euo pipefail
bin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin" --headless --autoplay --seed 1 --data-dir "$data" --log-level warning
