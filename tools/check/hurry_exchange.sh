#!/usr/bin/env bash
# How long an exchange takes (from the player's drink to his next chance to choose a cup)
# for a player who hurries: the autoplay bot plays whole games holding the table (hold),
# double tapping it at every wait (tap), doing both, or neither, at the built pace and
# with quick turns. Seconds are the player's (the bot's unscaled clock), over N seeds.
#   tools/check/hurry_exchange.sh [N=5] [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/../.."
n=${1:-5}
build=${2:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '%-6s %-12s %9s %9s %9s %9s\n' hurry turns exchanges median max "rack max"
for quick in off on; do
  for hurry in none hold tap both; do
    log=$(for seed in $(seq 1 "$n"); do
      "$build/app/last-sip" --headless --autoplay --seed "$seed" --rules fair --quick-turns "$quick" \
        --hurry "$hurry" --data-dir "$data" 2>&1 || true
    done)
    grep -o 'exchange [0-9.]* s.*' <<<"$log" | awk '{ print $2, ($0 ~ /new rack/) }' | sort -n |
      awk -v h="$hurry" -v q="$quick" '
        { v[n++] = $1; if ($2 && $1 > rmax) rmax = $1 }
        END {
          med = n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2
          printf "%-6s %-12s %9d %8.2fs %8.2fs %8.2fs\n", h, (q == "on" ? "quick" : "built pace"), n, med, v[n - 1], rmax
        }'
  done
done
