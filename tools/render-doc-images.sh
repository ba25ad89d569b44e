#!/usr/bin/env bash
# Renders the pictures in docs/images with polydra-headless.
# usage: tools/render-doc-images.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runner="${1:-build}/bin/polydra-headless"
out=docs/images
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs a script with a settings file; the script ends the program or runs out (status 3).
render() {
  local settings="$1" script="$2"; shift 2
  rm -rf "$work/profile"; mkdir -p "$work/profile"
  printf '[Screen Saver.Polydra]\n%b' "$settings" > "$work/profile/CONTROL.INI"
  printf '%b' "$script" | "$runner" --profile-dir "$work/profile" --clock 13:45:30.25 "$@" >/dev/null || true
}

scrambled_secret='G/b*er'  # "secret" as the scrambler stores it

render 'Random Color=0\nDrawing Color=65280\nStyle=1\n' "wait 1500\nsnap $out/saver-lines.png\n"
render 'Random Color=0\nDrawing Color=16776960\nStyle=0\n' "wait 1500\nsnap $out/saver-dots.png\n"
render '' "wait 50\nsnap $out/setup.png\n" -- /c
render '' "key Tab\nkey Tab\nkey Alt+Down\nwait 50\nsnap $out/setup-colours.png\n" -- /c
render '' "key Alt+S\nwait 50\nsnap $out/change-password-new.png\n" -- /c
render "Password=$scrambled_secret\n" "key Alt+S\ntype secret\nwait 50\nsnap $out/change-password.png\n" -- /c
render '' "key Alt+A\nwait 50\nsnap $out/about.png\n" -- /c
render "PWProtected=1\nPassword=$scrambled_secret\nRandom Color=0\nDrawing Color=65535\nStyle=1\n" \
  "wait 800\nkey A\ntype sec\nwait 400\nsnap $out/password-prompt.png\n"
render "PWProtected=1\nPassword=$scrambled_secret\nRandom Color=0\nDrawing Color=65535\nStyle=1\n" \
  "wait 800\nkey A\ntype nope\nkey Return\nwait 100\nsnap $out/message-box.png\n"
echo "pictures written to $out"
