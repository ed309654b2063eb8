#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh             normal build
#   scripts/test.sh --sanitize  Debug build with AddressSanitizer + UBSan
#   scripts/test.sh --tsan      Debug build with ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
dir=$(scripts/build.sh "$@")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# ThreadSanitizer ignores races inside the uninstrumented desktop libraries.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:suppressions=$PWD/tests/tsan-suppressions.txt}
# The fuzz targets (clang build in build-fuzz/): each replays its kept inputs
# once, then fuzzes for a few seconds.
fuzz_dir=$(scripts/fuzz.sh --build | tail -n 1)
ctest --test-dir "$fuzz_dir" --output-on-failure -j "$(nproc)"
# GUI tests need a display; everything runs under a virtual one.
xvfb-run -a ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
