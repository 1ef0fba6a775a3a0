#!/usr/bin/env bash
# play.sh without a display: a windowed start says so before anything is built; --help,
# --version and headless runs go ahead. Run on a copy with stand-ins for the set-up, the
# build and the game:   play_sh_test.sh SOURCE_DIR
set -euo pipefail
src=$(readlink -f "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/tree/build/app" "$work/bin"
cp "$src/play.sh" "$work/tree/"
log=$work/calls
printf '#!/bin/sh\necho deps >> %s\n' "$log" > "$work/tree/tools/deps.sh"
printf '#!/bin/sh\necho cmake >> %s\n' "$log" > "$work/bin/cmake"
printf '#!/bin/sh\necho configure >> %s\n' "$log" > "$work/tree/tools/configure.sh"
printf '#!/bin/sh\necho "game $*" >> %s\n' "$log" > "$work/tree/build/app/last-sip"
chmod +x "$work/tree/tools/deps.sh" "$work/tree/tools/configure.sh" "$work/bin/cmake" "$work/tree/build/app/last-sip"
fail=0
run() { env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" "$work/tree/play.sh" "$@"; }

rm -f "$log"
if out=$(run 2>&1); then echo "FAIL: a windowed start without a display succeeded"; fail=1; fi
grep -qi "no display" <<<"$out" || { echo "FAIL: no 'no display' line: $out"; fail=1; }
[ ! -e "$log" ] || { echo "FAIL: it set up or built before saying so: $(cat "$log")"; fail=1; }

for args in "--help" "--version" "--headless --autoplay --seed 1" "--screenshot x.png --at 2"; do
  rm -f "$log"
  # shellcheck disable=SC2086
  run $args >/dev/null 2>&1 || { echo "FAIL: ./play.sh $args stopped without a display"; fail=1; }
  grep -qx "game $args" "$log" 2>/dev/null || { echo "FAIL: ./play.sh $args did not start the game"; fail=1; }
done
[ "$fail" = 0 ] && echo "play.sh: without a display it says so first, and windowless runs go ahead"
exit "$fail"
