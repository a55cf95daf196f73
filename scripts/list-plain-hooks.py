#!/usr/bin/env python3
"""Lists every plain std::function data member of a product header and where code assigns it.

A member only tests assign (or nothing does) is a seam the running game leaves empty: it
should become a RequiredHook the composition root connects, or an OptionalHook with its
reason. Assignments are found by member name (`.name =`, `->name =`, `.name{`), so a name
several bags share counts the assignments of all of them; such members are marked "shared".
Output: one line per member, then the counts. --gaps prints only the members no product
code assigns.
"""
import argparse
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plain_hooks  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--gaps", action="store_true", help="only members no product code assigns")
    args = parser.parse_args()
    members = plain_hooks.find_members(args.root)
    names = collections.Counter(name for _, _, name, _ in members)
    assigned = plain_hooks.assignments(args.root, names)
    counts = collections.Counter()
    for path, owner, name, line in members:
        places = assigned[name]
        if places.get("client"):
            kind = "client"
        elif places.get("product"):
            kind = "product"
        elif places.get("tools") or places.get("tests"):
            kind = "tests-only"
        else:
            kind = "nowhere"
        counts[kind] += 1
        if args.gaps and kind not in ("tests-only", "nowhere"):
            continue
        shared = " shared" if names[name] > 1 else ""
        where = "; ".join(f"{place}: {', '.join(spots[:3])}{' …' if len(spots) > 3 else ''}"
                          for place, spots in sorted(places.items()))
        print(f"{path}:{line}: {owner}.{name} [{kind}{shared}] {where}")
    print(f"plain-hooks: {len(members)} members in {len({m[0] for m in members})} headers;"
          f" assigned in client/ {counts['client']}, elsewhere in product code {counts['product']},"
          f" only by tests or tools {counts['tests-only']}, nowhere {counts['nowhere']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
