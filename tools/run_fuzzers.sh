#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time; any crash, leak or
# sanitizer report fails. Inputs that once failed are kept in fuzz/regressions/ and rerun first.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=$(nproc)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"

run() {
  local name=$1 seeds=$2
  local corpus=build-fuzz/corpus/$name regressions=fuzz/regressions/$name
  mkdir -p "$corpus" "$regressions"
  # Known failures first: each must now pass.
  if compgen -G "$regressions/*" >/dev/null; then
    build-fuzz/fuzz/fuzz_$name "$regressions"/*
  fi
  build-fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$regressions/" "$corpus" "$seeds" 2>&1 | tail -n 5
}

run description build-fuzz/fuzz/seeds/description
run picture ui/assets
