#!/usr/bin/env bash
# Takes the README's pictures again: builds the program's walks, runs the two
# that keep them on a 1920x1080 virtual display, and copies the chosen shots
# into docs/. No window manager runs: under one (openbox) a status window
# that has just closed still shows black in the grab.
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
cmake --build "$dir" -j "$jobs" --target program_tests >&2

walks=$dir/tests/program
# Each walk, the shot it keeps and the picture that shot becomes. The program
# starts once per process: one walk per run.
pictures=(
  "DefaultDashboardWalkTest.TheGaugesFollowTheDrivePlaybackAndTheNextRun walk_default_dashboard_main_window docs/main-window.png"
  "TroubleCodeWalkTest.ReadExtraInfoAndClear trouble_code_walk_read docs/trouble-codes.png"
)
mkdir -p docs
for picture in "${pictures[@]}"; do
  set -- $picture
  rm -f "$walks/$2.png"
  xvfb-run -a -s "-screen 0 1920x1080x24" "$walks/program_tests" --gtest_filter="$1" >&2
  cp "$walks/$2.png" "$3"
  echo "$3"
done
