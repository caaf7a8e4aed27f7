#!/usr/bin/env bash
# Regenerates docs/components.md from the component registry of a built game
# (default build/dev; another with BUILD_DIR=build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
"${BUILD_DIR:-build/dev}/driftblade" --list-components > docs/components.md
echo "docs/components.md regenerated"
