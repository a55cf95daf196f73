"""The command line the asset generators share: write the generated files below --out, or
with --check compare them with the committed ones and fail on any difference."""

import argparse
import os
import sys


def write_or_check(files, default_out, kind):
    """files: relative path -> bytes. Returns the exit code."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    bad = []
    for rel, data in sorted(files.items()):
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        bad.append(rel)
            except OSError:
                bad.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if bad:
        print("differs from its script: " + ", ".join(bad), file=sys.stderr)
        return 1
    print("%d %s files %s" % (len(files), kind, "match" if args.check else "written"))
    return 0
