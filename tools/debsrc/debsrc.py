#!/usr/bin/env python3
"""Writes a deb-src list for Debian's own archive, taken from the machine's apt sources, so the
web libraries come from the same mirror as every other package (and no host is written down)."""
import glob
import os
import re
import sys


def stanzas_822(text):
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            fields[key.strip().lower()] = value.strip()
        if fields:
            yield fields


def main(out_path):
    lines = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        with open(path, encoding="utf-8") as f:
            for st in stanzas_822(f.read()):
                if "deb" not in st.get("types", "").split():
                    continue
                suites = [s for s in st.get("suites", "").split() if s.startswith("bookworm")]
                if not suites or "main" not in st.get("components", "").split():
                    continue
                signed = st.get("signed-by", "")
                opt = f" [signed-by={signed}]" if signed.startswith("/") else ""
                for uri in st.get("uris", "").split():
                    for suite in suites:
                        lines.append(f"deb-src{opt} {uri} {suite} main")
    for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split("#", 1)[0].split()
                if len(parts) < 4 or parts[0] != "deb":
                    continue
                rest = parts[1:]
                opt = ""
                if rest[0].startswith("["):
                    opt = " " + rest.pop(0)
                    while not opt.endswith("]") and rest:
                        opt += " " + rest.pop(0)
                uri, suite, comps = rest[0], rest[1], rest[2:]
                if suite.startswith("bookworm") and "main" in comps:
                    lines.append(f"deb-src{opt} {uri} {suite} main")
    if not lines:
        sys.exit("debsrc: no Debian bookworm main entry in the machine's apt sources")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(dict.fromkeys(lines)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
