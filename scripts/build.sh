#!/usr/bin/env bash
# Configures and builds into a build folder.
#   scripts/build.sh            normal build in build/
#   scripts/build.sh --sanitize Debug build with AddressSanitizer + UBSan in build-asan/
#   scripts/build.sh --tsan     Debug build with ThreadSanitizer in build-tsan/
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  --sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DVEXDRAL_SANITIZE=ON -DVEXDRAL_BUILD_BENCH=OFF) ;;
  --tsan)     dir=build-tsan; args=(-DCMAKE_BUILD_TYPE=Debug -DVEXDRAL_TSAN=ON -DVEXDRAL_BUILD_BENCH=OFF) ;;
  "") ;;
  *) echo "usage: $0 [--sanitize|--tsan]" >&2; exit 2 ;;
esac

# The configure and build output (with the build's progress line) goes to
# the standard error stream, so that callers read only the folder, printed
# last on the standard output.
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${args[@]}" >&2
fi
# A jobs limit set by the caller comes before the machine's processor count.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  jobs=$(nproc)
fi
cmake --build "$dir" -j "$jobs" >&2
echo "$dir"
