#!/bin/sh
# Runs a GUI test program on a virtual X display of its own. Tests run in
# parallel; on one shared display the windows of one program can cover those
# of another, and a test that reads its window's pixels back then reads the
# wrong ones. Xvfb picks a free display number itself (-displayfd), so
# programs started at the same moment never race for one.
set -u
ready=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$ready" 2>/dev/null &
server=$!
tries=0
while [ ! -s "$ready" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 500 ]; then
    echo "own-display.sh: the virtual X server did not start" >&2
    rm -f "$ready"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.02
done
DISPLAY=":$(head -n 1 "$ready")"
export DISPLAY
rm -f "$ready"
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
