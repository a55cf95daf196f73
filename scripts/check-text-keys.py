#!/usr/bin/python3
"""Fails when a text key the client asks for is missing from the English table.

The keys are read from the product sources: full keys written out ("UIKey.Settings",
"Smart.Round", "Acco.<name>.Title"), bare UI keys passed to the screens' text lookups
(Loc("ChainDrew"), localise("BackToLobby"), text("Wordlists"): "UIKey." + the name), the
members of the key enumerations and the accolade catalogue's titles and descriptions.
Other languages fall back to English, so English must hold every key.
"""
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Test and play infrastructure, and the platform (which has no texts of its own).
SKIPPED = {"tests", "tools", "fuzz", "bench", "testsupport", "build", ".git", "platform"}
FULL_KEY = re.compile(r'"((?:UIKey|Smart|Rew|Char|Acco)\.[A-Za-z0-9_]+(?:\.(?:Title|Desc))?)"')
LOOKUP = re.compile(r'\b(?:Loc|localise|Localise|text|texts|Text)\("([A-Z][A-Za-z0-9_]*)"')
ENUMS = {"TranslateKey": "UIKey.", "SmartTLKey": "Smart.", "RewardsLocKey": "Rew."}
# Written out only to be completed in code ("UIKey.Mo" + a month number, "ConModHelp" + a page).
PREFIXES_ONLY = {"UIKey.Mo", "UIKey.ConModHelp"}


def enum_members(path):
    """The members of the X-macro list the enumeration header defines."""
    lines = open(path, encoding="utf-8").read().splitlines()
    start = next((i for i, line in enumerate(lines) if re.match(r"#define SCRIVORA_\w+\(X\)", line)), None)
    if start is None:
        sys.exit(f"check-text-keys: no member list in {path}")
    members = []
    for line in lines[start:]:
        members += re.findall(r"\bX\((\w+)\)", line)
        if not line.rstrip().endswith("\\"):
            break
    return members


def main():
    tables = json.load(open(os.path.join(ROOT, "assets/texts/en.json"), encoding="utf-8"))
    known = set()
    for table in tables.values():
        known |= set(table)
    asked = {}  # key -> where it is asked for

    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED)
        for file in sorted(files):
            if not file.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, file)
            source = open(path, encoding="utf-8", errors="replace").read()
            where = os.path.relpath(path, ROOT)
            for match in FULL_KEY.finditer(source):
                asked.setdefault(match.group(1), where)
            for match in LOOKUP.finditer(source):
                asked.setdefault("UIKey." + match.group(1), where)

    for name, prefix in ENUMS.items():
        path = os.path.join(ROOT, "app/text", name + ".h")
        for member in enum_members(path):
            asked.setdefault(prefix + member.lstrip("_"), os.path.relpath(path, ROOT))

    catalogue = os.path.join(ROOT, "assets/accolades/accolades.json")
    for accolade in json.load(open(catalogue, encoding="utf-8"))["Accolades"]:
        for field in ("Title", "Description"):
            if accolade.get(field):
                asked.setdefault(accolade[field], "assets/accolades/accolades.json")

    missing = sorted(k for k in asked if k not in known and k not in PREFIXES_ONLY)
    for key in missing:
        print(f"check-text-keys: {asked[key]} asks for '{key}', which assets/texts/en.json lacks")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
