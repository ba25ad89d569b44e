#!/usr/bin/env bash
# Instructions per animation tick and per present, counted by callgrind: a
# repeatable figure beside the benchmark times. bench_program --ticks runs
# COUNT ticks, each followed by a present, on the headless platform; callgrind
# collects only inside CallgrindTick and CallgrindPresent.
#
#   bash bench/program/tick-instructions.sh [BUILD_DIR]   (default build-perf)
#
# Settings: COUNT (default 1000), SIZES (default "640x480 1920x1080").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../../build-perf}
program=$build/bin/bench_program
COUNT=${COUNT:-1000}
SIZES=${SIZES:-"640x480 1920x1080"}

if ! command -v valgrind >/dev/null; then
    if [[ $(id -u) -eq 0 ]]; then
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq valgrind
    else
        echo "tick-instructions: valgrind is missing (apt-get install valgrind)" >&2
        exit 1
    fi
fi
[[ -x $program ]] || { echo "tick-instructions: build bench_program first ($program)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inclusive count of one function in a callgrind profile.
inclusive() {
    callgrind_annotate --inclusive=yes "$1" 2>/dev/null |
        awk -v name="$2" '!found && index($0, ":" name "(") { gsub(",", "", $1); print $1; found = 1 }'
}

printf "%-6s %-10s %12s %12s %12s\n" style screen "tick Ir" "present Ir" "both Ir"
for size in $SIZES; do
    for style in lines dots; do
        out=$work/$style-$size.out
        valgrind --tool=callgrind --callgrind-out-file="$out" \
            --toggle-collect='CallgrindTick*' --toggle-collect='CallgrindPresent*' \
            "$program" --ticks="$style" --count="$COUNT" --screen="$size" >/dev/null 2>&1
        tick=$(inclusive "$out" CallgrindTick)
        present=$(inclusive "$out" CallgrindPresent)
        printf "%-6s %-10s %12d %12d %12d\n" "$style" "$size" $((tick / COUNT)) $((present / COUNT)) \
            $(((tick + present) / COUNT))
    done
done
echo "(instructions per tick, mean over $COUNT ticks each followed by a present)"
