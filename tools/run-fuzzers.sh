#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each.
# usage: tools/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build="${1:-build-fuzz}"
seconds="${2:-30}"
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $build"
  exit 0
fi
for t in "${targets[@]}"; do
  name="$(basename "$t")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/${name#fuzz_}"
  extra=()
  [[ -d "$seeds" ]] && extra+=("$seeds")
  echo "== $name for ${seconds}s"
  "$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${extra[@]}" 2>&1 | tail -n 12
done
