#!/usr/bin/env bash
# Renders the rule modes' screens headless in both languages: the menu with a mode's
# results and the day's share line, the settings, the game-over screen after a daily try,
# the stand-in advertisement, the first-run hints, and the presentation in the
# colour-blind-safe look with its protanopia and deuteranopia pictures.
#   tools/check/mode_gallery.sh [OUTDIR=/tmp/last-sip-modes] [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-/tmp/last-sip-modes}
build=${2:-build}
game="$build/app/last-sip"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy
for lang in en zh; do
  data="$out/data-$lang"
  rm -rf "$data"
  # Results to show: three Classic games, then the day's challenge in Fair duel.
  for seed in 1 2 3; do "$game" --headless --autoplay --seed "$seed" --rules classic --data-dir "$data" --lang "$lang" 2>/dev/null; done
  "$game" --headless --autoplay --seed 5 --rules fair --daily 2026-12-24 --data-dir "$data" --lang "$lang" 2>/dev/null
  shot() { "$game" --seed 3 --data-dir "$data" --screenshot "$out/$1-$lang.png" "${@:2}" 2>/dev/null; }
  shot menu --at 3
  shot settings --scene Game --panel SettingUI --at 0
  shot gameover --scene Game --panel GameOverUI --at 0.5
  shot advert --scene Game --panel AdStandInUI --at 1.2
  safe="$out/safe-$lang"
  rm -rf "$safe" && mkdir -p "$safe"
  echo "{\"Language\": $([ "$lang" = en ] && echo 1 || echo 0), \"LastSip.ColourSafe\": 1}" >"$safe/prefs.json"
  cp -r "$safe" "$safe-help"
  "$game" --seed 3 --scene Game --autoplay --data-dir "$safe" --screenshot "$out/present-safe-$lang.png" --at 1.6 2>/dev/null
  "$game" --seed 3 --scene Game --autoplay --data-dir "$safe-help" --screenshot "$out/help-$lang.png" --at 5.7 2>/dev/null
  tools/check/cvd_sim.sh "$out/present-safe-$lang.png" "$out" >/dev/null
done
"$game" --seed 3 --scene Game --autoplay --data-dir "$out/data-plain" --screenshot "$out/present-plain-en.png" --at 1.6 --lang en 2>/dev/null
tools/check/cvd_sim.sh "$out/present-plain-en.png" "$out" >/dev/null
ls "$out"/*.png
