#!/bin/sh
# The program quits as the window system asks it to: started off-screen, it receives
# SIGTERM (which the window system's layer turns into the quit event), closes its window
# through the deferred quit and ends by itself with status 0.
#   $1 the program   $2 the data folder   $3 a scratch home
program=$1
data=$2
home=$3
rm -rf "$home"
mkdir -p "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state" CORVANTIS_DATA="$data"
# No rasterising thread of the software renderer (tests/support/main/SoftwareRendererThreads.h).
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0
unset CORVANTIS_ALERT_ANSWERS
"$program" > "$home/output.txt" 2>&1 &
pid=$!
# Long enough for the start-up and the first frames.
sleep 10
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended before it was asked to quit"
  cat "$home/output.txt"
  exit 1
fi
kill -TERM "$pid"
waited=0
while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
if kill -0 "$pid" 2>/dev/null; then
  echo "still running 30 s after the quit was asked"
  kill -KILL "$pid"
  exit 1
fi
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "ended with status $status"
  cat "$home/output.txt"
  exit 1
fi
echo "quit with status 0"
