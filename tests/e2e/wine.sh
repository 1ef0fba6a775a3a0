#!/usr/bin/env bash
# The Windows build under wine against the Linux build: whole autoplay games headless over
# several seeds must log the same lines (apart from CRLF and wall-clock stamps), and
# screenshots must match pixel for pixel.
#   tests/e2e/wine.sh [LINUX_BINARY [WINDOWS_EXE]]
# Then a window under a virtual display: the time to its first frame, and sound.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/e2e/pictures.sh
tools/platform/toolchain.sh windows
linux=${1:-build/app/last-sip}
exe=$(readlink -f "${2:-build-windows/dist/last-sip.exe}")
seeds=${SEEDS:-1 2 3 4 5}
export WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/last-sip/wine}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }
# Wine's own notes, CRs, and dates with times of day (the save record's stamps).
normalise() { grep -av '^wine:' "$1" | tr -d '\r' | sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#<time>#g'; }
wineboot -i >/dev/null 2>&1 || true
wineserver -w

failed=0
for seed in $seeds; do
  "$linux" --headless --autoplay --seed "$seed" --data-dir "$work/l$seed" >"$work/l$seed.log" 2>&1
  wine "$exe" --headless --autoplay --seed "$seed" --data-dir "$(winpath "$work/w$seed")" >"$work/w$seed.log" 2>&1
  if ! diff <(normalise "$work/l$seed.log") <(normalise "$work/w$seed.log") >"$work/diff"; then
    echo "seed $seed: the logs differ"; head -n 20 "$work/diff"; failed=1
  else
    echo "seed $seed: $(wc -l <"$work/l$seed.log") log lines alike"
  fi
  [ -f "$work/w$seed/prefs.json" ] || { echo "seed $seed: no save record under wine"; failed=1; }
done

# The record's folders: %APPDATA%\last-sip by default, and any folder the command line
# names, whatever its characters.
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r' | tail -n 1)
unix_appdata=$(winepath -u "$appdata" 2>/dev/null)
rm -rf "$unix_appdata/last-sip"
wine "$exe" --headless --frames 30 >"$work/appdata.log" 2>&1
if [ -f "$unix_appdata/last-sip/prefs.json" ]; then echo "the record is under $appdata\last-sip"
else echo "no record under $appdata\last-sip"; failed=1; fi
wide="$work/存档 données"
wine "$exe" --headless --frames 30 --data-dir "$(winpath "$wide")" >"$work/wide.log" 2>&1
if [ -f "$wide/prefs.json" ] && [ ! -e "$wide/prefs.json.tmp" ]; then echo "the record is written to a folder named in Chinese and French"
else echo "no record in $wide"; failed=1; fi

# Pictures: the same scene at the same moment.
for shot in "Game 15 en" "Main 3 zh" "Boot 1 en"; do
  read -r scene at lang <<<"$shot"
  name=$scene-$at-$lang
  "$linux" --scene "$scene" --seed 3 --at "$at" --lang "$lang" --screenshot "$work/l-$name.png" \
    --data-dir "$work/ls-$name" >/dev/null 2>&1
  wine "$exe" --scene "$scene" --seed 3 --at "$at" --lang "$lang" \
    --screenshot "$(winpath "$work/w-$name.png")" --data-dir "$(winpath "$work/ws-$name")" >/dev/null 2>&1
  if [ ! -f "$work/w-$name.png" ]; then
    echo "$name: no screenshot under wine"; failed=1; continue
  fi
  alike "$name" "$work/l-$name.png" "$work/w-$name.png" || failed=1
  [ -n "${SHOTS_DIR:-}" ] && mkdir -p "$SHOTS_DIR" && cp "$work/w-$name.png" "$SHOTS_DIR/wine-$name.png"
done

# A real window on a virtual display: the time to its first frame, then three seconds of
# the duel (where the music plays) whose sound goes to a file through SDL's disk driver
# and must not be silence.
if command -v xvfb-run >/dev/null; then
  wineserver -w
  window() { # frames
    xvfb-run -a -s "-screen 0 540x960x24" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$(winpath "$work/audio.raw")" \
      wine "$exe" --scene Game --frames "$1" --data-dir "$(winpath "$work/window")" >"$work/window.log" 2>&1
  }
  # The game logs the monotonic clock at its first frame; wine's clock is the system's.
  now_ms() { python3 -c 'import time; print(f"{time.monotonic() * 1000:.0f}")'; }
  first_frame() { sed -nE 's/.*First frame on screen at ([0-9.]+) ms.*/\1/p' "$work/window.log" | head -n 1; }
  start=$(now_ms)
  if window 1 && [ -n "$(first_frame)" ]; then
    echo "window: its first frame was on screen $(python3 -c "print(round($(first_frame) - $start))") ms after starting wine (a virtual display's start included)"
  else
    echo "window: could not open under wine"; tail -n 5 "$work/window.log"; failed=1
  fi
  wineserver -w
  if window 180 && [ -s "$work/audio.raw" ] && [ "$(tr -d '\000' <"$work/audio.raw" | head -c 1 | wc -c)" -eq 1 ]; then
    echo "window: the music played ($(wc -c <"$work/audio.raw") bytes of sound)"
  else
    echo "window: no sound came out"; tail -n 5 "$work/window.log"; failed=1
  fi
  wineserver -w
fi
exit $failed
