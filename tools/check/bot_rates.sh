#!/usr/bin/env bash
# The autoplay bot's share of won games over N seeds per rule mode and per rival, beside
# the balance model's exact figure for the bot's policy.
#   tools/check/bot_rates.sh [N=1000] [BUILD_DIR=build]
set -euo pipefail
cd "$(dirname "$0")/../.."
n=${1:-1000}
build=${2:-build}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
table=$("$build/tools/balance/last-sip-balance")
echo "$table"
echo
# Every mode of the rules table, as the balance tool lists them (its first table; the rivals follow).
for rules in $(awk 'NR > 1 && NF == 0 { exit } NR > 1 { print $1 }' <<<"$table"); do
  won=0
  for seed in $(seq 1 "$n"); do
    # The whole log first: a reader that stops early would cut the game off.
    log=$("$build/app/last-sip" --headless --autoplay --seed "$seed" --rules "$rules" --data-dir "$data" 2>&1 || true)
    if grep -q '\[autoplay\] game over: won' <<<"$log"; then won=$((won + 1)); fi
  done
  awk -v r="$rules" -v w="$won" -v n="$n" 'BEGIN { printf "bot, %-8s %4d of %d games won: %5.2f%%\n", r, w, n, 100 * w / n }'
done
# Each rival of a mode with one (the second block: rules, rival, ...).
awk 'block == 1 && NF > 0 && $1 != "rules" { print $1, $2 } NF == 0 { block++ }' <<<"$table" | while read -r rules rival; do
  won=0
  for seed in $(seq 1 "$n"); do
    log=$("$build/app/last-sip" --headless --autoplay --seed "$seed" --rules "$rules" --rival "$rival" \
      --data-dir "$data" 2>&1 || true)
    if grep -q '\[autoplay\] game over: won' <<<"$log"; then won=$((won + 1)); fi
  done
  awk -v r="$rules/$rival" -v w="$won" -v n="$n" 'BEGIN { printf "bot, %-16s %4d of %d games won: %5.2f%%\n", r, w, n, 100 * w / n }'
done
