#!/usr/bin/env bash
# How long polydra takes from SIGTERM to its exit, in saver mode and as an
# XScreenSaver hack drawing in the root window, on a virtual X server.
# XScreenSaver (and a session that ends) send SIGTERM and may send SIGKILL soon
# after; this measures the usual time, which the desktop tests only bound
# generously.
#
#   bash bench/sigterm-latency.sh
#
# Settings: POLYDRA (default build/bin/polydra), RUNS (default 20), SETTLE
# (seconds the program runs before the signal, default 1).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
POLYDRA=${POLYDRA:-$repo/build/bin/polydra}
RUNS=${RUNS:-20}
SETTLE=${SETTLE:-1}
[[ -x "$POLYDRA" ]] || { echo "no program at $POLYDRA: build it first (make build)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "xwininfo is not installed (Debian package x11-utils)" >&2; exit 1; }

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
export POLYDRA_PROFILE_DIR="$work"
printf '[Screen Saver.Polydra]\nRandom Color=0\nStyle=0\n' >"$work/CONTROL.INI"
root=$(xwininfo -root | awk '/Window id:/ {print $4}')

# Milliseconds from SIGTERM to exit of one run of polydra with these arguments.
one_run() {
    "$POLYDRA" "$@" 2>/dev/null &
    local pid=$!
    sleep "$SETTLE"
    local start end
    start=$(date +%s%N)
    kill -TERM "$pid"
    wait "$pid" || true
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 ))
}

# Median and largest of RUNS runs, in milliseconds.
measure() {
    local label=$1; shift
    local times=()
    for _ in $(seq "$RUNS"); do times+=("$(one_run "$@")"); done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" '
        { t[NR] = $1 }
        END { printf "%-12s runs %3d  median %7.1f ms  max %7.1f ms\n", label, NR, t[int((NR + 1) / 2)] / 1000, t[NR] / 1000 }'
}

echo "SIGTERM to exit, $(nproc) cores, $(date -u +%F)"
measure "saver" 
XSCREENSAVER_WINDOW=$root measure "hack" -root
