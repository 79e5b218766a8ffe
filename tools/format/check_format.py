#!/usr/bin/env python3
"""Checks that the C++ sources are laid out as .clang-format says.

  check_format.py               check the repository this script lives in
  check_format.py --root DIR    check another tree (its own .clang-format)
  check_format.py --self-test   check a small made-up tree, so a broken check cannot pass

Every file that drifts is one line "file:line: not laid out as .clang-format says", the first
line clang-format would change, and the exit code is 1 when there is any; `clang-format -i FILE`
mends it. The files are the .h and .cpp files git knows of (tracked, or new and not ignored), or
every such file outside build/ and node_modules/ where there is no git. The layout depends on
clang-format's version, so the check uses Debian's clang-format-14, as scripts/deps installs it.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = (".h", ".cpp")
TOOL = "clang-format-14"
# clang-format --dry-run names each change as "file:line:col: error: code should be clang-formatted".
VIOLATION = re.compile(r"^(.+?):(\d+):\d+: (?:error|warning): code should be clang-formatted")


def sources(root):
    """The C++ files to check, relative to `root`, sorted."""
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True, text=True).stdout
        files = [f for f in out.split("\0") if f.endswith(SOURCES) and os.path.isfile(os.path.join(root, f))]
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, names in os.walk(root):
            dirs[:] = [d for d in dirs if d not in ("build", "node_modules", ".git")]
            files += [os.path.relpath(os.path.join(folder, n), root) for n in names if n.endswith(SOURCES)]
    return sorted(set(files))


def drift(root, files, tool):
    """{file: first line clang-format would change} for the files that drift."""
    chunks = [files[i:i + 40] for i in range(0, len(files), 40)]

    def run(chunk):
        done = subprocess.run([tool, "--dry-run", "--Werror", "--style=file"] + chunk, cwd=root,
                              capture_output=True, text=True)
        found = {}
        for line in done.stderr.splitlines():
            m = VIOLATION.match(line)
            if m:
                found.setdefault(os.path.relpath(os.path.join(root, m.group(1)), root), int(m.group(2)))
        if done.returncode != 0 and not found:
            raise SystemExit("format: %s failed: %s" % (tool, done.stderr.strip()[:2000]))
        return found

    faults = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for found in pool.map(run, chunks):
            faults.update(found)
    return faults


def check(root, tool):
    """Prints each drifting file; returns the exit code."""
    if not os.path.isfile(os.path.join(root, ".clang-format")):
        print("format: no .clang-format in %s" % root)
        return 1
    files = sources(root)
    faults = drift(root, files, tool)
    for path in sorted(faults):
        print("%s:%d: not laid out as .clang-format says" % (path, faults[path]))
    if faults:
        print("format: %d of %d files drift; mend them with: %s -i %s" %
              (len(faults), len(files), tool, " ".join(sorted(faults))))
        return 1
    print("format: %d files as .clang-format lays them out" % len(files))
    return 0


def self_test(tool):
    """Runs the check on a made-up tree: laid-out files pass, and a file with a drifting line is
    named with that line."""
    style = "BasedOnStyle: Google\nColumnLimit: 120\n"
    clean = {
        "a/Good.h": "#pragma once\n\nnamespace a {\nint Twice(int x);\n}  // namespace a\n",
        "a/Good.cpp": '#include "a/Good.h"\n\nnamespace a {\nint Twice(int x) { return 2 * x; }\n}  // namespace a\n',
    }
    cases = [
        ("a laid-out tree", {}, []),
        ("a line that drifts", {"a/Good.cpp": '#include "a/Good.h"\n\nnamespace a {\nint Twice(int x) {return 2*x;}\n'
                                              "}  // namespace a\n"},
         ["a/Good.cpp:4: not laid out as .clang-format says"]),
        ("a new file that drifts", {"b/New.h": "#pragma once\nint  Odd ();\n"},
         ["b/New.h:2: not laid out as .clang-format says"]),
        ("a file that is not C++", {"notes.txt": "int  Odd ();\n"}, []),
    ]
    failed = 0
    for name, change, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            files = dict(clean, **change)
            with open(os.path.join(root, ".clang-format"), "w", encoding="utf-8") as f:
                f.write(style)
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)) or root, exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            faults = drift(root, sources(root), tool)
            lines = ["%s:%d: not laid out as .clang-format says" % (p, faults[p]) for p in sorted(faults)]
            if lines != expected:
                failed += 1
                print("self-test: %s: expected %s, got %s" % (name, expected, lines))
    print("self-test: %s" % ("ok" if not failed else "%d of %d cases failed" % (failed, len(cases))))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    tool = shutil.which(TOOL)
    if not tool:
        print("format: no %s; scripts/deps installs it" % TOOL)
        return 1
    return self_test(tool) if args.self_test else check(os.path.abspath(args.root), tool)


if __name__ == "__main__":
    sys.exit(main())
