#!/usr/bin/env python3
"""Checks the includes of engine/, game/ and app/ against the layers in layers.txt.

  check_layers.py               check the repository this script lives in
  check_layers.py --root DIR    check another tree (with DIR/tools/layers/layers.txt or --layers)
  check_layers.py --self-test   check small made-up trees, so a broken check cannot pass

Every fault is one line "file:line: what", and the exit code is 1 when there is any:
an include of a folder above the file's own layer or of a peer on the same line, an include
that is not written from the repository root, a file in no layer, a library header outside the
files allowed to include it, and a cycle of includes between folders.
"""
import argparse
import fnmatch
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
SOURCES = (".h", ".cpp")


class Layers:
    """The layer lines (lists of folders, bottom first) and the library rules of one file."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.libraries = []  # (header prefix, [file patterns])
        section = "layers"
        with open(path, encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                text = raw.split("#", 1)[0].strip()
                if not text:
                    continue
                if text.startswith("["):
                    section = text.strip("[]")
                    continue
                words = text.split()
                if section == "layers":
                    self.lines.append([w.rstrip("/") for w in words])
                elif section == "libraries" and len(words) >= 2:
                    self.libraries.append((words[0], words[1:]))
                else:
                    raise SystemExit("%s:%d: cannot read this line" % (path, number))
        self.level = {folder: i for i, line in enumerate(self.lines) for folder in line}
        # The top folders of the listed ones are the trees to read (engine, game, app).
        self.roots = sorted({folder.split("/")[0] for folder in self.level})

    def module_of(self, path):
        """The longest listed folder holding `path`, or None."""
        best = None
        for folder in self.level:
            if (path == folder or path.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
        return best


def source_files(root, layers):
    for top in layers.roots:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def find_cycles(edges):
    """Strongly connected groups of more than one folder, each as one cycle through all of it."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, {})):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    cycles = []
    for group in groups:
        members = set(group)
        start = group[0]
        # A path back to the start inside the group, found breadth first so it is a short one.
        previous, frontier = {start: None}, [start]
        path = None
        while frontier and path is None:
            nxt = []
            for v in frontier:
                for w in sorted(edges.get(v, {})):
                    if w not in members:
                        continue
                    if w == start:
                        path = [v]
                        while previous[path[-1]] is not None:
                            path.append(previous[path[-1]])
                        path.reverse()
                        break
                    if w not in previous:
                        previous[w] = v
                        nxt.append(w)
                if path:
                    break
            frontier = nxt
        cycles.append(path + [start])
    return cycles


def check(root, layers):
    """Every fault as (file, line, message), in file order."""
    faults = []
    edges = {}  # folder -> folder -> first include "file:line" that makes the edge
    files = list(source_files(root, layers))
    for path in files:
        module = layers.module_of(path)
        if module is None:
            faults.append((path, 1, "is in no layer of %s" % os.path.relpath(layers.path, root)))
            continue
        folder = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.read().split("\n")
        for number, text in enumerate(lines, 1):
            m = ANGLED.match(text)
            if m:
                header = m.group(1)
                for prefix, patterns in layers.libraries:
                    if header.startswith(prefix) and not any(fnmatch.fnmatchcase(path, p) for p in patterns):
                        faults.append((path, number, "includes the library header <%s>, which only %s may include"
                                       % (header, " ".join(patterns))))
                continue
            m = QUOTED.match(text)
            if not m:
                continue
            target = m.group(1)
            if not os.path.isfile(os.path.join(root, target)):
                faults.append((path, number, 'includes "%s", which is no file of the repository (includes are '
                               "written from the repository root)" % target))
                continue
            other = layers.module_of(target)
            if other is None:
                faults.append((path, number, 'includes "%s", which is in no layer' % target))
                continue
            if other != module:
                if layers.level[other] > layers.level[module]:
                    faults.append((path, number, 'includes "%s": %s is above %s in the layer order'
                                   % (target, other, module)))
                elif layers.level[other] == layers.level[module]:
                    faults.append((path, number, 'includes "%s": %s and %s are peers on one layer'
                                   % (target, other, module)))
            # Folders for the cycle check: a backend subfolder and its module are one.
            target_folder = os.path.dirname(target)
            same_tree = target_folder.startswith(folder + "/") or folder.startswith(target_folder + "/")
            if target_folder != folder and not (other == module and same_tree):
                edges.setdefault(folder, {}).setdefault(target_folder, "%s:%d" % (path, number))
    for cycle in find_cycles(edges):
        where = ", ".join(edges[a][b] for a, b in zip(cycle, cycle[1:]))
        first_file, first_line = edges[cycle[0]][cycle[1]].rsplit(":", 1)
        faults.append((first_file, int(first_line), "cycle between folders: %s (through %s)"
                       % (" -> ".join(cycle), where)))
    faults.sort(key=lambda f: (f[0], f[1], f[2]))
    return faults, len(files)


