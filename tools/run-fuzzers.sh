#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each, all of them
# whatever one finds, and ends with "fuzz targets: N passed, N failed".
# usage: tools/run-fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail
build="${1:-build-fuzz}"
seconds="${2:-30}"
shopt -s nullglob
targets=("$build"/bin/fuzz_*)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $build"
fi
passed=0
failed=0
for t in "${targets[@]}"; do
  name="$(basename "$t")"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/${name#fuzz_}"
  extra=()
  [[ -d "$seeds" ]] && extra+=("$seeds")
  echo "== $name for ${seconds}s"
  output="$("$t" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${extra[@]}" 2>&1)"
  status=$?
  tail -n 12 <<<"$output"
  if [[ $status -eq 0 ]]; then
    passed=$((passed + 1))
  else
    echo "$name failed with status $status"
    failed=$((failed + 1))
  fi
done
echo "fuzz targets: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
