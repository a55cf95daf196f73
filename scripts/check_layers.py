#!/usr/bin/env python3
"""Fails when a product file or module reaches a higher layer, or test or tool code.

The layers are the subsystem folders in the order the top-level CMakeLists.txt adds them:
platform first, then the foreach list (core drawing transport net app ui ...). A folder may
include its own headers and those of every folder before it. drawing and transport are
peers: both sit on core, neither includes the other, and net uses both. tools/, fuzz/,
bench/, testsupport/ and every tests/ folder are test and play infrastructure and may
include anything; no product file includes them.

Project headers are included with quotes and rooted at the source folder. An include in
angle brackets or relative to the including file that names a project header is refused
too: the old check read only rooted quoted includes, so either form slipped past it
(<net/if.h> is the system's, not our net/, and stays allowed). The modules' CMake DEPS
and PRIVATE_DEPS follow the same ranks as the includes.
"""
import argparse
import os
import re
import subprocess
import sys

INFRASTRUCTURE = {"tools", "fuzz", "bench", "testsupport"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
MODULE = re.compile(r"scrivora_module\s*\((.*?)\)", re.S)


class Layers:
    def __init__(self, root):
        self.root = root
        with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
            match = re.search(r"^foreach\(dir (.*)\)$", f.read(), re.M)
        if not match:
            raise SystemExit("check-layers: cannot find the subsystem order in CMakeLists.txt")
        self.order = [d for d in match.group(1).split() if d != "tools"]
        self.rank = {"platform": 0}
        next_rank = 1
        for folder in self.order:
            # Peers share a rank; a peer's include is caught by the equal-rank rule.
            if folder == "transport" and "drawing" in self.rank:
                self.rank[folder] = self.rank["drawing"]
                continue
            self.rank[folder] = next_rank
            next_rank += 1
        # A layer may be a subfolder of another, ranked apart from the rest of its
        # folder: a path belongs to the longest layer prefix.
        self.nested = sorted((d for d in self.order if "/" in d), key=len, reverse=True)

    def of(self, path):
        for folder in self.nested:
            if path.startswith(folder + "/"):
                return folder
        return path.split("/", 1)[0]


def tracked_files(root, patterns):
    out = subprocess.run(["git", "ls-files", "--", *patterns], cwd=root, check=True,
                         capture_output=True, text=True).stdout
    return [line for line in out.splitlines() if line]


def check_includes(layers, root, files):
    findings = []
    for path in files:
        source = layers.of(path)
        if source not in layers.rank or "/tests/" in path:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, text in enumerate(lines, 1):
            match = INCLUDE.match(text)
            if not match:
                continue
            bracket, target = match.groups()
            where = f"{path}:{number}"
            rooted = os.path.exists(os.path.join(root, target))
            beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
            relative = (target.startswith(("./", "../")) or
                        (not rooted and os.path.exists(os.path.join(root, beside))))
            if bracket == "<":
                if rooted and target.split("/", 1)[0] in layers.rank | dict.fromkeys(INFRASTRUCTURE):
                    findings.append(f"{where}: a project header in angle brackets: <{target}>"
                                    f" (include it as \"{target}\")")
                continue
            if relative:
                findings.append(f"{where}: a relative include: \"{target}\" (include it as"
                                f" \"{beside}\", rooted at the source folder)")
                target = beside
            findings += rank_findings(layers, where, source, target)
    return findings


def rank_findings(layers, where, source, target):
    to = layers.of(target)
    if to == source:
        return []
    if to in INFRASTRUCTURE or "/tests/" in target:
        return [f"{where}: product code includes test or tool code: {target}"]
    if to in layers.rank and layers.rank[to] >= layers.rank[source]:
        return [f"{where}: {source}/ includes {target} of the same or a higher layer ({to}/)"]
    return []


def module_layers(layers, root, cmake_files):
    """Maps each module target to the layer of its folder."""
    modules = {}
    for path in cmake_files:
        folder = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for call in MODULE.finditer(text):
            words = call.group(1).split()
            if "NAME" not in words:
                continue
            name = words[words.index("NAME") + 1]
            directory = folder
            if "DIR" in words:
                given = words[words.index("DIR") + 1]
                sub = given.replace("${CMAKE_CURRENT_SOURCE_DIR}", "").strip("/")
                directory = f"{folder}/{sub}" if sub else folder
            modules["scrivora_" + name] = (path, layers.of(directory + "/"), words)
    return modules


def check_module_deps(layers, modules):
    findings = []
    for target, (path, layer, words) in sorted(modules.items()):
        if layer not in layers.rank:
            continue
        deps, collecting = [], False
        for word in words:
            if word in ("DEPS", "PRIVATE_DEPS"):
                collecting = True
            elif re.fullmatch(r"[A-Z_]+", word):
                collecting = False
            elif collecting:
                deps.append(word)
        for dep in deps:
            if dep not in modules:
                continue  # a library from outside the project, or an aggregate of layer 0
            dep_layer = modules[dep][1]
            if dep_layer in INFRASTRUCTURE:
                findings.append(f"{path}: {target} depends on test or tool code: {dep}")
            elif (dep_layer != layer and dep_layer in layers.rank and
                  layers.rank[dep_layer] >= layers.rank[layer]):
                findings.append(f"{path}: {target} ({layer}/) depends on {dep} of the same or a"
                                f" higher layer ({dep_layer}/)")
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    root = parser.parse_args().root
    layers = Layers(root)
    findings = check_includes(layers, root, tracked_files(root, ["*.h", "*.hpp", "*.cpp", "*.cc", "*.inc"]))
    findings += check_module_deps(layers, module_layers(layers, root, tracked_files(root, ["*CMakeLists.txt"])))
    for finding in findings:
        print(finding)
    if findings:
        print("check-layers: a lower layer must not include a higher one; expose a hook instead",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
