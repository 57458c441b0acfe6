#!/usr/bin/env bash
# Three levels won by the built-in player, which presses "Save picture" on every win, leave
# three different pictures in an empty pictures folder, and three pages in the album.
set -euo pipefail
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pictures" "$work/data"
XDG_PICTURES_DIR="$work/pictures" "$bin" --headless --autoplay --levels 3 --seed 4 \
    --data-dir "$work/data" --log-level warning
count=$(find "$work/pictures/Pagecraft" -name '*.png' | wc -l)
distinct=$(find "$work/pictures/Pagecraft" -name '*.png' -exec md5sum {} + | cut -d' ' -f1 | sort -u | wc -l)
album=$(find "$work/data/journal" -name '*-thumb.png' | wc -l)
echo "pictures: $count, distinct: $distinct, album thumbnails: $album"
[ "$count" -eq 3 ] && [ "$distinct" -eq 3 ] && [ "$album" -eq 3 ]
