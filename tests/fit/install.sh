#!/usr/bin/env bash
# npm ci of the FIT reader's lock file into a folder of the build, once for each lock
# file: its package files are copied there, so the source tree gets no node_modules.
#   install.sh SOURCE TARGET
# Exits 77 (skipped) without npm; a failing install fails.
set -euo pipefail
source=$1 target=$2
if [ -f "$target/node_modules/@garmin/fitsdk/package.json" ] && cmp -s "$source/package-lock.json" "$target/package-lock.json"; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "skipped: no npm to install the FIT reader"
  exit 77
fi
mkdir -p "$target"
cp "$source/package.json" "$source/package-lock.json" "$target/"
cd "$target"
npm ci --no-audit --no-fund
