#!/usr/bin/env bash
# Plays every script of content/scripts and records its behaviour digest in
# tests/e2e/golden_dumps.json (after a meant change of content or code). Uses the dev build
# unless BUILD_DIR names another.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/dev}"
cmake --build "$build" --target driftblade_tests
DRIFTBLADE_CONTENT_DIR="$PWD/content" DRIFTBLADE_UPDATE_GOLDEN=1 \
  "$build/tests/driftblade_tests" --gtest_filter='GoldenDumpsTest.*'
