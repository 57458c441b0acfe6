#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format (the repo's .clang-format) would write it.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
