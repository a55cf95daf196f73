#!/usr/bin/env python3
"""Checks that the C++17 WebSocket objects share no Asio code with the C++20 objects.

Asio is header only, so every object that uses it defines its inline functions; the linker
keeps one copy of each. The WebSocket sources build as C++17 with Asio's namespace renamed
(platform/CMakeLists.txt) so that their copy is a different one. This fails when an Asio
symbol is defined both by one of them and by another object (the rename got lost or a new
global Asio name appeared), and when the objects carry no renamed Asio at all.

Usage: check-asio-isolation.py <nm> <isolated-object-regex> <object>...
Allowed in common: Asio's empty, stateless function-object constants (static_instance).
"""
import re
import subprocess
import sys

RENAMED = "scrivora_websocket_asio"
ALLOWED = re.compile(r"::static_instance<.*>::instance$")


def asio_names(nm, path):
    out = subprocess.run([nm, "-C", "--defined-only", path], check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and "asio" in parts[2]:
            names.add(parts[2])
    return names


def main():
    nm, isolated_regex, objects = sys.argv[1], re.compile(sys.argv[2]), sys.argv[3:]
    isolated, others = set(), set()
    for path in objects:
        (isolated if isolated_regex.search(path) else others).update(asio_names(nm, path))
    if not any(RENAMED in name for name in isolated):
        print(f"no {RENAMED} symbols in the C++17 objects: Asio is not renamed there")
        return 1
    shared = sorted(name for name in isolated & others if not ALLOWED.search(name))
    for name in shared:
        print("defined on both sides:", name)
    return 1 if shared else 0


if __name__ == "__main__":
    sys.exit(main())
