#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh             normal build
#   scripts/test.sh --sanitize  Debug build with AddressSanitizer + UBSan
#   scripts/test.sh --tsan      Debug build with ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=$(scripts/build.sh "$@" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# GUI tests need a display; everything runs under a virtual one.
xvfb-run -a ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
