#!/usr/bin/env python3
"""Fails on a plain std::function data member of a product header that is not listed.

An upward seam says whether the game can do without it: a RequiredHook the composition root
connects, or an OptionalHook with its reason (core/RequiredHook.h). The plain members still
left are listed in scripts/plain-hooks.txt as "file | Owner.member"; a new one fails, and so
does a listed one that is gone, so the list only shrinks. --write rewrites the list from the
tree (only to drop entries: review the diff).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plain_hooks  # noqa: E402
from listed_entries import compare, read_list  # noqa: E402

HEADER = ("# Plain std::function members of product headers not yet marked RequiredHook or OptionalHook.\n"
          "# \"file | Owner.member\". scripts/check_plain_hooks.py fails on one missing here and on a line\n"
          "# whose member is gone: the list only shrinks.\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--write", action="store_true", help="rewrite the list from the tree")
    args = parser.parse_args()
    list_path = os.path.join(args.root, "scripts", "plain-hooks.txt")
    found = {(path, f"{owner}.{name}"): line for path, owner, name, line in plain_hooks.find_members(args.root)}
    if args.write:
        with open(list_path, "w", encoding="utf-8") as f:
            f.write(HEADER + "".join(f"{path} | {member}\n" for path, member in sorted(found)))
        print(f"check-plain-hooks: wrote {len(found)} members to scripts/plain-hooks.txt")
        return 0
    listed = read_list(list_path, 2, "check-plain-hooks", "file | Owner.member", lambda parts: "." in parts[1])
    unlisted, gone = compare(found, listed)
    status = 0
    for path, member in unlisted:
        print(f"{path}:{found[(path, member)]}: '{member}' is a plain std::function member: make it a"
              f" RequiredHook the composition root connects, or an OptionalHook with its reason"
              f" (core/RequiredHook.h)")
        status = 1
    for path, member in gone:
        print(f"scripts/plain-hooks.txt: '{path} | {member}' is listed but no longer found: drop the line")
        status = 1
    if status == 0:
        print(f"check-plain-hooks: {len(found)} plain std::function members left, each listed"
              f" (scripts/plain-hooks.txt)")
    return status


if __name__ == "__main__":
    sys.exit(main())
