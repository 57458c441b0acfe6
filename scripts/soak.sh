#!/usr/bin/env bash
# Soak run (not part of the test command): the built-in player plays 200 levels headless
# in the sanitizer build while the resident memory is sampled every 10 levels. Fails when
# memory grows by more than 5 % over what it was after the first 20 levels, when any
# sanitizer reports, or when a level is not won.
# Usage: scripts/soak.sh [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-200}"
cmake --preset test > /dev/null
cmake --build --preset test --target pagecraft
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkfifo "$work/out"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
build/test/pagecraft --headless --autoplay --levels "$levels" --seed 1 --data-dir "$work/data" \
    --log-level error > "$work/out" 2> "$work/err" &
pid=$!

won=0 base=0 worst=0 status=0
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || echo 0; }
while IFS= read -r line; do
    echo "$line"
    [[ "$line" == level*won* ]] || continue
    won=$((won + 1))
    (( won % 10 == 0 )) || continue
    kib="$(rss)"
    echo "soak: after $won levels resident memory is $((kib / 1024)) MiB"
    if (( won == 20 )); then base=$kib; fi
    if (( base > 0 && won > 20 && kib * 100 > base * 105 )); then
        echo "soak: memory grew from $((base / 1024)) MiB to $((kib / 1024)) MiB" >&2
        status=1
    fi
    (( kib > worst )) && worst=$kib
done < "$work/out"
wait "$pid" || status=1

if grep -qE "Sanitizer|runtime error:" "$work/err"; then
    cat "$work/err" >&2
    echo "soak: a sanitizer reported" >&2
    status=1
fi
(( won >= levels )) || { tail -n 5 "$work/err" >&2; echo "soak: only $won of $levels levels won" >&2; status=1; }
echo "soak: $won levels won, peak sampled memory $((worst / 1024)) MiB"
exit "$status"
