#!/usr/bin/env python3
"""Fails on a tracked C++ header or source that does not open with a comment on its purpose.

A reader who lands in a file from a search or a stack trace should learn what it holds and
why before the first include. The opening comment is the first non-blank line, or the first
one after `#pragma once`; a `//` or `/*` comment counts.
"""
import argparse
import os
import subprocess
import sys


def tracked_sources(root):
    out = subprocess.run(["git", "ls-files", "--", "*.h", "*.hpp", "*.cpp", "*.cc"], cwd=root,
                         check=True, capture_output=True, text=True).stdout
    return [path for path in out.splitlines() if path]


def opens_with_comment(text):
    for line in text.splitlines():
        stripped = line.strip()
        if not stripped or stripped == "#pragma once":
            continue
        return stripped.startswith(("//", "/*"))
    return False  # an empty file says nothing either


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    missing = []
    for path in tracked_sources(args.root):
        with open(os.path.join(args.root, path), encoding="utf-8", errors="replace") as f:
            if not opens_with_comment(f.read()):
                missing.append(path)
    for path in missing:
        print("check-opening-comments: no opening comment: " + path)
    if missing:
        print("check-opening-comments: %d file(s) do not say what they hold; open each with a short "
              "// comment on its purpose" % len(missing), file=sys.stderr)
        return 1
    print("check-opening-comments: every tracked source opens with its purpose")
    return 0


if __name__ == "__main__":
    sys.exit(main())
