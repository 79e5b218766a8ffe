#!/usr/bin/env python3
"""Makes the package's generated files from their sources in packaging/.

  generate.py [--version V] [--changelog FILE] [--homepage URL] [--help-of BINARY] [--gzip]
              TEMPLATE OUT

Copies TEMPLATE to OUT with its @NAME@s filled in; a name left without a value is an error, so
a template never ships half made. The names:
  @VERSION@              --version
  @HOMEPAGE@             --homepage
  @DATE@, @RELEASES@     the newest entry's date, and every release as AppStream <release>
                         lines, from the Debian changelog --changelog
  @SYNOPSIS@, @OPTIONS@  roff made from `BINARY --help`: the manual page's options are the
                         help's lines, in its order and its words
--gzip compresses OUT the way Debian wants a manual page or a changelog: the most compression,
no name and no time stamp, so the same input always gives the same bytes.
"""

import argparse
import email.utils
import gzip
import re
import subprocess
import sys

# "riddlebox (0.1.0) unstable; urgency=medium" and " -- Name <mail>  Thu, 24 Dec 2026 09:00:00 +0000"
ENTRY = re.compile(r"^(\S+) \(([^()\s]+)\) [^;]+; urgency=\S+$")
TRAILER = re.compile(r"^ -- .+ <[^<>]+>  (.+)$")
# "  --dump-tree FRAME:FILE   write the loaded scenes at FRAME": an option, its value, two
# spaces at least, what it does.
OPTION = re.compile(r"^  (--[a-z][a-z-]*)(?: ([^ ]+))?  +(\S.*)$")
USAGE = re.compile(r"^usage: (\S+) (.+)$")


def die(message):
    sys.exit(f"generate.py: {message}")


def releases(changelog_path):
    """[(version, date as YYYY-MM-DD)], newest first, from a Debian changelog."""
    out, version = [], None
    with open(changelog_path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            entry, trailer = ENTRY.match(line), TRAILER.match(line)
            if entry:
                if version:
                    die(f"{changelog_path}:{number}: an entry before the last one ended")
                version = entry.group(2)
            elif trailer:
                if not version:
                    die(f"{changelog_path}:{number}: a trailer without its entry")
                try:
                    when = email.utils.parsedate_to_datetime(trailer.group(1))
                except (TypeError, ValueError):
                    die(f"{changelog_path}:{number}: not a date: {trailer.group(1)}")
                out.append((version, when.strftime("%Y-%m-%d")))
                version = None
    if version or not out:
        die(f"{changelog_path}: no complete entry")
    return out


def roff(text):
    """Text as roff: a backslash is \\e, and a leading dot or quote would start a request."""
    text = text.replace("\\", "\\e")
    return "\\&" + text if text[:1] in (".", "'") else text


def option_word(text):
    """An option or its value as roff, with real minus signs, so that a reader can copy it."""
    return roff(text).replace("-", "\\-")


def help_roff(binary):
    """The SYNOPSIS and OPTIONS sections made from `binary --help`."""
    try:
        run = subprocess.run([binary, "--help"], capture_output=True, text=True, timeout=60)
    except OSError as e:
        die(f"cannot run {binary}: {e}")
    if run.returncode != 0:
        die(f"{binary} --help exited with {run.returncode}: {run.stderr.strip()}")
    lines = run.stdout.splitlines()
    usage = USAGE.match(lines[0]) if lines else None
    if not usage:
        die(f"{binary} --help does not start with 'usage: NAME ...': {lines[:1]}")
    # "[options]": the words in italics, as a manual page shows what the reader fills in.
    words = re.sub(r"[A-Za-z]+", lambda w: f"\\fI{w.group(0)}\\fR", option_word(usage.group(2)))
    synopsis = f".B {option_word(usage.group(1))}\n{words}"
    options = []
    for line in lines[1:]:
        m = OPTION.match(line)
        if not m:
            die(f"{binary} --help has a line that is not '  --option [VALUE]  what it does': {line!r}")
        name, value, what = m.groups()
        tag = f'.BI {option_word(name)} " {option_word(value)}"' if value else f".B {option_word(name)}"
        options.append(f".TP\n{tag}\n{roff(what)}")
    if not options:
        die(f"{binary} --help lists no options")
    return synopsis, "\n".join(options)


def main():
    parser = argparse.ArgumentParser(description="Fills in a packaging template.")
    parser.add_argument("--version")
    parser.add_argument("--changelog")
    parser.add_argument("--homepage")
    parser.add_argument("--help-of", metavar="BINARY")
    parser.add_argument("--gzip", action="store_true")
    parser.add_argument("template")
    parser.add_argument("out")
    args = parser.parse_args()

    values = {}
    if args.version:
        values["VERSION"] = args.version
    if args.homepage:
        values["HOMEPAGE"] = args.homepage
    if args.changelog:
        history = releases(args.changelog)
        values["DATE"] = history[0][1]
        values["RELEASES"] = "\n".join(f'    <release version="{v}" date="{d}"/>' for v, d in history)
    if args.help_of:
        values["SYNOPSIS"], values["OPTIONS"] = help_roff(args.help_of)

    with open(args.template, encoding="utf-8") as f:
        text = f.read()
    missing = set()

    def fill(m):
        if m.group(1) not in values:
            missing.add(m.group(1))
            return m.group(0)
        return values[m.group(1)]

    text = re.sub(r"@([A-Z]+)@", fill, text)
    if missing:
        die(f"{args.template}: no value for {', '.join('@' + n + '@' for n in sorted(missing))}")

    data = text.encode("utf-8")
    if args.gzip:
        with open(args.out, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9,
                                                         mtime=0) as z:
            z.write(data)
    else:
        with open(args.out, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
