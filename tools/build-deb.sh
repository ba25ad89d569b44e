#!/usr/bin/env bash
# Builds the Debian package from a copy of the source tree (the tree itself
# stays as it is) and checks it with lintian. The .deb, .changes, .buildinfo
# and lintian's report (lintian.txt) land in OUT_DIR; the status is not 0
# when the build fails or lintian reports an error.
# usage: tools/build-deb.sh [OUT_DIR]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-build-deb}" && cd "${1:-build-deb}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The files of the tree without its builds: what git knows (also new files
# not yet committed) in a clone, else everything but the build folders.
tree="$work/polydra"
mkdir -p "$tree"
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 -I{} sh -c 'test -e "$1" && printf "%s\0" "$1"' _ {} |
    tar --null -T - -cf -) | tar -xf - -C "$tree"
else
  tar -C "$source_dir" --exclude='./build*' -cf - . | tar -xf - -C "$tree"
fi

export DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}"
(cd "$tree" && dpkg-buildpackage -us -uc -b)
rm -f "$out"/*.deb "$out"/*.ddeb "$out"/*.changes "$out"/*.buildinfo
find "$work" -maxdepth 1 -type f \( -name '*.deb' -o -name '*.ddeb' -o -name '*.changes' -o -name '*.buildinfo' \) \
  -exec mv -t "$out" {} +

changes=("$out"/*.changes)
status=0
lintian --fail-on error --tag-display-limit 0 "${changes[0]}" >"$out/lintian.txt" 2>&1 || status=$?
cat "$out/lintian.txt"
if [[ $status -ne 0 ]] || grep -q '^E: ' "$out/lintian.txt"; then
  echo "lintian reports errors (status $status)" >&2
  exit 1
fi
ls "$out"/*.deb
