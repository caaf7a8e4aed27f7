#!/usr/bin/env bash
# Runs every fuzz target of the fuzz preset's build for a while, from a fixed seed:
#   fuzz/run.sh [seconds per target, default 20] [target ...]
# Each starts from its corpus in fuzz/corpus/<target> (read, never written) with its dictionary;
# inputs it finds go to a scratch folder. A crash, a leak, a hang (10 s for one input) or an
# input using more than 2 GB stops the run; its reproducer is left in build/fuzz/findings/ and
# the run fails. See CONTRIBUTING.md ("Fuzzing") for longer runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(content input_script command_line store)
findings=build/fuzz/findings
mkdir -p "$findings"
# The store target writes a save file per input: a memory-backed folder keeps that quick.
scratch=$(mktemp -d "${TMPDIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )}/driftblade-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  echo "fuzzing $target for ${seconds} s"
  if ! TMPDIR="$scratch" build/fuzz/fuzz/"${target}"_fuzzer -seed=1 -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -dict=fuzz/dictionaries/"$target".dict \
      -artifact_prefix="$findings/$target-" "$scratch/$target" fuzz/corpus/"$target" > "$scratch/$target.log" 2>&1; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz target $target failed; reproducer in $findings/" >&2
    failed=1
  else
    grep -E 'DONE ' "$scratch/$target.log" || true
  fi
done
exit $failed
