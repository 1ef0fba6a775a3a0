#!/usr/bin/env bash
# Renders the gallery of the game's moments headless: every moment of a duel and every
# screen, at 540x960 and 1080x1920, in English and Chinese, into one folder of PNGs plus
# a contact sheet per size and language (when ImageMagick's montage is there).
#
#   tools/check/gallery.sh [BINARY] [OUT]     (defaults: build/app/last-sip, /tmp/last-sip-gallery)
#
# Moments are reached with fixed seeds, the autoplay bot, --tap and --after (real seconds
# after the first log line holding a text, which reaches screens that stop the game
# clock). Exit status 1 when any moment could not be rendered. Seed 30 is the first seed
# whose autoplay game reaches level 3 on a rack of five (its first there, shown at 223.4 s
# of game time), found by playing seeds 1 to 40 headless with --record.
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${1:-build/app/last-sip}
OUT=${2:-/tmp/last-sip-gallery}
mkdir -p "$OUT"
export SDL_VIDEODRIVER=dummy
failed=0

# name | seed | first scene | extra arguments
MOMENTS=(
  "01-menu|3|Boot|--at 3"
  "02-more-games|3|Boot|--tap MoreSheetBtn --tap MoreGameBtn --after [tap#2] --at 0.5"
  "02b-more-sheet|3|Boot|--tap MoreSheetBtn --after [tap#1] --at 0.5"
  "03-before-start|3|Game|--at 1"
  "04-presentation|3|Game|--autoplay --after =====水杯展示完成===== --at 2.5"
  "05-turn-back|3|Game|--autoplay --after =====水杯展示完成===== --at 3.5"
  "06-your-turn|3|Game|--autoplay --after =====玩家回合===== --at 0.6"
  "07-cups-to-choose|3|Game|--autoplay --after =====炸弹展示生成完成===== --at 0.5"
  "08-chosen-cup|3|Game|--tap StartBtn --tap CupBtn1 --after [tap#2] --at 0.5"
  "09-reveal|3|Game|--tap StartBtn --tap CupBtn1 --tap UseLoupe --after [tap#3] --at 0.5"
  "10-drinking|3|Game|--autoplay --after =====玩家回合===== --at 7.2"
  "11-safe|3|Game|--autoplay --after 水杯没毒 --at 0.5"
  "12-rivals-turn|3|Game|--autoplay --after =====电脑回合===== --at 0.8"
  "13-rival-safe|1|Game|--autoplay --after =====电脑回合===== --at 4.4"
  "14-rival-poisoned|3|Game|--autoplay --after Enemy扣血 --at 0.5"
  "15-you-poisoned|3|Game|--autoplay --after Player扣血 --at 0.12"
  "16-poisoned-banner|3|Game|--autoplay --after Player扣血 --at 1"
  "17-level-won|3|Boot|--autoplay --after 游戏胜利 --at 0.6"
  "18-settings|3|Game|--tap Setting --after [tap#1] --at 0.5"
  "19-game-over|3|Boot|--autoplay --after 游戏失败 --at 1"
  "20-win|23|Game|--autoplay --after won, --at 0"
  "21-red-light|3|Game|--autoplay --tap Change --at 7"
  "22-ad-toast|3|Game|--autoplay --tap Bandage --tap Bandage --tap SkipAdvert --after [tap#3] --at 0.3"
  "23-advert|3|Game|--autoplay --tap Bandage --tap Bandage --after [tap#2] --at 0.4"
  "24-first-run-hint|3|Game|--autoplay --at 5.7"
  "25-knockout|3|Boot|--autoplay --after 游戏胜利 --at 0.6"
  "26-level-won-faded-in|3|Boot|--autoplay --after 游戏胜利 --at 1.9"
  "27-won-level-mark|3|Boot|--autoplay --after 游戏胜利 --at 3.6"
  "28-result-card|3|Boot|--autoplay --after 游戏失败 --at 4"
  "29-rival-peek|7|Boot|--autoplay --rules fair --after puts --at 1.3"
  "30-colour-safe-rack-level-3|30|Boot|--autoplay --at 225.93"
  "31-help-modes|3|Game|--tap StartBtn --tap Next --tap Next --tap Next --tap Next --tap Next --after [tap#6] --at 0.3"
  "32-daily-chip|3|Game|--daily 2027-01-03 --autoplay --after =====炸弹展示生成完成===== --at 0.5"
  "33-fair-rival|3|Boot|--rules fair --rival cautious --at 3"
  "34-replays|3|Boot|--tap RecordsBtn --after [tap#1] --at 0.5"
  "35-hand-off|3|Game|--players 2 --tap StartBtn --at 9"
  "36-rival-worries|3|Game|--autoplay --after 水杯没毒 --at 1.0"
  "37-review|3|Boot|--tap RecordsBtn --tap Review0 --after [tap#2] --at 0.5"
  "38-review-after-a-loss|3|Boot|--autoplay --tap Review --after [tap#1] --at 0.5"
)

for size in 540x960 1080x1920; do
  for lang in en zh; do
    dir="$OUT/$size-$lang"
    mkdir -p "$dir"
    for m in "${MOMENTS[@]}"; do
      IFS='|' read -r name seed scene extra <<<"$m"
      data=$(mktemp -d)
      # A returning player, so the first-run hints show only in their own moment.
      [[ $name == *first-run* || $name == *help-* ]] || echo '{"LastSip.HelpSeen": 1}' >"$data/prefs.json"
      [[ $name != *colour-safe* ]] || echo '{"LastSip.HelpSeen": 1, "LastSip.ColourSafe": 1}' >"$data/prefs.json"
      # A kept game to look back on: a won Fair duel.
      if [[ $name == 37-review ]]; then
        mkdir -p "$data/records"
        cp tests/records/fair-steady-seed7.json "$data/records/20270103T103242Z-000.json"
      fi
      # shellcheck disable=SC2086
      if ! "$BIN" --scene "$scene" --seed "$seed" --lang "$lang" --size "$size" --data-dir "$data" \
          --screenshot "$dir/$name.png" $extra >"$data/log" 2>&1; then
        echo "gallery: $size $lang $name failed:" >&2
        tail -3 "$data/log" >&2
        failed=1
      fi
      rm -rf "$data"
    done
    if command -v montage >/dev/null; then
      montage "$dir"/*.png -tile 5x -geometry 270x480+6+6 -font DejaVu-Sans -title "$size $lang" \
        "$OUT/sheet-$size-$lang.png" 2>/dev/null || echo "gallery: no contact sheet for $size $lang" >&2
    fi
    echo "gallery: $dir"
  done
done
exit "$failed"
