#!/usr/bin/env python3
"""Applies single faults to the program's sources one at a time, rebuilds,
runs the tests and lists the faults that no test caught (the survivors).

    python3 tools/mutate.py [--build DIR] [--folders geometry animation ...]
                            [--exclude PART] [--limit N] [--only FILE:LINE] [--list]

Each fault is one small change on one line: a comparison turned round or made
strict (< and <=, == and !=), an arithmetic operator swapped (+ and -, * and
/), a logical one (&& and ||), a boolean constant flipped, an integer constant
moved by one, or a call statement dropped. The source is restored after each
fault, also when the run is interrupted. A fault that does not compile is
counted apart: it says nothing of the tests.

The build folder (default build-mutate) is configured on first use as a Debug
build without -Werror, so that a rebuild after a one-line change takes
seconds. Only the test programs of the program's layers are built and run
(TEST_PROGRAMS), side by side, and the run stops at the first failure: the
platform's own tests cannot see a fault in the program.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
PROGRAM_FOLDERS = ["geometry", "animation", "settings", "shell", "config"]
TEST_PROGRAMS = ["test_geometry", "test_settings", "test_animation", "test_shell", "test_config", "test_program",
                 "test_reliability"]


@dataclass
class Fault:
    path: Path
    line: int  # from 1
    column: int  # from 0
    old: str
    new: str
    kind: str

    def where(self):
        return f"{self.path.relative_to(REPO)}:{self.line}"

    def describe(self):
        if self.kind == "drop":
            return f"{self.where()}: dropped `{self.old.strip()}`"
        # The column tells apart two faults of one kind on one line.
        return f"{self.where()}:{self.column + 1}: `{self.old}` -> `{self.new}` ({self.kind})"


# Operator swaps. Comparisons are written with a blank on each side in this
# code, which keeps the angle brackets of templates and casts out of them.
OPERATOR_FAULTS = [
    (r"(?<=\s)<=(?=\s)", ["<"], "boundary"),
    (r"(?<=\s)>=(?=\s)", [">"], "boundary"),
    (r"(?<=\s)<(?=\s)", ["<="], "boundary"),
    (r"(?<=\s)>(?=\s)", [">="], "boundary"),
    (r"==", ["!="], "negated"),
    (r"!=", ["=="], "negated"),
    (r"&&", ["||"], "logic"),
    (r"\|\|", ["&&"], "logic"),
    (r"(?<![+\-*/=<>!&|^%(\[,])\s\+\s(?![=+])", [" - "], "arithmetic"),
    (r"(?<![+\-*/=<>!&|^%(\[,])\s-\s(?![=\-])", [" + "], "arithmetic"),
    (r"(?<![*/=])\s\*\s(?!=)", [" / "], "arithmetic"),
    (r"(?<![*/=])\s/\s(?!=)", [" * "], "arithmetic"),
    (r"\btrue\b", ["false"], "constant"),
    (r"\bfalse\b", ["true"], "constant"),
]
INTEGER = re.compile(r"(?<![\w.$])(\d+)(?![\w.])")
CALL_STATEMENT = re.compile(r"^\s*(?:[\w:]+(?:\.|->))*[A-Z]\w*\(.*\);\s*$")


def code_part(text):
    """The line without its comment and with string and character literals
    blanked, so that no fault lands in them; same length as the line."""
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if text.startswith("//", i):
            out.append(" " * (len(text) - i))
            break
        if c in "\"'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, len(text)) - i - 1) + (c if j < len(text) else ""))
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)[: len(text)]


def skipped_line(code):
    stripped = code.strip()
    return (not stripped or stripped.startswith("#") or stripped.startswith("static_assert")
            or "template" in stripped or "operator" in stripped or "include" in stripped)


def faults_in(path):
    faults = []
    in_block_comment = False
    for number, text in enumerate(path.read_text().splitlines(), start=1):
        if in_block_comment:
            if "*/" in text:
                in_block_comment = False
            continue
        if text.strip().startswith("/*"):
            in_block_comment = "*/" not in text
            continue
        code = code_part(text)
        if skipped_line(code):
            continue
        for pattern, replacements, kind in OPERATOR_FAULTS:
            for match in re.finditer(pattern, code):
                for replacement in replacements:
                    faults.append(Fault(path, number, match.start(), match.group(0), replacement, kind))
        for match in INTEGER.finditer(code):
            value = int(match.group(1))
            if value > 100000:
                continue
            faults.append(Fault(path, number, match.start(), match.group(1), str(value + 1), "constant"))
        if CALL_STATEMENT.match(code) and not code.strip().startswith("return"):
            faults.append(Fault(path, number, 0, text, "", "drop"))
    return faults


def apply(fault, original_lines):
    lines = list(original_lines)
    text = lines[fault.line - 1]
    if fault.kind == "drop":
        lines[fault.line - 1] = ""
    else:
        end = fault.column + len(fault.old)
        assert text[fault.column:end] == fault.old, fault.describe()
        lines[fault.line - 1] = text[: fault.column] + fault.new + text[end:]
    return "\n".join(lines) + "\n"


def run(command, cwd, limit):
    try:
        return subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=limit).returncode
    except subprocess.TimeoutExpired:
        return -1


def configure(build):
    if (build / "build.ninja").exists():
        return
    subprocess.run(["cmake", "-S", str(REPO), "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DPOLYDRA_WERROR=OFF", "-DPOLYDRA_BUILD_BENCH=OFF"], check=True, stdout=subprocess.DEVNULL)


def build_tests(build):
    return run(["cmake", "--build", str(build), "--target", *TEST_PROGRAMS], REPO, 1800) == 0


def tests_pass(build):
    """Runs the test programs side by side; false at the first that fails."""
    running = [subprocess.Popen([str(build / "bin" / name), "--gtest_fail_fast", "--gtest_brief=1"], cwd=build,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for name in TEST_PROGRAMS]
    passed = True
    deadline = time.time() + 600  # a fault that makes the program spin or hang fails here
    while running and passed:
        for process in list(running):
            status = process.poll()
            if status is None:
                continue
            running.remove(process)
            passed = passed and status == 0
        if time.time() > deadline:
            passed = False
        time.sleep(0.05)
    for process in running:
        process.kill()
        process.wait()
    return passed


def main():
    # A SIGTERM or SIGHUP unwinds like Ctrl+C, so that the source being
    # changed is restored before the script ends.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, signal.default_int_handler)
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(REPO / "build-mutate"))
    parser.add_argument("--folders", nargs="+", default=PROGRAM_FOLDERS)
    parser.add_argument("--exclude", action="append", default=[], help="leave out files whose path has this")
    parser.add_argument("--limit", type=int, default=0, help="try at most N faults, spread over all")
    parser.add_argument("--only", action="append", default=[], help="FILE:LINE, may be given again")
    parser.add_argument("--list", action="store_true", help="list the faults without trying them")
    args = parser.parse_args()

    sources = sorted(p for folder in args.folders for p in (REPO / folder).rglob("*.cpp"))
    sources = [p for p in sources if not any(part in str(p.relative_to(REPO)) for part in args.exclude)]
    faults = [f for path in sources for f in faults_in(path)]
    if args.only:
        faults = [f for f in faults if f.where() in args.only]
    if args.limit and len(faults) > args.limit:
        step = len(faults) / args.limit
        faults = [faults[int(i * step)] for i in range(args.limit)]
    if args.list:
        for fault in faults:
            print(fault.describe())
        print(f"{len(faults)} faults")
        return 0

    build = Path(args.build)
    configure(build)
    if not build_tests(build) or not tests_pass(build):
        print("the unchanged sources do not build or pass their tests", file=sys.stderr)
        return 1

    survivors, unbuilt, caught = [], 0, 0
    started = time.time()
    for index, fault in enumerate(faults, start=1):
        original = fault.path.read_text()
        try:
            fault.path.write_text(apply(fault, original.splitlines()))
            if not build_tests(build):
                unbuilt += 1
                outcome = "does not build"
            elif tests_pass(build):
                survivors.append(fault)
                outcome = "SURVIVED"
            else:
                caught += 1
                outcome = "caught"
        finally:
            fault.path.write_text(original)
        print(f"[{index}/{len(faults)}] {outcome}: {fault.describe()}", flush=True)
    build_tests(build)

    minutes = (time.time() - started) / 60
    print(f"\n{len(faults)} faults in {minutes:.0f} min: {caught} caught, {len(survivors)} survived, "
          f"{unbuilt} did not build")
    for fault in survivors:
        print(f"survivor: {fault.describe()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
