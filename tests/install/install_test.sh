#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the result is a desktop program:
# its entry, icons and metainfo are in their places and valid, and the installed game,
# started from elsewhere, finds its assets.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

share="$prefix/share"
for f in bin/pagecraft share/pagecraft/assets/scenes/main.json \
    share/applications/io.pagecraft.Pagecraft.desktop \
    share/metainfo/io.pagecraft.Pagecraft.metainfo.xml \
    share/icons/hicolor/scalable/apps/io.pagecraft.Pagecraft.svg \
    share/icons/hicolor/48x48/apps/io.pagecraft.Pagecraft.png \
    share/icons/hicolor/512x512/apps/io.pagecraft.Pagecraft.png; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
desktop-file-validate "$share/applications/io.pagecraft.Pagecraft.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/io.pagecraft.Pagecraft.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$share/metainfo/io.pagecraft.Pagecraft.metainfo.xml"

"$prefix/bin/pagecraft" --version | grep -Eq '^pagecraft [0-9]+\.[0-9]+\.[0-9]+$'

# Started from an unrelated folder, the installed game must find its own assets.
cd "$prefix"
log="$prefix/run.log"
"$prefix/bin/pagecraft" --headless --frames 3 --fixed-dt 0.016 --data-dir "$prefix/data" \
  --screenshot "$prefix/shot.png" >"$log" 2>&1
[ -s "$prefix/shot.png" ] || { cat "$log"; echo "no screenshot"; exit 1; }
if grep -q '^\[error\]' "$log"; then cat "$log"; echo "the installed game logged errors"; exit 1; fi
echo "install: 1 passed, 0 failed"
