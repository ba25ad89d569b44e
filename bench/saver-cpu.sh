#!/usr/bin/env bash
# What the running saver costs, measured side by side with two XScreenSaver
# hacks on a virtual X server: polydra in the lines and the dots style, and
# locked (password protected, lines: the guardian and the saver under it
# counted together), qix --hollow (a 2-D line hack) and polyhedra
# --wireframe (a wireframe drawn through OpenGL in software), each at 20
# frames a second.
#
#   bash bench/saver-cpu.sh
#
# For every screen size a fresh Xvfb (a free display number, -nolisten tcp,
# black root) runs each program RUNS times, one after the other. A run:
#   1. saver_probe (bench/program/saver_probe.c, built here) clears the screen,
#      starts the program and times its first drawn frame: from just before
#      the exec to the end of the screen read-back that first finds a pixel
#      that is not black. The probe reads back the damaged area after each
#      batch of DAMAGE events, so the figure is an upper bound, late by at
#      most the read-back time that it prints (the "+-" column).
#   2. WARMUP seconds of warm-up, then MEASURE seconds measured: utime+stime
#      of the program and of the X server from /proc/PID/stat (clock ticks of
#      1/CLK_TCK s), in percent of one core; the same from the scheduler's
#      nanosecond run time in /proc/PID/task/*/schedstat where the kernel has it.
#   3. Peak RSS: VmHWM from /proc/PID/status at the end of the window.
#   4. Frames a second, counted for RATE seconds after the window (bursts of
#      screen damage 10 ms or more apart), with the mean damaged area a frame.
#   The probe also notes when the program's first top-level window was mapped
#   ("map ms"; the hacks draw on the root window and map none).
# The table shows the median of the runs of each figure. The hacks' --delay
# (microseconds slept after each frame, on top of the time the frame took)
# is found for each size by measuring the rate and correcting the delay
# until the rate is within 2% of 20 frames a second; QIX_DELAY and
# POLYHEDRA_DELAY set it instead.
#
# The Wayland rows: polydra as a client of weston (its X11 backend, the pixman
# renderer) in an Xvfb of WAYLAND_SIZE, with DISPLAY unset so that it takes
# SDL's Wayland driver; the X column is weston's CPU there, the frames and
# the area are what weston puts on the Xvfb. Left out, with a note, where
# weston is not installed (Debian package weston).
#
# Settings: POLYDRA (default build-perf/bin/polydra), SIZES (default
# "1920x1080 3840x2160 640x480"; Xvfb also takes 7680x4320), RUNS, WARMUP,
# MEASURE, RATE, WAYLAND_SIZE (default 1280x720; empty: no Wayland rows;
# SIZES empty: the Wayland rows alone).
# Polydra's rows are left out, with a note, while its program does not exist.
set -euo pipefail
# The whole script is one block, read before it runs: editing the file
# during a run does not change that run.
{

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/.." && pwd)
POLYDRA=${POLYDRA:-$repo/build-perf/bin/polydra}
SIZES=${SIZES-"1920x1080 3840x2160 640x480"}
RUNS=${RUNS:-3}
WARMUP=${WARMUP:-2}
MEASURE=${MEASURE:-20}
RATE=${RATE:-3}
WAYLAND_SIZE=${WAYLAND_SIZE-1280x720}
HACKS=${HACKS:-/usr/libexec/xscreensaver}
TARGET_FPS=20

# --- what the measurement needs -------------------------------------------

missing_packages() {
    local missing=()
    command -v Xvfb >/dev/null || missing+=(xvfb)
    command -v cc >/dev/null || missing+=(gcc libc6-dev)
    [[ -e /usr/include/X11/Xlib.h ]] || missing+=(libx11-dev)
    [[ -e /usr/include/X11/extensions/Xdamage.h ]] || missing+=(libxdamage-dev)
    [[ -e /usr/include/X11/extensions/Xfixes.h ]] || missing+=(libxfixes-dev)
    [[ -e /usr/include/X11/extensions/XShm.h ]] || missing+=(libxext-dev)
    [[ -x $HACKS/qix ]] || missing+=(xscreensaver-data-extra)
    [[ -x $HACKS/polyhedra ]] || missing+=(xscreensaver-gl)
    echo "${missing[@]}"
}

install_packages() {
    local packages
    packages=$(missing_packages)
    [[ -z $packages ]] && return 0
    local run=()
    if [[ $(id -u) -eq 0 ]]; then
        run=()
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        run=(sudo)
    else
        echo "saver-cpu: these Debian packages are missing: $packages" >&2
        echo "saver-cpu: install them (apt-get install $packages) as root and run again." >&2
        exit 1
    fi
    echo "saver-cpu: installing $packages" >&2
    # shellcheck disable=SC2086
    "${run[@]}" apt-get update -qq >&2 &&
        DEBIAN_FRONTEND=noninteractive "${run[@]}" apt-get install -y -qq --no-install-recommends $packages >&2
}

install_packages

work=$(mktemp -d /tmp/saver-cpu.XXXXXX)
xvfb_pid=""
weston_pid=""
program_pid=""
first_ms="" check_ms="" first_pixel="" map_ms=""

# The program of the run in progress, kept in a file: runs happen in subshells.
running=$work/running-pid

cleanup() {
    [[ -s $running ]] && stop_process "$(cat "$running")"
    [[ -n $weston_pid ]] && stop_process "$weston_pid"
    [[ -n $xvfb_pid ]] && stop_process "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

probe=$work/saver_probe
cc -O2 -o "$probe" "$here/program/saver_probe.c" -lXdamage -lXfixes -lXext -lX11

ticks_per_second=$(getconf CLK_TCK)

# --- processes --------------------------------------------------------------

alive() { [[ -d /proc/$1 ]] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }

# Ends a process (not necessarily our child): TERM, then KILL after 3 s.
stop_process() {
    local pid=$1
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 30); do
        alive "$pid" || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    for _ in $(seq 30); do
        alive "$pid" || return 0
        sleep 0.1
    done
}

start_xvfb() {
    local size=$1 fd_file=$work/display
    : >"$fd_file"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -br -noreset 3>"$fd_file" \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [[ -s $fd_file ]] && break
        sleep 0.05
    done
    if [[ ! -s $fd_file ]]; then
        echo "saver-cpu: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    DISPLAY=:$(tr -d '\n' <"$fd_file")
    export DISPLAY
}

stop_xvfb() {
    stop_process "$xvfb_pid"
    xvfb_pid=""
}

# utime+stime of the whole process in clock ticks; the scheduler's run time
# in ns summed over its threads (threads that ended meanwhile are missed;
# 0 without schedstat).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
cpu_ns() { cat "/proc/$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
peak_rss_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
# A program with its children, summed: a protected polydra is a guardian
# process with the saver under it.
family() { echo "$1"; cat "/proc/$1/task/$1/children" 2>/dev/null || true; }
family_sum() {
    local measure=$1 pid sum=0
    for pid in $(family "$2"); do sum=$((sum + $("$measure" "$pid"))); done
    echo "$sum"
}

# Starts a program through the probe; sets program_pid and first_ms, check_ms.
launch() {
    local out
    out=$("$probe" launch 10000 "$work/program.log" "$@")
    local pixel_at pixel_colour
    read -r program_pid first_ms check_ms pixel_at pixel_colour map_ms <<<"$out"
    first_pixel="$pixel_at $pixel_colour"
    [[ $map_ms == -1* ]] && map_ms=-
    echo "saver-cpu:     $(basename "$1"): first drawn pixel $first_pixel after $first_ms ms" >&2
    echo "$program_pid" >"$running"
    if ! alive "$program_pid"; then
        echo "saver-cpu: $* ended at once:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
}

stop_program() {
    stop_process "$program_pid"
    : >"$running"
}

percent() { awk -v d="$1" -v s="$2" 'BEGIN { printf "%.2f", 100 * d / s }'; }

# One measured run of the command; prints "fps prog% X% progns% Xns% rssMB firstms checkms area mapms".
measure_run() {
    launch "$@"
    sleep "$WARMUP"
    local p0 x0 pn0 xn0 t0 p1 x1 pn1 xn1 t1 rss rate
    t0=$(date +%s.%N)
    p0=$(family_sum cpu_ticks "$program_pid") x0=$(cpu_ticks "$xvfb_pid")
    pn0=$(family_sum cpu_ns "$program_pid") xn0=$(cpu_ns "$xvfb_pid")
    sleep "$MEASURE"
    p1=$(family_sum cpu_ticks "$program_pid") x1=$(cpu_ticks "$xvfb_pid")
    pn1=$(family_sum cpu_ns "$program_pid") xn1=$(cpu_ns "$xvfb_pid")
    t1=$(date +%s.%N)
    rss=$(family_sum peak_rss_kb "$program_pid")
    rate=$("$probe" rate "$RATE")
    stop_program
    local elapsed
    elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    local ticks_window
    ticks_window=$(awk -v e="$elapsed" -v t="$ticks_per_second" 'BEGIN { print e * t }')
    local ns_window
    ns_window=$(awk -v e="$elapsed" 'BEGIN { print e * 1e9 }')
    local fps area
    read -r fps area <<<"$rate"
    echo "$fps $(percent $((p1 - p0)) "$ticks_window") $(percent $((x1 - x0)) "$ticks_window")" \
        "$(percent $((pn1 - pn0)) "$ns_window") $(percent $((xn1 - xn0)) "$ns_window")" \
        "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$first_ms" "$check_ms" "$area" "$map_ms"
}

# weston on the Xvfb, its X11 backend with the pixman renderer, on a socket
# in a runtime folder of the script's own; sets weston_pid.
start_weston() {
    local width=${1%x*} height=${1#*x}
    mkdir -m 700 -p "$work/runtime"
    XDG_RUNTIME_DIR=$work/runtime weston --backend=x11-backend.so --use-pixman --no-config --idle-time=0 \
        --width="$width" --height="$height" --socket=saver-cpu >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do
        [[ -S $work/runtime/saver-cpu ]] && return 0
        sleep 0.1
    done
    echo "saver-cpu: weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
}

stop_weston() {
    stop_process "$weston_pid"
    weston_pid=""
}

# One measured run of polydra on weston; the same figures as measure_run,
# with weston's CPU in the X server's columns and no first frame.
measure_wayland_run() {
    env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=saver-cpu "$POLYDRA" >"$work/program.log" 2>&1 &
    program_pid=$!
    echo "$program_pid" >"$running"
    sleep "$WARMUP"
    if ! alive "$program_pid"; then
        echo "saver-cpu: polydra on weston ended at once:" >&2
        cat "$work/program.log" >&2
        exit 1
    fi
    local p0 w0 pn0 wn0 t0 p1 w1 pn1 wn1 t1 rss rate
    t0=$(date +%s.%N)
    p0=$(family_sum cpu_ticks "$program_pid") w0=$(cpu_ticks "$weston_pid")
    pn0=$(family_sum cpu_ns "$program_pid") wn0=$(cpu_ns "$weston_pid")
    sleep "$MEASURE"
    p1=$(family_sum cpu_ticks "$program_pid") w1=$(cpu_ticks "$weston_pid")
    pn1=$(family_sum cpu_ns "$program_pid") wn1=$(cpu_ns "$weston_pid")
    t1=$(date +%s.%N)
    rss=$(family_sum peak_rss_kb "$program_pid")
    rate=$("$probe" rate "$RATE")
    stop_program
    local elapsed fps area
    elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    read -r fps area <<<"$rate"
    echo "$fps $(percent $((p1 - p0)) "$(awk -v e="$elapsed" -v t="$ticks_per_second" 'BEGIN { print e * t }')")" \
        "$(percent $((w1 - w0)) "$(awk -v e="$elapsed" -v t="$ticks_per_second" 'BEGIN { print e * t }')")" \
        "$(percent $((pn1 - pn0)) "$(awk -v e="$elapsed" 'BEGIN { print e * 1e9 }')")" \
        "$(percent $((wn1 - wn0)) "$(awk -v e="$elapsed" 'BEGIN { print e * 1e9 }')")" \
        "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" - - "$area" -
}

# The X server (or another process) alone, no client drawing: its own background cost.
measure_idle() {
    local pid=${1:-$xvfb_pid} x0 xn0 x1 xn1 t0 t1
    t0=$(date +%s.%N)
    x0=$(cpu_ticks "$pid") xn0=$(cpu_ns "$pid")
    sleep "$MEASURE"
    x1=$(cpu_ticks "$pid") xn1=$(cpu_ns "$pid")
    t1=$(date +%s.%N)
    local elapsed
    elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    echo "- - $(percent $((x1 - x0)) "$(awk -v e="$elapsed" -v t="$ticks_per_second" 'BEGIN { print e * t }')")" \
        "- $(percent $((xn1 - xn0)) "$(awk -v e="$elapsed" 'BEGIN { print e * 1e9 }')") - - - - -"
}

# The delay (us) after which the hack runs at TARGET_FPS on this screen: each
# try corrects the delay by the frame period's error; the tried delay whose
# rate came nearest wins.
calibrate_delay() {
    local delay=$1 best="" best_error=""
    shift
    for _ in 1 2 3 4; do
        launch "$@" --delay "$delay"
        sleep 1
        local fps
        fps=$("$probe" rate "$RATE" | awk '{ print $1 }')
        stop_program
        echo "saver-cpu:   --delay $delay gives $fps frames a second" >&2
        if awk -v f="$fps" 'BEGIN { exit !(f <= 0) }'; then
            echo "saver-cpu: no frames from $*" >&2
            exit 1
        fi
        local error
        error=$(awk -v f="$fps" -v t="$TARGET_FPS" 'BEGIN { e = f - t; print (e < 0 ? -e : e) / t }')
        if [[ -z $best ]] || awk -v a="$error" -v b="$best_error" 'BEGIN { exit !(a < b) }'; then
            best=$delay best_error=$error
        fi
        awk -v e="$error" 'BEGIN { exit !(e < 0.02) }' && break
        delay=$(awk -v f="$fps" -v d="$delay" -v t="$TARGET_FPS" \
            'BEGIN { n = int(d - (1e6 / f - 1e6 / t)); print (n < 0 ? 0 : n) }')
    done
    echo "$best"
}

median() { tr ' ' '\n' | awk '$1 != "" && $1 != "-"' | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

# --- the runs ---------------------------------------------------------------

declare -A result  # "label|size|column" -> the values of the runs, space-separated
labels=()
columns=(fps prog x progns xns rss first check area map)
notes=()

record() {
    local label=$1 size=$2 values=$3 i=0
    for value in $values; do
        if ((i >= ${#columns[@]})); then
            echo "saver-cpu: more figures than columns for $label: $values" >&2
            exit 1
        fi
        result["$label|$size|${columns[$i]}"]+="$value "
        i=$((i + 1))
    done
}

add_label() {
    local label=$1
    for known in "${labels[@]}"; do [[ $known == "$label" ]] && return; done
    labels+=("$label")
}

# The settings of a run: the style, and password protection (0 or 1).
profile_dir() {
    local style=$1 protected=${2:-0} dir=$work/profile-$1-$2
    mkdir -p "$dir"
    printf '[Screen Saver.Polydra]\r\nStyle=%s\r\nRandom Color=0\r\nDrawing Color=65280\r\nPWProtected=%s\r\n' \
        "$style" "$protected" >"$dir/CONTROL.INI"
    echo "$dir"
}

have_polydra=true
if [[ ! -x $POLYDRA ]]; then
    have_polydra=false
    notes+=("polydra not measured: $POLYDRA does not exist (build it, or set POLYDRA)")
fi
lines_profile=$(profile_dir 1 0)
dots_profile=$(profile_dir 0 0)
protected_profile=$(profile_dir 1 1)

for size in $SIZES; do
    echo "saver-cpu: $size" >&2
    start_xvfb "$size"
    qix_delay=${QIX_DELAY:-$(calibrate_delay 50000 "$HACKS/qix" -root --hollow)}
    polyhedra_delay=${POLYHEDRA_DELAY:-$(calibrate_delay 40000 "$HACKS/polyhedra" -root --wireframe)}
    notes+=("$size: qix --delay $qix_delay, polyhedra --delay $polyhedra_delay")

    add_label "X server idle"
    record "X server idle" "$size" "$(measure_idle)"
    for run in $(seq "$RUNS"); do
        echo "saver-cpu:   run $run of $RUNS" >&2
        if $have_polydra; then
            add_label "polydra lines"
            record "polydra lines" "$size" "$(export POLYDRA_PROFILE_DIR=$lines_profile; measure_run "$POLYDRA")"
            add_label "polydra dots"
            record "polydra dots" "$size" "$(export POLYDRA_PROFILE_DIR=$dots_profile; measure_run "$POLYDRA")"
            add_label "polydra lines locked"
            record "polydra lines locked" "$size" \
                "$(export POLYDRA_PROFILE_DIR=$protected_profile; measure_run "$POLYDRA")"
        fi
        add_label "qix --hollow"
        record "qix --hollow" "$size" "$(measure_run "$HACKS/qix" -root --hollow --delay "$qix_delay")"
        add_label "polyhedra --wireframe"
        record "polyhedra --wireframe" "$size" \
            "$(measure_run "$HACKS/polyhedra" -root --wireframe --delay "$polyhedra_delay")"
    done
    stop_xvfb
done

if [[ -n $WAYLAND_SIZE ]] && $have_polydra && ! command -v weston >/dev/null; then
    notes+=("Wayland rows left out: weston is not installed (Debian package weston)")
elif [[ -n $WAYLAND_SIZE ]] && $have_polydra; then
    echo "saver-cpu: $WAYLAND_SIZE on weston" >&2
    # The Xvfb is a little larger than weston's window, which sits at its top-left.
    start_xvfb "$((${WAYLAND_SIZE%x*} + 64))x$((${WAYLAND_SIZE#*x} + 64))"
    start_weston "$WAYLAND_SIZE"
    sleep 1
    add_label "weston idle"
    record "weston idle" "$WAYLAND_SIZE" "$(measure_idle "$weston_pid")"
    for run in $(seq "$RUNS"); do
        echo "saver-cpu:   run $run of $RUNS" >&2
        add_label "polydra lines wayland"
        record "polydra lines wayland" "$WAYLAND_SIZE" \
            "$(export POLYDRA_PROFILE_DIR=$lines_profile; measure_wayland_run)"
        add_label "polydra dots wayland"
        record "polydra dots wayland" "$WAYLAND_SIZE" \
            "$(export POLYDRA_PROFILE_DIR=$dots_profile; measure_wayland_run)"
    done
    stop_weston
    stop_xvfb
    notes+=("$WAYLAND_SIZE wayland rows: the X columns are weston's CPU (X11 backend, pixman), fps and px/frame what weston put on the Xvfb")
fi

# --- the table --------------------------------------------------------------

value() { echo "${result["$1|$2|$3"]:-}" | median; }

cpu_model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
memory=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
echo "Saver cost under Xvfb, median of $RUNS runs, $MEASURE s measured after $WARMUP s warm-up"
echo "Machine: $(nproc) x $cpu_model, $memory memory, Linux $(uname -r), $(date +%Y-%m-%d)"
echo "CPU in % of one core: from utime+stime (ticks of 1/$ticks_per_second s) and, in (ns), from schedstat."
echo
format="%-22s %-9s %6s %7s %7s %8s %8s %7s %8s %5s %6s %9s\n"
printf "$format" program screen fps "cpu %" "X %" "cpu(ns)" "X(ns)" "RSS MB" "first ms" "+-" "map ms" "px/frame"
for size in $(echo $SIZES $WAYLAND_SIZE | tr ' ' '\n' | awk '!seen[$0]++'); do
    for label in "${labels[@]}"; do
        [[ -z ${result["$label|$size|x"]:-} ]] && continue
        printf "$format" "$label" "$size" "$(value "$label" "$size" fps)" "$(value "$label" "$size" prog)" \
            "$(value "$label" "$size" x)" "$(value "$label" "$size" progns)" "$(value "$label" "$size" xns)" \
            "$(value "$label" "$size" rss)" "$(value "$label" "$size" first)" "$(value "$label" "$size" check)" \
            "$(value "$label" "$size" map)" "$(value "$label" "$size" area)"
    done
done
echo
for note in "${notes[@]}"; do echo "$note"; done

if $have_polydra; then
    echo
    echo "Polydra's ratio to each peer (median to median; cpu and X from schedstat where present)"
    ratio_format="%-14s %-22s %-9s %7s %7s %7s %9s\n"
    printf "$ratio_format" polydra peer screen cpu X RSS "first"
    ratio() {
        awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.3f", a / b }'
    }
    cpu_column=prog x_column=x
    if [[ -r /proc/self/schedstat ]]; then cpu_column=progns x_column=xns; fi
    for size in $SIZES; do
        for style in "polydra lines" "polydra dots"; do
            for peer in "qix --hollow" "polyhedra --wireframe"; do
                printf "$ratio_format" "$style" "$peer" "$size" \
                    "$(ratio "$(value "$style" "$size" $cpu_column)" "$(value "$peer" "$size" $cpu_column)")" \
                    "$(ratio "$(value "$style" "$size" $x_column)" "$(value "$peer" "$size" $x_column)")" \
                    "$(ratio "$(value "$style" "$size" rss)" "$(value "$peer" "$size" rss)")" \
                    "$(ratio "$(value "$style" "$size" first)" "$(value "$peer" "$size" first)")"
            done
        done
    done
fi
exit
}
