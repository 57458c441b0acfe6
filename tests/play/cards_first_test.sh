#!/usr/bin/env bash
# The built-in player wins a page that places a card right before its stamp and right
# before its peel (tests/data/levels/cards_then_gestures.json as Level_1), on three seeds.
# Usage: cards_first_test.sh GAME ASSETS
set -euo pipefail
bin="$1"
assets="$(cd "$2" && pwd)"
page="$(cd "$(dirname "$0")/../data/levels" && pwd)/cards_then_gestures.json"
# The game takes the assets beside it: a link to the binary beside a copy made of links.
work="$(mktemp -d "$(dirname "$bin")/cards-first.XXXXXX")"
trap 'rm -rf "$work"' EXIT
ln "$bin" "$work/pagecraft" 2>/dev/null || cp "$bin" "$work/pagecraft"
cp -rs "$assets" "$work/assets"
rm "$work/assets/levels/Level_1.json"
cp "$page" "$work/assets/levels/Level_1.json"
for seed in 1 2 3; do
    "$work/pagecraft" --headless --autoplay --levels 1 --seed "$seed" --data-dir "$work/data$seed" \
        --log-level warning
done
