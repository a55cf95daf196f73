"""Reads the "file | name [| reason]" lists the source checks keep, and compares them with
what a check found in the tree.

Shared by scripts/check_statics.py (scripts/process-statics.txt, with a reason) and
scripts/check_plain_hooks.py (scripts/plain-hooks.txt). Blank lines and lines starting with
"#" are skipped; any other line must have exactly `fields` non-empty parts.
"""


def read_list(list_path, fields, check, shape, valid=lambda parts: True):
    """{(file, name): the remaining parts joined by " | " ("" when none)}; a malformed line
    stops the check with "<check>: a line of <list> is not '<shape>': <line>"."""
    listed = {}
    with open(list_path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            parts = [part.strip() for part in line.split("|")]
            if len(parts) != fields or not all(parts) or not valid(parts):
                raise SystemExit(f"{check}: a line of {list_path} is not '{shape}': {line!r}")
            listed[(parts[0], parts[1])] = " | ".join(parts[2:])
    return listed


def compare(found, listed):
    """(found but not listed, listed but not found), each sorted by (file, name)."""
    return sorted(set(found) - set(listed)), sorted(set(listed) - set(found))
