#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format: lists the files that
# clang-format would change, and exits with 1 when there are any.
# usage: tools/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [[ -z "$format" ]]; then
  echo "check-format: clang-format not found (tools/packages-test.txt lists it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if [[ "${1:-}" == "--fix" ]]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# One file per clang-format, several at once; each prints the name of a file it would change.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" | FORMAT="$format" xargs -0 -P "$(nproc)" -I{} \
  sh -c '"$FORMAT" --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' sh {} | sort)
if ((${#unformatted[@]})); then
  printf '%s\n' "${unformatted[@]}"
  echo "${#unformatted[@]} files differ from .clang-format (tools/check-format.sh --fix formats them)" >&2
  exit 1
fi
