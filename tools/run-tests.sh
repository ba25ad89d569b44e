#!/usr/bin/env bash
# Runs every test of the normal build, then of the sanitizer build, then each
# fuzz target of the fuzz build for a while, whatever fails on the way, and
# ends with one line for the whole run: "N passed, N failed". The status is
# 0 only when nothing failed.
# usage: tools/run-tests.sh [JOBS [FUZZ_SECONDS]]
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
fuzz_seconds="${2:-30}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
passed=0
failed=0

# Adds the counts of the last summary line in $log that matches the pattern
# (two groups: passed, failed), or one failure when there is none.
count() {
  local what="$1" pattern="$2" line
  line="$(grep -E "$pattern" "$log" | tail -n 1)"
  if [[ "$line" =~ $pattern ]]; then
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
  else
    echo "$what: no summary; counted as one failure" >&2
    failed=$((failed + 1))
  fi
}

# ctest's summary: "100% tests passed, 0 tests failed out of 363".
ctest_run() {
  local what="$1"; shift
  echo "== $what"
  "$@" 2>&1 | tee "$log"
  local line total
  line="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  if [[ "$line" =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    total=${BASH_REMATCH[2]}
    failed=$((failed + BASH_REMATCH[1]))
    passed=$((passed + total - BASH_REMATCH[1]))
  else
    echo "$what: no summary; counted as one failure" >&2
    failed=$((failed + 1))
  fi
}

ctest_run "tests" ctest --test-dir build --output-on-failure -j "$jobs"
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest_run "tests under AddressSanitizer and UBSan" ctest --test-dir build-asan --output-on-failure -j "$jobs"

tools/run-fuzzers.sh build-fuzz "$fuzz_seconds" 2>&1 | tee "$log"
count "fuzz targets" '^fuzz targets: ([0-9]+) passed, ([0-9]+) failed$'

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
