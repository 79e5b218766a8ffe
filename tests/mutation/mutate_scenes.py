#!/usr/bin/env python3
"""Mutates the shipped scene and template files and loads each mutant into a headless game.

  mutate_scenes.py --loader BUILD/tests/mutation/mutation_load [--count N] [--seed S] [--jobs J]

Each mutant is one shipped file changed in one way (bits flipped, two values swapped, a value or
the children nested deeper, numbers made huge, tiny or beyond a double, a value of another
kind, a key dropped or renamed, the text cut or a slice repeated) and put in place of the
original in an asset root of its own. mutation_load then loads the scene (for a template, a level
that places it) and plays frames with drawing. A refusal is fine; a crash, a hang or a
sanitizer report is a fault. The mutants that fail are kept in --keep (default: a folder in
/tmp) for repeating. Exit 1 when there is any fault. The same --seed gives the same mutants.
"""
import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(REPO, "Assets")
# The scene that shows a mutated template; every level places the level UI.
TEMPLATE_SCENE = "Assets/Scenes/Levels/Level_1.scene"
REPORT = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")
MARK = "\u0001number\u0001"

# Numbers a float, a double or an integer field cannot hold, and the edges they can.
HUGE = ["3.4e39", "-3.4e39", "1e38", "-1e38", "1e308", "1e400", "-1e400", "1e-45", "-0.0", "0",
        "9223372036854775807", "9223372036854775808", "18446744073709551616", "-9223372036854775809",
        "2147483648", "-2147483649", "1e30", "4294967296", "123456789012345678901234567890"]
DEPTHS = [2, 17, 65, 200, 5000, 100000]


