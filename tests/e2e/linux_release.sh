#!/usr/bin/env bash
# The Linux release build (tools/platform/build-linux.sh) against the dev build: it loads
# none of the libraries it links in or that only they brought, whole autoplay games headless
# log the same lines, screenshots with text in both languages match pixel for pixel (the
# linked-in HarfBuzz shapes as Debian's does), and its packages install and run.
#   tests/e2e/linux_release.sh [DEV_BINARY [RELEASE_BUILD_DIR]]
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/e2e/pictures.sh
dev=${1:-build/app/last-sip}
build=${2:-build-linux}
release=$build/app/last-sip
seeds=${SEEDS:-1 2 3 4 5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# What the dev build loads and the release must not: the linked-in libraries, and what
# Debian's builds of them pull in (cairo and pixman under libtheoradec, the image formats
# under SDL_image, GLib and graphite under HarfBuzz, the sound systems and Wayland under
# SDL2, which the release's SDL2 opens only when it uses them), and the C++ library.
dropped=(libSDL2-2.0 libSDL2_image libSDL2_ttf libharfbuzz libtheoradec libvorbisfile libfmt libcairo libpixman
  libxcb-render libxcb-shm libglib libpcre2 libgraphite2 libtiff libjpeg libwebp libLerc libjbig libdeflate
  libasound libpulse libsndfile libFLAC libsamplerate libwayland-client libdecor-0 libgbm libdbus-1 libstdc++)
ldd "$release" >"$work/ldd"
loaded=0
for lib in "${dropped[@]}"; do
  if grep -q "^[[:space:]]*$lib[.-]" "$work/ldd"; then echo "the release loads $lib"; loaded=$((loaded + 1)); fi
done
if grep -q 'not found' "$work/ldd"; then echo "the release misses libraries:"; grep 'not found' "$work/ldd"; failed=1; fi
echo "ldd: $(wc -l <"$work/ldd") libraries against $(ldd "$dev" | wc -l) for the dev build; $loaded of the ${#dropped[@]} dropped ones loaded"
[ $loaded -eq 0 ] || failed=1

# The save record's stamps carry the wall clock.
normalise() { sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#<time>#g' "$1"; }
for seed in $seeds; do
  "$dev" --headless --autoplay --seed "$seed" --data-dir "$work/d$seed" >"$work/d$seed.log" 2>&1
  "$release" --headless --autoplay --seed "$seed" --data-dir "$work/r$seed" >"$work/r$seed.log" 2>&1 ||
    { echo "seed $seed: the release's game failed"; tail -n 5 "$work/r$seed.log"; failed=1; continue; }
  if ! diff <(normalise "$work/d$seed.log") <(normalise "$work/r$seed.log") >"$work/diff"; then
    echo "seed $seed: the logs differ"; head -n 20 "$work/diff"; failed=1
  else
    echo "seed $seed: $(wc -l <"$work/r$seed.log") log lines alike"
  fi
done

for shot in "Game 15 en" "Game 40 zh"; do
  read -r scene at lang <<<"$shot"
  name=$scene-$at-$lang
  for side in dev release; do
    SDL_AUDIODRIVER=dummy "${!side}" --scene "$scene" --seed 3 --at "$at" --lang "$lang" --screenshot "$work/$side-$name.png" \
      --data-dir "$work/s-$side-$name" >"$work/$side-$name.log" 2>&1 || true
  done
  if [ ! -f "$work/release-$name.png" ] || [ ! -f "$work/dev-$name.png" ]; then
    echo "$name: no screenshot"; tail -n 5 "$work/release-$name.log"; failed=1; continue
  fi
  alike "$name" "$work/dev-$name.png" "$work/release-$name.png" || failed=1
  [ -n "${SHOTS_DIR:-}" ] && mkdir -p "$SHOTS_DIR" && cp "$work/release-$name.png" "$SHOTS_DIR/release-$name.png"
done

# A window on a virtual display, drawn by the software renderer: a short stretch of the duel.
if command -v xvfb-run >/dev/null; then
  if SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 540x960x24" /usr/bin/time -f "%M" -o "$work/rss" \
      "$release" --scene Game --frames 120 --renderer software --data-dir "$work/window" >"$work/window.log" 2>&1; then
    echo "window: 120 frames, peak $(($(tail -n 1 "$work/rss") / 1024)) MB resident"
  else
    echo "window: the release could not draw in a window"; tail -n 5 "$work/window.log"; failed=1
  fi
fi

# What a player installs: the release's packages and its install tree, checked as the dev build's are.
bash tests/e2e/linux_packages_test.sh cpack "$build" || failed=1
bash tests/e2e/linux_install_test.sh cmake "$build" || failed=1
exit $failed
