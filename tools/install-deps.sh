#!/usr/bin/env bash
# Installs the Debian packages of the given lists (one name a line, # starts a
# comment) that are not yet installed. Without lists: all three of tools/.
# usage: tools/install-deps.sh [LIST...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $# -eq 0 ]]; then
  set -- "$here/packages-run.txt" "$here/packages-build.txt" "$here/packages-test.txt"
fi

missing=()
for list in "$@"; do
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [[ -z "$pkg" ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$list"
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
else
  echo "error: these Debian packages are missing and cannot be installed without root:" >&2
  echo "  ${missing[*]}" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another apt (an update in the background, another install) may hold the
# locks: wait for them for up to ten minutes instead of failing.
wait_for_lock=(-o DPkg::Lock::Timeout=600)

# The package lists are read again only when one of the packages is unknown
# to them; apt-get update takes the lists' lock, so it is tried again while
# another apt holds it.
candidate_missing() {
  local pkg
  for pkg in "${missing[@]}"; do
    apt-cache policy "$pkg" 2>/dev/null | grep -q 'Candidate: [^(]' || return 0
  done
  return 1
}
if candidate_missing; then
  for attempt in $(seq 60); do
    "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -q && break
    [[ $attempt -eq 60 ]] && { echo "error: apt-get update failed" >&2; exit 1; }
    echo "apt-get update failed (another apt may hold its lock); trying again in 10 s" >&2
    sleep 10
  done
fi
"${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
