#!/usr/bin/env bash
# Processor use of the running saver: polydra on a 1920 x 1080 Xvfb of its
# own, in both styles, over SECONDS seconds (default 20), from the utime and
# stime of /proc/PID/stat. The X server's share is shown beside it.
#   tests/desktop/measure-cpu.sh BUILD/bin/polydra [SECONDS]
set -euo pipefail
program="${1:?usage: $0 PATH/TO/polydra [SECONDS]}"
seconds="${2:-20}"
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'kill "${server:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for style in 1 0; do
  name=$([[ $style == 1 ]] && echo Lines || echo Dots)
  printf '[Screen Saver.Polydra]\nDrawing Color=16711935\nRandom Color=0\nStyle=%s\n' "$style" > "$work/CONTROL.INI"
  DISPLAY="$display" POLYDRA_PROFILE_DIR="$work" "$program" &
  saver=$!
  sleep 1
  saver_start=$(cpu_ticks "$saver"); server_start=$(cpu_ticks "$server")
  sleep "$seconds"
  saver_used=$(( $(cpu_ticks "$saver") - saver_start )); server_used=$(( $(cpu_ticks "$server") - server_start ))
  DISPLAY="$display" xdotool key Escape
  wait "$saver"
  awk -v n="$name" -v s="$saver_used" -v x="$server_used" -v t="$ticks" -v d="$seconds" 'BEGIN {
    printf "%-5s polydra %.2f s of CPU in %d s (%.2f%%), Xvfb %.2f s (%.2f%%)\n", n, s/t, d, 100*s/t/d, x/t, 100*x/t/d }'
done
