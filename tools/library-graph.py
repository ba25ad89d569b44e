#!/usr/bin/env python3
"""The project's libraries and what each links, from CMake's own graph.

Runs `cmake --graphviz` on a configured build folder, keeps the project's
libraries (the static and interface libraries of the platform and the
program; not the tests, the external packages or the programs), and checks
that no library reaches itself through what it links.

usage: tools/library-graph.py FOLDER [--mermaid]
  FOLDER: a configured build folder, or the source folder (configured afresh
  in a temporary folder, without the tests and the benchmarks)
  prints each library with the libraries it links directly (or, with
  --mermaid, the graph without the links implied by others, for
  docs/architecture.md); exit status 1 and the cycle when there is one.
"""

import pathlib
import re
import subprocess
import sys
import tempfile

PROJECT = re.compile(r"^(platform(_\w+)?|geometry|settings|program|program_module|resources)$")
NODE = re.compile(r'^\s*"(node\d+)" \[ label = "([^"]+)", shape = (\w+) \];')
EDGE = re.compile(r'^\s*"(node\d+)" -> "(node\d+)"')


def read_graph(folder):
    """The graph of a build folder, or of a source folder configured afresh beside it."""
    with tempfile.TemporaryDirectory() as scratch:
        dot = pathlib.Path(scratch) / "graph.dot"
        if (pathlib.Path(folder) / "CMakeCache.txt").exists():
            command = ["cmake", f"--graphviz={dot}", folder]
        else:
            command = ["cmake", "-S", folder, "-B", str(pathlib.Path(scratch) / "build"), "-G", "Ninja",
                       "-DPOLYDRA_BUILD_TESTS=OFF", "-DPOLYDRA_BUILD_BENCH=OFF", f"--graphviz={dot}"]
        subprocess.run(command, check=True, capture_output=True)
        text = dot.read_text()
    names, links = {}, {}
    for line in text.splitlines():
        if match := NODE.match(line):
            node, label, shape = match.groups()
            if PROJECT.match(label) and shape in ("octagon", "pentagon"):
                names[node] = label
        elif match := EDGE.match(line):
            source, target = match.groups()
            links.setdefault(source, set()).add(target)
    return {names[n]: sorted(names[t] for t in links.get(n, ()) if t in names) for n in names}


def find_cycle(graph):
    state, path = {}, []

    def visit(library):
        state[library] = "open"
        path.append(library)
        for target in graph[library]:
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state and (cycle := visit(target)):
                return cycle
        state[library] = "done"
        path.pop()
        return None

    for library in sorted(graph):
        if library not in state and (cycle := visit(library)):
            return cycle
    return None


def reachable(graph, start):
    seen, todo = set(), list(graph[start])
    while todo:
        library = todo.pop()
        if library not in seen:
            seen.add(library)
            todo.extend(graph[library])
    return seen


def reduced(graph):
    """Each library's direct links without those that another of its links already brings."""
    return {library: [t for t in targets if not any(t in reachable(graph, o) for o in targets if o != t)]
            for library, targets in graph.items()}


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    graph = read_graph(sys.argv[1])
    if cycle := find_cycle(graph):
        print("cycle: " + " -> ".join(cycle))
        return 1
    if "--mermaid" in sys.argv[2:]:
        print("```mermaid\ngraph BT")
        for library, targets in sorted(reduced(graph).items()):
            for target in targets:
                print(f"  {library} --> {target}")
        print("```")
    else:
        for library, targets in sorted(graph.items()):
            print(f"{library}: {' '.join(targets)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
