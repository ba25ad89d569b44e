#!/usr/bin/env bash
# Runs polydra.scr under Wine on a private Xvfb and checks what the screen shows
# and what the settings file holds: the saver draws and ends on a key; the setup
# dialog opens for no argument, /c and /c:HWND, and OK writes the settings; a
# protected saver asks for its password and ends on the right one; /p ends at
# once without taking the screen; /p HWND shows in that window and ends with it.
# The pictures land in OUTDIR. With the traced build and the headless runner,
# the drawing calls of both styles are compared with the headless runner's,
# tick for tick, on the same settings and clock.
#
# usage: tests/windows/test-under-wine.sh POLYDRA.SCR OUTDIR [POLYDRA-TRACED.SCR POLYDRA-HEADLESS]
set -euo pipefail

scr="$(realpath "$1")"
out="$(mkdir -p "$2" && realpath "$2")"
traced="${3:+$(realpath "$3")}"
headless="${4:+$(realpath "$4")}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d /tmp/polydra-wine.XXXXXX)"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
xvfb_pids=()

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# A private Xvfb of the given size, which writes its display number once it
# listens, for this script and the Wine it starts.
start_xvfb() {
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/displayfd" >>"$work/xvfb.log" 2>&1 &
  xvfb_pids+=($!)
  local display
  read -r -t 30 display <"$work/displayfd" || { echo "error: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
}
start_xvfb 800x600

settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Polydra/CONTROL.INI"
wine wineboot -i >"$work/wineboot.log" 2>&1 || true
wineserver -w

window_of() { xdotool search --name "^$1\$" 2>/dev/null | head -1; }
window_shown() { [[ -n "$(window_of "$1")" ]]; }
window_gone() { [[ -z "$(window_of "$1")" ]]; }
ticks=200
timer_lines() { grep -c '^WM_TIMER' "$1" 2>/dev/null || true; }
has_ticks() { [[ "$(timer_lines "$1")" -gt "$2" ]]; }
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! running "$1"; }
lit_pixels() { xwd -root -silent | python3 "$here/lit-pixels.py"; }
screen_lit() { [[ "$(lit_pixels)" -gt 0 ]]; }
# The window's rectangle on the screen as X Y WIDTH HEIGHT, or nothing when it is not there.
rectangle_of() {
  local window
  window="$(window_of "$1")"
  [[ -n "$window" ]] && xdotool getwindowgeometry --shell "$window" 2>/dev/null |
    awk -F= '$1 == "X" || $1 == "Y" || $1 == "WIDTH" || $1 == "HEIGHT" { printf "%s ", $2 }'
}
# The lit pixels of the screen inside the preview's host window and outside it: "INSIDE OUTSIDE".
preview_lit() {
  local rectangle
  rectangle="$(rectangle_of "Polydra Preview Host")"
  [[ -n "$rectangle" ]] || return 1
  # shellcheck disable=SC2086
  xwd -root -silent | python3 "$here/lit-pixels.py" $rectangle
}
# True once pixels are lit inside the host window; the counts stay in $preview_counts.
preview_shown() {
  preview_counts="$(preview_lit)" && [[ "${preview_counts%% *}" -gt 0 ]]
}
# A picture of the screen, a moment after the window appeared, so that it is painted.
picture() { sleep 1; xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$out/$1.png"; }

# Starts the saver with the given arguments; its pid in $program.
start() {
  wine "$scr" "$@" >>"$work/program.log" 2>&1 &
  program=$!
}

# Ends the program's run and returns its exit status.
finish() {
  local status=0
  wait_for 20 ended "$program" || { fail "polydra.scr $* did not end"; kill "$program" 2>/dev/null; }
  wait "$program" || status=$?
  return "$status"
}

# Types on the window with the given name, once it has the focus.
type_on() {
  local window="$1"; shift
  xdotool windowfocus --sync "$(window_of "$window")" >/dev/null 2>&1 || true
  xdotool "$@"
}

# Wine takes the focus a moment after a window is mapped, and a key before
# that is lost: the key is pressed again until the program ends (for a key
# that ends it, so that pressing it twice does no harm).
press_until_ended() {
  local window="$1" key="$2"
  for _ in 1 2 3 4 5 6; do
    type_on "$window" key "$key"
    wait_for 5 ended "$program" && return 0
  done
  return 1
}

# The same for a key that opens a window.
press_until_shown() {
  local window="$1" key="$2" shown="$3"
  for _ in 1 2 3 4 5 6; do
    type_on "$window" key "$key"
    wait_for 5 window_shown "$shown" && return 0
  done
  return 1
}

# The saver draws on the whole screen and ends on a key, with status 0.
start /s
if wait_for 60 window_shown ScreenSaver && wait_for 20 screen_lit; then
  pass "the saver draws ($(lit_pixels) pixels lit)"
  picture saver-under-wine
  press_until_ended ScreenSaver space
  if finish /s; then pass "the saver ended on a key"; else fail "the saver ended with status $?"; fi
else
  fail "the saver drew nothing"
  kill "$program" 2>/dev/null || true
fi

# The setup dialog opens for each of these; Return (OK) writes the settings
# file, which the program makes where none was.
for arguments in "" "/c" "/c:1234" "/C 1234"; do
  rm -f "$settings"
  # shellcheck disable=SC2086
  start $arguments
  if ! wait_for 30 window_shown "Polydra Setup"; then
    fail "no setup dialog for '$arguments'"
    kill "$program" 2>/dev/null || true
    continue
  fi
  [[ -z "$arguments" ]] && picture setup-under-wine
  press_until_ended "Polydra Setup" Return
  # shellcheck disable=SC2086
  finish $arguments || fail "the setup dialog for '$arguments' ended with status $?"
  if grep -q '^Style=1' "$settings" 2>/dev/null && grep -q '^PWProtected=0' "$settings"; then
    pass "setup for '$arguments': OK wrote $(basename "$settings")"
  else
    fail "setup for '$arguments': OK wrote no settings"
  fi
done

# Escape (Cancel) leaves the file as it was.
printf '[Screen Saver.Polydra]\r\nStyle=0\r\n' >"$settings"
start /c
wait_for 30 window_shown "Polydra Setup" || fail "no setup dialog for /c"
press_until_ended "Polydra Setup" Escape
finish /c || fail "Cancel ended with status $?"
if [[ "$(cat "$settings")" == $'[Screen Saver.Polydra]\r\nStyle=0\r' ]]; then pass "Cancel wrote nothing"; else fail "Cancel changed the settings"; fi

# A password set in the setup dialog; then the protected saver asks for it.
rm -f "$settings"
start /c
if wait_for 30 window_shown "Polydra Setup"; then
  if press_until_shown "Polydra Setup" alt+s "Change Password"; then
    type_on "Change Password" type "secret"
    type_on "Change Password" key Tab
    type_on "Change Password" type "secret"
    type_on "Change Password" key Return
    wait_for 20 window_gone "Change Password" || fail "the password dialog stayed open"
  else
    fail "no password dialog"
  fi
  type_on "Polydra Setup" key alt+p
  press_until_ended "Polydra Setup" Return
fi
finish /c || fail "the password setup ended with status $?"
if grep -q '^PWProtected=1' "$settings" 2>/dev/null && grep -Eq '^Password=[^[:space:]]+' "$settings"; then
  pass "the password was stored scrambled ($(grep '^Password=' "$settings" | tr -d '\r'))"
else
  fail "no password stored: $(tr '\r\n' '  ' <"$settings" 2>/dev/null)"
fi

start /s
if wait_for 60 window_shown ScreenSaver && wait_for 20 screen_lit; then
  if press_until_shown ScreenSaver space "Polydra Screen Saver"; then
    picture password-prompt-under-wine
    type_on "Polydra Screen Saver" type "wrong"
    press_until_shown "Polydra Screen Saver" Return "Screen Saver" || true
    # A wrong password: a message box, then the prompt again with the field kept.
    if wait_for 20 window_shown "Screen Saver"; then
      pass "a wrong password was refused"
      picture wrong-password-under-wine
      type_on "Screen Saver" key Return
      wait_for 20 window_gone "Screen Saver" || fail "the message box stayed open"
    else
      fail "no message box for a wrong password"
    fi
    running "$program" || fail "a wrong password ended the saver"
    type_on "Polydra Screen Saver" key BackSpace BackSpace BackSpace BackSpace BackSpace
    type_on "Polydra Screen Saver" type "secret"
    press_until_ended "Polydra Screen Saver" Return
    if finish /s; then pass "the protected saver ended on its password"; else fail "the protected saver ended with status $?"; fi
  else
    fail "the protected saver asked for no password"
    kill "$program" 2>/dev/null || true
  fi
else
  fail "the protected saver drew nothing"
  kill "$program" 2>/dev/null || true
fi

# /c:HWND: the setup dialog is owned by that window.
if wine "$(dirname "$scr")/host-window.exe" "Z:${scr//\//\\}" c >"$work/host-window.out" 2>&1; then
  pass "/c:HWND: the setup dialog is owned by HWND"
else
  fail "/c:HWND: $(cat "$work/host-window.out")"
fi

# /p without a window to draw in ends at once and shows no saver.
start /p 1234
if finish /p && window_gone ScreenSaver; then pass "/p without a window ended without taking the screen"; else fail "/p 1234 did not end quietly"; fi

# The preview: the traced build in a host window of 320 x 240 of another
# process, which keeps it for 10 s and then destroys it. The preview draws for
# the host's size, inside it, its pixels show on the screen in the host window
# and nowhere else, and it ends when the window goes.
if [[ -n "$traced" ]]; then
  preview_log="$work/preview.log"
  POLYDRA_GDI_LOG="Z:${preview_log//\//\\}" wine "$(dirname "$scr")/host-window.exe" "Z:${traced//\//\\}" p 10000 \
    >"$work/host-window.out" 2>&1 &
  host=$!
  if wait_for 30 window_shown "Polydra Preview Host" && wait_for 30 has_ticks "$preview_log" 20 &&
    wait_for 20 preview_shown; then
    read -r inside outside <<<"$preview_counts"
    if ((outside == 0)); then
      pass "the preview shows in its host window ($inside pixels lit inside it, none outside)"
    else
      fail "the preview drew outside its host window ($outside pixels lit outside, $inside inside)"
    fi
    picture preview-under-wine
  else
    fail "the preview's pixels do not show in its host window"
  fi
  if wait_for 60 ended "$host" && wait "$host"; then pass "the preview ended when its window went"; else fail "the preview did not end with its window: $(cat "$work/host-window.out")"; fi
  if result=$(python3 - "$preview_log" <<'PY'
import sys
lines = open(sys.argv[1]).read().splitlines()
caps = [l for l in lines if l.startswith("GetDeviceCaps HORZRES") or l.startswith("GetDeviceCaps VERTRES")]
points = [tuple(map(int, p.split(","))) for l in lines if l.startswith("Polyline ") for p in l.split()[2:]]
ticks = lines.count("WM_TIMER")
inside = all(0 <= x < 320 and 0 <= y < 240 for x, y in points)
ok = caps[:2] == ["GetDeviceCaps HORZRES -> 320", "GetDeviceCaps VERTRES -> 240"] and ticks >= 20 and points and inside
print(f"{ticks} ticks, {len(points)} points, all inside 320 x 240: {inside}, screen {caps[:2]}")
sys.exit(0 if ok else 1)
PY
  ); then pass "the preview drew for its window: $result"; else fail "the preview: $result"; fi
fi

# The traced build's drawing calls equal the headless runner's, tick for tick,
# in both styles at two screen sizes (a new Xvfb, and Wine started again on it).
if [[ -n "$traced" && -n "$headless" ]]; then
  for size in 800x600 1024x768; do
    if [[ $size != 800x600 ]]; then
      wineserver -k >/dev/null 2>&1 || true
      wineserver -w
      start_xvfb "$size"
    fi
    for style in 1 0; do
      name="$([[ $style == 1 ]] && echo lines || echo dots)-$size"
      mkdir -p "$work/profile-$name"
      printf '[Screen Saver.Polydra]\r\nStyle=%s\r\nRandom Color=1\r\n' "$style" >"$settings"
      cp "$settings" "$work/profile-$name/CONTROL.INI"
      log="$work/windows-$name.log"
      POLYDRA_GDI_LOG="Z:${log//\//\\}" POLYDRA_CLOCK=12:00:00.00 wine "$traced" /s >>"$work/program.log" 2>&1 &
      program=$!
      if wait_for 120 has_ticks "$log" "$ticks"; then
        press_until_ended ScreenSaver space
        finish /s || fail "the traced saver ended with status $?"
      else
        fail "the traced saver ($name) drew fewer than $ticks ticks"
        kill "$program" 2>/dev/null || true
      fi
      printf 'wait %s\n' $(((ticks + 20) * 50)) >"$work/script-$name"
      "$headless" --screen "$size" --clock 12:00:00.00 --profile-dir "$work/profile-$name" \
        --gdi-log "$work/headless-$name.log" --script "$work/script-$name" -- /s >/dev/null 2>&1 || true
      if result=$(python3 "$here/compare-gdi-logs.py" "$log" "$work/headless-$name.log" "$ticks" 2>&1); then
        pass "$name: the drawing calls under Wine equal the headless runner's: $result"
      else
        fail "$name: $result"
      fi
    done
  done
else
  echo "skipped: the drawing-call comparison (no traced build or headless runner given)"
fi

if ((failures > 0)); then
  echo "$failures checks failed under Wine (log: $work/program.log)" >&2
  trap - EXIT
  wineserver -k >/dev/null 2>&1 || true
  for pid in "${xvfb_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  exit 1
fi
echo "all checks passed under Wine"
