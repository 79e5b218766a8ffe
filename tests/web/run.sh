#!/usr/bin/env bash
# Builds the page (scripts/web) and runs the browser tests on it; exit 77 skips where emscripten
# or Chromium is missing, unless CI is set.
set -euo pipefail
cd "$(dirname "$0")/../.."
missing=()
command -v emcc >/dev/null || missing+=(emscripten)
[ -x "${RIDDLEBOX_CHROMIUM:-/usr/bin/chromium}" ] || missing+=(chromium)
command -v node >/dev/null || missing+=(node)
if [ ${#missing[@]} -gt 0 ]; then
  if [ -n "${CI:-}" ]; then
    echo "web tests: ${missing[*]} missing under CI: .ci/run must install them (scripts/deps web)" >&2
    exit 1
  fi
  echo "web tests skipped: ${missing[*]} not installed (scripts/deps web installs them)"
  exit 77
fi
echo "web tests: building the page (scripts/web)"
scripts/web
cd tests/web
exec node --test web.test.mjs pictures.test.mjs
