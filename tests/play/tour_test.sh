#!/usr/bin/env bash
# The built-in player's tour of every screen and popup in every language, in the smallest
# phone window and a wide desktop one: every button must be reachable, every label inside
# its box.
set -euo pipefail
bin="$1"
for window in 360x640 1280x720; do
    data="$(mktemp -d)"
    trap 'rm -rf "$data"' EXIT
    "$bin" --headless --tour --window "$window" --seed 1 --data-dir "$data" --log-level warning
    rm -rf "$data"
done
