#!/usr/bin/env bash
# The built-in player plays every shipped level headless from a fresh save with the seed
# given (its choices differ by seed); it must win them all.
set -euo pipefail
bin="$1"
seed="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin" --headless --autoplay --seed "$seed" --data-dir "$data" --log-level warning