def strip_comments(text):
    """The generators write // comments, which nlohmann reads and Python's json does not."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < len(text):
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def slots(value, out):
    """Every (container, key) that holds a value, depth first."""
    if isinstance(value, dict):
        for k in value:
            out.append((value, k))
            slots(value[k], out)
    elif isinstance(value, list):
        for i in range(len(value)):
            out.append((value, i))
            slots(value[i], out)
    return out


def nest(value, depth, rng):
    """`value` inside `depth` lists, or inside objects of one key."""
    key = rng.choice(["a", "children", "x"])
    as_list = rng.random() < 0.7
    text = json.dumps(value, ensure_ascii=False)
    if as_list:
        return "[" * depth + text + "]" * depth
    return ('{"%s": ' % key) * depth + text + "}" * depth


class Mutator:
    def __init__(self, rng):
        self.rng = rng

    def bytes_flipped(self, text, doc):
        data = bytearray(text.encode("utf-8"))
        for _ in range(self.rng.randint(1, 8)):
            i = self.rng.randrange(len(data))
            data[i] ^= 1 << self.rng.randrange(8)
        return bytes(data)

    def values_swapped(self, text, doc):
        s = slots(doc, [])
        (a, ka), (b, kb) = self.rng.sample(s, 2)
        va, vb = a[ka], b[kb]
        # A value swapped into its own inside would make a cycle; keep copies.
        a[ka], b[kb] = json.loads(json.dumps(vb)), json.loads(json.dumps(va))
        return json.dumps(doc, ensure_ascii=False).encode("utf-8")

    def nesting_deepened(self, text, doc):
        s = slots(doc, [])
        depth = self.rng.choice(DEPTHS)
        if self.rng.random() < 0.5:
            # An object's children, as a chain of objects that each hold the next.
            objects = [(c, k) for c, k in s if isinstance(c[k], dict) and ("name" in c[k] or "children" in c[k])]
            if objects:
                c, k = self.rng.choice(objects)
                inner = json.dumps(c[k], ensure_ascii=False)
                c[k] = MARK
                chain = '{"name": "N", "children": [' * depth + inner + "]}" * depth
                return json.dumps(doc, ensure_ascii=False).replace(json.dumps(MARK), chain).encode("utf-8")
        c, k = self.rng.choice(s)
        original = c[k]
        c[k] = MARK
        return json.dumps(doc, ensure_ascii=False).replace(json.dumps(MARK), nest(original, depth, self.rng)).encode("utf-8")

    def numbers_made_extreme(self, text, doc):
        numbers = [(c, k) for c, k in slots(doc, []) if isinstance(c[k], (int, float)) and not isinstance(c[k], bool)]
        if not numbers:
            return self.bytes_flipped(text, doc)
        chosen = self.rng.sample(numbers, min(len(numbers), self.rng.randint(1, 4)))
        picks = []
        for c, k in chosen:
            c[k] = MARK + str(len(picks))
            picks.append(self.rng.choice(HUGE))
        out = json.dumps(doc, ensure_ascii=False)
        for i, number in enumerate(picks):
            out = out.replace(json.dumps(MARK + str(i)), number)
        # Sometimes a number JSON cannot write at all, which the reader must refuse as text.
        if self.rng.random() < 0.1:
            out = out.replace(picks[0], self.rng.choice(["NaN", "Infinity", "-Infinity", "1e", "--1"]), 1)
        return out.encode("utf-8")

    def kind_changed(self, text, doc):
        c, k = self.rng.choice(slots(doc, []))
        c[k] = self.rng.choice([None, True, "", "Assets/Nowhere.svg", [], {}, [1, 2, 3, 4, 5], {"type": "UIRect"}, -1,
                                "Canvas/Missing", "#zzzzzz", [None] * 3])
        return json.dumps(doc, ensure_ascii=False).encode("utf-8")

    def key_dropped_or_renamed(self, text, doc):
        keyed = [(c, k) for c, k in slots(doc, []) if isinstance(c, dict)]
        c, k = self.rng.choice(keyed)
        if self.rng.random() < 0.5:
            del c[k]
        else:
            others = [key for cc, key in keyed if key != k]
            c[self.rng.choice(others) if others else "x"] = c.pop(k)
        return json.dumps(doc, ensure_ascii=False).encode("utf-8")

    def text_cut_or_repeated(self, text, doc):
        data = text.encode("utf-8")
        i = self.rng.randrange(len(data))
        if self.rng.random() < 0.5:
            return data[:i]
        j = min(len(data), i + self.rng.randint(1, 200))
        return data[:j] + data[i:j] * self.rng.randint(1, 50) + data[j:]

    KINDS = ["bytes_flipped", "values_swapped", "nesting_deepened", "numbers_made_extreme", "kind_changed",
             "key_dropped_or_renamed", "text_cut_or_repeated"]

    def mutate(self, text):
        kind = self.rng.choice(self.KINDS)
        doc = json.loads(strip_comments(text))
        return kind, getattr(self, kind)(text, doc)


class Root:
    """An asset root of one worker: the shipped Assets linked in, one file replaceable."""

    def __init__(self, base, files):
        self.path = tempfile.mkdtemp(prefix="root-", dir=base)
        assets = os.path.join(self.path, "Assets")
        os.makedirs(assets)
        for entry in os.listdir(ASSETS):
            if entry not in ("Scenes", "Templates"):
                os.symlink(os.path.join(ASSETS, entry), os.path.join(assets, entry))
        for virtual in files:
            target = os.path.join(self.path, virtual)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            os.symlink(os.path.join(REPO, virtual), target)

    def put(self, virtual, data):
        target = os.path.join(self.path, virtual)
        os.unlink(target)
        with open(target, "wb") as f:
            f.write(data)

    def restore(self, virtual):
        target = os.path.join(self.path, virtual)
        os.unlink(target)
        os.symlink(os.path.join(REPO, virtual), target)


def shipped_files():
    files = []
    for folder in ("Assets/Scenes", "Assets/Templates"):
        for dirpath, _, names in os.walk(os.path.join(REPO, folder)):
            for name in sorted(names):
                if name.endswith((".scene", ".template")):
                    files.append(os.path.relpath(os.path.join(dirpath, name), REPO))
    return sorted(files)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--loader", required=True)
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--frames", type=int, default=20)
    parser.add_argument("--timeout", type=float, default=120, help="seconds before a load counts as a hang")
    parser.add_argument("--keep", default=None, help="folder for the mutants that fail")
    args = parser.parse_args()

    files = shipped_files()
    texts = {f: open(os.path.join(REPO, f), encoding="utf-8").read() for f in files}
    rng = random.Random(args.seed)
    mutator = Mutator(rng)
    # All mutants first, from one generator, so that a seed names the same ones at any --jobs.
    work = []
    for n in range(args.count):
        virtual = files[n % len(files)]
        kind, data = mutator.mutate(texts[virtual])
        scene = TEMPLATE_SCENE if virtual.endswith(".template") else virtual
        work.append((n, virtual, scene, kind, data))

    base = tempfile.mkdtemp(prefix="riddlebox-mutation-")
    keep = args.keep or os.path.join(base, "faults")
    roots = [Root(base, files) for _ in range(args.jobs)]
    free = list(roots)
    lock = threading.Lock()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:" + os.environ.get("ASAN_OPTIONS", ""),
               UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:" + os.environ.get("UBSAN_OPTIONS", ""))

    def run(item):
        n, virtual, scene, kind, data = item
        with lock:
            root = free.pop()
        try:
            root.put(virtual, data)
            try:
                done = subprocess.run([args.loader, root.path, scene, str(args.frames)], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=args.timeout)
                stderr = done.stderr.decode("utf-8", "replace")
                if REPORT.search(stderr):
                    verdict = "report"
                elif done.returncode == 0:
                    verdict = "loaded"
                elif done.returncode == 10:
                    verdict = "refused"
                else:
                    verdict = "crash"
            except subprocess.TimeoutExpired:
                verdict, stderr = "hang", ""
            return n, virtual, kind, verdict, stderr, data
        finally:
            root.restore(virtual)
            with lock:
                free.append(root)

    counts = {"loaded": 0, "refused": 0, "crash": 0, "hang": 0, "report": 0}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for n, virtual, kind, verdict, stderr, data in pool.map(run, work):
            counts[verdict] += 1
            if verdict in ("crash", "hang", "report"):
                os.makedirs(keep, exist_ok=True)
                name = os.path.join(keep, "%05d-%s-%s" % (n, kind, os.path.basename(virtual)))
                with open(name, "wb") as f:
                    f.write(data)
                print("%s: %s of %s (%s), kept as %s" % (verdict, kind, virtual, n, name))
                print("\n".join(stderr.splitlines()[-15:]))
    for root in roots:
        shutil.rmtree(root.path, ignore_errors=True)
    print("mutation: %d mutants of %d files (seed %d): %d loaded, %d refused; %d crashes, %d hangs, "
          "%d sanitizer reports" % (args.count, len(files), args.seed, counts["loaded"], counts["refused"],
                                    counts["crash"], counts["hang"], counts["report"]))
    faults = counts["crash"] + counts["hang"] + counts["report"]
    if not faults:
        shutil.rmtree(base, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
