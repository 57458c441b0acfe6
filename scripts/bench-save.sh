#!/usr/bin/env bash
# Holds the save codec beside .NET's BinaryFormatter (Debian's mono) on the same file:
# mono writes a save of STAGES random stages (default 10000), then both decode and
# re-encode it N times (default 15) in memory and print their medians.
set -euo pipefail
cd "$(dirname "$0")/.."
stages="${1:-10000}"
runs="${2:-15}"
command -v mcs >/dev/null && command -v mono >/dev/null ||
    { echo "bench-save: mono is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
cmake --preset release >/dev/null
cmake --build --preset release --target savetool >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/Assembly-CSharp.exe" tests/data/nrbf/SaveFixtures.cs
echo "dotnet:   $(mono "$work/Assembly-CSharp.exe" bench "$stages" "$work/save.gd" "$runs")"
echo "pagecraft: $(build/release/savetool bench "$work/save.gd" "$runs")"
