#!/usr/bin/env bash
# A recorded session of Level_1 replayed headless from a fresh save gives the save it gave
# when it was recorded, byte for byte, and two replays end on the same picture; a cut-off
# recording is refused with one error line.
# After a change of the game's rules the expected save is made again with:
#   pagecraft --headless --replay tests/data/replay/Level_1.rec --data-dir DIR
#   cp DIR/GameData.gd tests/data/replay/Level_1.gd
set -euo pipefail
bin="$1"
here="$(cd "$(dirname "$0")/../data/replay" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for run in 1 2; do
    "$bin" --headless --replay "$here/Level_1.rec" --data-dir "$work/save$run" --log-level warning \
        --screenshot "$work/last$run.png"
    cmp "$work/save$run/GameData.gd" "$here/Level_1.gd"
done
cmp "$work/last1.png" "$work/last2.png"

head -n 40 "$here/Level_1.rec" > "$work/cut.rec"
if "$bin" --headless --replay "$work/cut.rec" --data-dir "$work/cut" 2> "$work/err"; then
    echo "a cut-off recording was replayed" >&2
    exit 1
fi
[ "$(wc -l < "$work/err")" -eq 1 ] || { cat "$work/err" >&2; exit 1; }
grep -q "cut.rec" "$work/err"
