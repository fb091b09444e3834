#!/usr/bin/env bash
# The web page's test in a real browser (web_test.mjs): installs what is
# missing (chromium, node, npm; playwright-core from npm, which downloads no
# browser), then plays the session. Debian's chromium is used through its
# binary, not its launcher script.
# Usage: tests/web/run.sh WEB_DIR PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=$(realpath "$1")
program=$(realpath "$2")
"$here/../../scripts/deps.sh" browser
cd "$here"
want=$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')
have=$(node -p 'try { require("./node_modules/playwright-core/package.json").version } catch { "" }')
if [[ "$want" != "$have" ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
exec node web_test.mjs "$web" "$program"
