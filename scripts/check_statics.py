#!/usr/bin/env python3
"""Fails on a process-wide mutable static of product code that is not listed with its reason.

Two clients in one process share every such variable, so new client state belongs in the
client context; what stays per process is listed in scripts/process-statics.txt as
"file | name | reason". The check reads function-level and class statics (also of class
templates and inline ones in headers), and variables at namespace scope of a source file or
inline in a header, that are neither const nor constexpr themselves (also a function-level
static built by a constructor call, "static T name(args);"): a pointer to const is
still a variable (a heuristic over lines, not a parser: a declaration split over lines is not
seen; template arguments are skipped, so their parentheses and consts do not hide a static).
A listed entry that is gone fails too, so the list stays true. --list prints every entry
with its reason.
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
ALWAYS_IMMUTABLE = re.compile(r"\b(?:constexpr|consteval)\b")
CONST = re.compile(r"\bconst\b")
TEMPLATE_HEAD = re.compile(r"^\s*template\s*<>\s*")
# "static T name(arguments);" indented in a source file: a variable built by a constructor
# call, unless its arguments read as parameter declarations (a local function declaration).
CONSTRUCTED = re.compile(r"^\s+static\s+(?:thread_local\s+)?(?P<type>[A-Za-z_][\w:<>, *&]*?)\s*\b"
                         r"(?P<name>[A-Za-z_]\w*)\s*\((?P<args>.+)\)\s*;\s*$")
PARAMETER = re.compile(r"^\s*(?:const\s+)?[A-Za-z_][\w:<>]*(?:\s*[*&]+\s*|\s+)(?:[A-Za-z_]\w*)?\s*(?:=.*)?$|"
                       r"^\s*(?:const\s+)?(?:bool|char|short|int|long|unsigned|signed|float|double|auto|void|"
                       r"std::\w+)\s*$|^\s*\.\.\.\s*$")


def without_template_args(text):
    """`text` with what stands between balanced angle brackets dropped ("std::map<>")."""
    out, depth = [], 0
    for ch in text:
        if ch == "<":
            if depth == 0:
                out.append(ch)
            depth += 1
        elif ch == ">" and depth > 0:
            depth -= 1
            if depth == 0:
                out.append(ch)
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def declaration_of(code):
    """The declaration of a line without its initialiser and template arguments."""
    return without_template_args(code).split("=", 1)[0].split("{", 1)[0]


def immutable(declaration):
    """Whether the declared variable itself cannot change: constexpr, or const after the last
    pointer star (a "const Foo*" is a pointer that can still be set)."""
    if ALWAYS_IMMUTABLE.search(declaration):
        return True
    return CONST.search(declaration[declaration.rfind("*") + 1:]) is not None


def product_files(root):
    out = subprocess.run(["git", "ls-files", "--", "*.h", "*.hpp", "*.cpp", "*.cc"], cwd=root,
                         check=True, capture_output=True, text=True).stdout
    return [path for path in out.splitlines() if path and not SKIP.search(path)]


def found_statics(root):
    found = {}
    for path in product_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                # A static of a class template may stand on one line with its template head.
                code = TEMPLATE_HEAD.sub("", without_template_args(line.split("//", 1)[0]))
                declaration = declaration_of(code)
                if NOT_A_VARIABLE.match(code) or immutable(declaration):
                    continue
                match = STATIC.match(code)
                if match and "(" in declaration:
                    match = None  # a static function, not a variable
                source = path.endswith((".cpp", ".cc"))
                if not match and source:
                    constructed = CONSTRUCTED.match(code)
                    if constructed and not PARAMETER.match(constructed.group("args").split(",", 1)[0]):
                        match = constructed
                if not match and (source or code.lstrip().startswith("inline ")):
                    match = GLOBAL.match(code)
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