def self_test():
    """Runs the check on made-up trees: a clean one passes and each kind of fault is named with
    its file and line."""
    order = "src/low\nsrc/mid src/peer\nsrc/top\n[libraries]\nSDL src/low/sdl/*\n"
    clean = {
        "src/low/Base.h": "#pragma once\n",
        "src/low/Base.cpp": '#include "src/low/Base.h"\n#include "src/low/sdl/Window.h"\n',
        "src/low/sdl/Window.h": '#include "src/low/Base.h"\n',
        "src/low/sdl/Window.cpp": '#include <SDL.h>\n#include "src/low/Base.h"\n',
        "src/mid/Mid.h": '#include "src/low/Base.h"\n',
        "src/peer/Peer.h": '#include "src/low/Base.h"\n',
        "src/top/a/A.h": '#include "src/mid/Mid.h"\n#include "src/peer/Peer.h"\n',
        "src/top/b/B.h": '#include "src/top/a/A.h"\n',
    }
    cases = [
        ("a clean tree", {}, []),
        ("an upward include", {"src/low/Base.cpp": '#include "src/low/Base.h"\n\n#include "src/mid/Mid.h"\n'},
         ['src/low/Base.cpp:3: includes "src/mid/Mid.h": src/mid is above src/low',
          "src/low/Base.cpp:3: cycle between folders: src/low -> src/mid -> src/low"]),
        ("an include of a peer", {"src/mid/Mid.cpp": '#include "src/mid/Mid.h"\n#include "src/peer/Peer.h"\n'},
         ['src/mid/Mid.cpp:2: includes "src/peer/Peer.h": src/peer and src/mid are peers']),
        ("a cycle inside a layer", {"src/top/a/A.cpp": '#include "src/top/a/A.h"\n#include "src/top/b/B.h"\n'},
         ["src/top/a/A.cpp:2: cycle between folders: src/top/a -> src/top/b -> src/top/a "
          "(through src/top/a/A.cpp:2, src/top/b/B.h:1)"]),
        ("a library header outside its backend", {"src/mid/Mid.cpp": "#include <SDL.h>\n"},
         ["src/mid/Mid.cpp:1: includes the library header <SDL.h>, which only src/low/sdl/* may include"]),
        ("an include that is not from the root", {"src/mid/Mid.cpp": '#include "Mid.h"\n'},
         ['src/mid/Mid.cpp:1: includes "Mid.h", which is no file']),
        ("a file in no layer", {"src/stray/Lost.h": "#pragma once\n"}, ["src/stray/Lost.h:1: is in no layer"]),
    ]
    failed = 0
    for name, changes, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in list(clean.items()) + list(changes.items()):
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            layers_path = os.path.join(root, "layers.txt")
            with open(layers_path, "w", encoding="utf-8") as f:
                f.write(order)
            faults, _ = check(root, Layers(layers_path))
            lines = ["%s:%d: %s" % f for f in faults]
            ok = len(lines) == len(expected) and all(any(line.startswith(e) for line in lines) for e in expected)
            if not ok:
                failed += 1
                print("self-test: %s: expected %s, got %s" % (name, expected, lines))
    print("self-test: %s" % ("ok" if not failed else "%d of %d cases failed" % (failed, len(cases))))
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(HERE)))
    parser.add_argument("--layers")
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    layers = Layers(args.layers or os.path.join(args.root, "tools", "layers", "layers.txt"))
    faults, count = check(args.root, layers)
    for fault in faults:
        print("%s:%d: %s" % fault)
    if faults:
        print("layers: %d fault%s (the order is in tools/layers/layers.txt)" % (len(faults), "s"[: len(faults) != 1]))
        return 1
    print("layers: %d files follow the layer order" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
