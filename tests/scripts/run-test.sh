#!/usr/bin/env bash
# scripts/run without a display says so, and stops before it sets up or builds anything.
#   run-test.sh <checkout>
set -uo pipefail
root=${1:?usage: run-test.sh <checkout>}
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER CORVANTIS_BUILD_DIR="$t/build" \
  "$root/scripts/run" >"$t/out" 2>"$t/err"
status=$?
failures=0
[[ $status -eq 1 ]] || { echo "FAILED: exit status $status, not 1" >&2; failures=$((failures + 1)); }
grep -q "needs a display" "$t/err" || { echo "FAILED: no word of the display" >&2; failures=$((failures + 1)); }
grep -q "xvfb-run" "$t/err" || { echo "FAILED: no way out named" >&2; failures=$((failures + 1)); }
[[ ! -e "$t/build" ]] || { echo "FAILED: it configured a build first" >&2; failures=$((failures + 1)); }
((failures)) && cat "$t/out" "$t/err" >&2
echo "$((4 - failures)) passed, $failures failed"
((failures == 0))
