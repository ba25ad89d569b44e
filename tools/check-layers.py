#!/usr/bin/env python3
"""Checks that every source file includes only from the layers below its own.

The layers, bottom up, are listed in LAYERS; the folders of one entry are peers
and may not include one another, except the program's folders, which build one
library. Some folders may include only from a short list (ONLY_FROM): geometry
is pure arithmetic, and the program sees the system only through the
Windows-like headers and the framework. The programs' main functions and the
module entry (GLUE) sit on top of everything and may include any header; the
invariant check (EVERYWHERE) may be included by every file. The Windows glue
(windows/) builds the program as a Windows screen saver on the system's own
headers: it sits on top and includes only the program and the framework.

usage: tools/check-layers.py [ROOT]   exit status 1 and one line per fault
"""

import pathlib
import re
import sys

LAYERS = [
    ["platform/win"],
    ["platform/base"],
    ["platform/gfx"],
    ["platform/backend"],
    ["platform/profile"],
    ["platform/resource"],
    ["platform/text"],
    ["platform/gdi"],
    ["platform/window"],
    ["platform/controls"],
    ["platform/dialog"],
    ["platform/system"],
    ["platform/framework"],
    ["platform/wayland"],
    ["platform/headless", "platform/sdl"],
    ["geometry"],
    ["settings"],
    ["animation", "shell", "config"],
    ["resources"],
    ["windows"],
]

ONE_LIBRARY = {"animation", "shell", "config"}

ONLY_FROM = {
    "platform/framework": {"platform/win"},
    "geometry": set(),
    "settings": {"platform/win"},
    "animation": {"platform/win", "platform/framework", "geometry", "settings"},
    "shell": {"platform/win", "platform/framework", "geometry", "settings"},
    "config": {"platform/win", "platform/framework", "geometry", "settings"},
    "windows": {"platform/win", "platform/framework", "geometry", "settings", "animation", "shell", "config"},
}

# Single headers a restricted folder may include beyond its list: the Windows
# glue gives the generator its time of day.
ALSO_FROM = {"windows": {"platform/base/TimeOfDay.h"}}

# Header-only on the standard library: the invariant check, for every layer.
EVERYWHERE = {"platform/base/Check.h"}

GLUE = {"shell/Main.cpp", "shell/HeadlessMain.cpp", "shell/ProgramModule.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer folder a repository path belongs to, or None."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts:
        return None
    name = "/".join(parts[:2]) if parts[0] == "platform" else parts[0]
    return name if name in RANK else None


RANK = {folder: rank for rank, peers in enumerate(LAYERS) for folder in peers}


def fault(source, target):
    """Why a file of folder source may not include a header of folder target, or None."""
    if source == target:
        return None
    if source in ONE_LIBRARY and target in ONE_LIBRARY:
        return None
    if source in ONLY_FROM and target not in ONLY_FROM[source]:
        allowed = ", ".join(sorted(ONLY_FROM[source])) or "nothing of the project"
        return f"{source} includes only from {allowed}"
    if RANK[target] >= RANK[source]:
        return f"{target} is not below {source}"
    return None


def check(root):
    faults = []
    files = (file for top in sorted({folder.split("/")[0] for folder in RANK}) for file in (root / top).rglob("*"))
    for file in sorted(files):
        if file.suffix not in (".cpp", ".h") or not file.is_file():
            continue
        relative = file.relative_to(root).as_posix()
        source = folder_of(relative)
        if source is None or relative in GLUE:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target is None or match.group(1) in EVERYWHERE or match.group(1) in ALSO_FROM.get(source, ()):
                continue
            why = fault(source, target)
            if why:
                faults.append(f"{relative}:{number}: includes {match.group(1)}: {why}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check(root)
    for line in faults:
        print(line)
    if faults:
        print(f"{len(faults)} includes from above", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
