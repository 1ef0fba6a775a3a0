#!/usr/bin/env bash
# The browser test (tests/e2e/browser.mjs) with puppeteer-core from npm, kept in the cache
# outside the tree:   tests/e2e/browser.sh [BUILD_WEB_APP_DIR [SCREENSHOT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/platform/toolchain.sh web
node_dir=${XDG_CACHE_HOME:-$HOME/.cache}/last-sip/node
version=22.15.0
if [ ! -f "$node_dir/node_modules/puppeteer-core/package.json" ] ||
   ! grep -q "\"version\": \"$version\"" "$node_dir/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$node_dir"
  # Chromium comes from Debian; puppeteer must not fetch its own.
  (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent "puppeteer-core@$version")
fi
# An ES module finds packages beside itself only, so it runs from the cache folder.
cp tests/e2e/browser.mjs "$node_dir/browser.mjs"
if [ -n "${2:-}" ]; then mkdir -p "$2"; fi
node "$node_dir/browser.mjs" "$(readlink -f "${1:-build-web/web}")" ${2:+"$(readlink -f "$2")"}
