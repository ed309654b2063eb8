#!/usr/bin/env bash
# Takes the README's pictures again: builds the program's walks, runs the two
# that keep them on a 1920x1080 virtual display with a window manager (as a
# desktop shows the windows), and copies the chosen shots into docs/.
#   scripts/screenshots.sh
# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  jobs=$(nproc)
fi
cmake --build "$dir" -j "$jobs" --target app_main_tests >&2

walks=$dir/tests/app/main
# The shot each picture comes from.
shots=(
  "walk_default_dashboard_main_window docs/main-window.png"
  "trouble_code_walk_read docs/trouble-codes.png"
)
rm -f "$walks"/walk_default_dashboard_main_window.png "$walks"/trouble_code_walk_read.png
xvfb-run -a -s "-screen 0 1920x1080x24" sh -c '
  openbox >/dev/null 2>&1 &
  manager=$!
  "$1" --gtest_filter="$2"
  status=$?
  kill "$manager"
  exit "$status"' sh "$walks/app_main_tests" \
  'DefaultDashboardWalkTest.TheGaugesFollowTheDrivePlaybackAndTheNextRun:TroubleCodeWalkTest.ReadExtraInfoAndClear'

mkdir -p docs
for shot in "${shots[@]}"; do
  set -- $shot
  cp "$walks/$1.png" "$2"
  echo "$2"
done
