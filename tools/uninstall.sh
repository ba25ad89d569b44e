#!/usr/bin/env bash
# Removes the files that `cmake --install` listed in its manifest, inside
# DESTDIR when it is given (the manifest names them without it, as under the
# prefix), then each folder that this leaves empty, up to but not including
# STOP_DIR (and only inside it; none when it is empty).
# usage: tools/uninstall.sh MANIFEST [DESTDIR [STOP_DIR]]
set -euo pipefail
manifest="$1"
destdir="${2:-}"
destdir="${destdir%/}"
stop="${3:-}"
stop="${stop%/}"
if [[ ! -f "$manifest" ]]; then
  echo "error: $manifest not found: nothing was installed from this build" >&2
  exit 1
fi

folders=()
while IFS= read -r file || [[ -n "$file" ]]; do
  [[ -z "$file" ]] && continue
  file="$destdir$file"
  if [[ -e "$file" || -L "$file" ]]; then
    rm -f -- "$file"
    echo "removed $file"
  fi
  folders+=("$(dirname -- "$file")")
done < "$manifest"

# Deepest first, so that a folder's emptied subfolders are gone before it.
if [[ -n "$stop" ]]; then
  while IFS= read -r folder; do
    while [[ "$folder" == "$stop"/* ]] && rmdir -- "$folder" 2>/dev/null; do
      echo "removed $folder/"
      folder="$(dirname -- "$folder")"
    done
  done < <(printf '%s\n' "${folders[@]}" | sort -u -r)
fi
