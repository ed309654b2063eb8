#!/usr/bin/env bash
# Configures and builds into a build folder.
#   scripts/build.sh            normal build in build/
#   scripts/build.sh --sanitize Debug build with AddressSanitizer + UBSan in build-asan/
#   scripts/build.sh --tsan     Debug build with ThreadSanitizer in build-tsan/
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

if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${args[@]}"
fi
jobs=$(nproc)
cmake --build "$dir" -j "$jobs"
echo "$dir"
