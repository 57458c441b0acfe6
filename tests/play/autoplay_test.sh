#!/usr/bin/env bash
# The built-in player plays every shipped level headless from a fresh save; it must win
# them all. The flags after the game (the seed, which changes its choices; --chaos) go to
# it as they stand.
set -euo pipefail
bin="$1"
shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin" --headless --autoplay --data-dir "$data" --log-level warning "$@"
