#!/bin/sh
# Runs a GUI test program on a virtual X display of its own. Tests run in
# parallel; on one shared display the windows of one program can cover those
# of another, and a test that reads its window's pixels back then reads the
# wrong ones. Xvfb picks a free display number itself (-displayfd), so
# programs started at the same moment never race for one. The server never
# resets: by default it resets when its last client leaves, and a program
# that connects during the reset (a walk that starts the program again right
# after its killed first run) is refused.
# With VEXDRAL_TEST_DESKTOP=openbox the display is a person's desktop: a
# 1920x1080 screen that openbox manages (with its own defaults, none of the
# user's), started before the test and ended after it.
#
# The waits for the server and the manager block on a pipe for as long as
# they take on a busy machine: each process holds the pipe's writing end, so
# that its end before it is ready ends the wait too.
set -u
desktop=${VEXDRAL_TEST_DESKTOP:-}
screen=1600x1200x24
[ -n "$desktop" ] && screen=1920x1080x24
pipes=$(mktemp -d)
mkfifo "$pipes/display" "$pipes/managing"
# Xvfb writes its display number once it takes clients.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$pipes/display" 2>/dev/null &
server=$!
if ! read -r number <"$pipes/display"; then
  echo "own-display.sh: the virtual X server did not start" >&2
  rm -rf "$pipes"
  exit 1
fi
DISPLAY=":$number"
export DISPLAY

manager=
if [ "$desktop" = openbox ]; then
  home=$(mktemp -d)
  # openbox runs its start-up command once it manages the display.
  HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    openbox --sm-disable --startup "sh -c 'echo >$pipes/managing'" 3>"$pipes/managing" >/dev/null 2>&1 &
  manager=$!
  if ! read -r _ <"$pipes/managing"; then
    echo "own-display.sh: openbox did not take the display" >&2
    kill "$server" 2>/dev/null
    rm -rf "$home" "$pipes"
    exit 1
  fi
elif [ -n "$desktop" ]; then
  echo "own-display.sh: no desktop \"$desktop\" (VEXDRAL_TEST_DESKTOP=openbox)" >&2
  kill "$server" 2>/dev/null
  rm -rf "$pipes"
  exit 1
fi
rm -rf "$pipes"

# Ends a process of this script and waits for it. A signal that arrives just
# as the X server goes to wait for its clients can be missed, and the server
# then waits for ever (and the test with it): a process still there after a
# few seconds is killed outright. The watchdog writes nowhere, so that its
# sleep, left over, holds none of the test's output open.
stop() {
  kill "$1" 2>/dev/null
  ( sleep 5; kill -9 "$1" ) >/dev/null 2>&1 &
  watchdog=$!
  wait "$1" 2>/dev/null
  kill "$watchdog" 2>/dev/null
}

"$@"
status=$?
if [ -n "$manager" ]; then
  stop "$manager"
  rm -rf "$home"
fi
stop "$server"
exit "$status"
