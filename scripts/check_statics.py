#!/usr/bin/env python3
"""Fails on a process-wide mutable static of product code that is not listed with its reason.

Two clients in one process share every such variable, so new client state belongs in the
client context; what stays per process is listed in scripts/process-statics.txt as
"file | name | reason". The check reads function-level and class statics, and variables at
namespace scope of a source file, that are neither const nor constexpr (a heuristic over
lines, not a parser: a declaration split over lines is not seen). A listed entry that is
gone fails too, so the list stays true. --list prints every entry with its reason.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from listed_entries import compare, read_list  # noqa: E402

SKIP = re.compile(r"^(tools|fuzz|bench|testsupport|tests)/|/tests/")
STATIC = re.compile(r"^\s*(?:inline\s+)?static\s+(?:inline\s+)?(?:thread_local\s+)?"
                    r"(?P<type>[A-Za-z_][\w:<>, *&]*?)\s*\b(?P<name>[A-Za-z_]\w*)\s*(?:=|\{|;)")
GLOBAL = re.compile(r"^(?:inline\s+|thread_local\s+|volatile\s+)*(?P<type>[A-Za-z_][\w:<>, *&]*?)\s*\**"
                    r"\b(?P<name>[A-Za-z_][\w:]*)\s*(?:=[^;(]*|\{[^}]*\})?;\s*(?://.*)?$")
NOT_A_VARIABLE = re.compile(r"^\s*(?:using|typedef|return|extern|namespace|class|struct|enum|friend|"
                            r"template|concept|#|case|goto|delete|throw)\b")
IMMUTABLE = re.compile(r"\b(?:const|constexpr|consteval|constinit\s+const)\b")


def product_files(root):
    out = subprocess.run(["git", "ls-files", "--", "*.h", "*.hpp", "*.cpp", "*.cc"], cwd=root,
                         check=True, capture_output=True, text=True).stdout
    return [path for path in out.splitlines() if path and not SKIP.search(path)]


def found_statics(root):
    found = {}
    for path in product_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                code = line.split("//", 1)[0]
                if NOT_A_VARIABLE.match(code) or IMMUTABLE.search(code):
                    continue
                match = STATIC.match(code)
                if match and "(" in code.split("=", 1)[0].split("{", 1)[0]:
                    match = None  # a static function, not a variable
                if not match and path.endswith((".cpp", ".cc")):
                    match = GLOBAL.match(line)
                    if match and match.group("type").strip() in ("", "else", "do", "break", "continue"):
                        match = None
                if match:
                    found.setdefault((path, match.group("name")), number)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--list", action="store_true", help="print every listed static with its reason")
    args = parser.parse_args()
    list_path = os.path.join(args.root, "scripts", "process-statics.txt")
    found = found_statics(args.root)
    listed = read_list(list_path, 3, "check-statics", "file | name | reason")
    unlisted, gone = compare(found, listed)
    status = 0
    for path, name in unlisted:
        print(f"{path}:{found[(path, name)]}: '{name}' is a process-wide mutable static: move it into the"
              f" client context, or list it with its reason in scripts/process-statics.txt")
        status = 1
    for path, name in gone:
        print(f"scripts/process-statics.txt: '{path} | {name}' is listed but no longer found: drop the line")
        status = 1
    if args.list:
        for (path, name), reason in sorted(listed.items()):
            print(f"{path}: {name}: {reason}")
    if status == 0:
        print(f"check-statics: {len(found)} process-wide mutable statics, each listed with its reason"
              f" (scripts/process-statics.txt)")
    return status


if __name__ == "__main__":
    sys.exit(main())
