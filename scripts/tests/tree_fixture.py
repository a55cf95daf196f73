"""A small git tree in a temporary folder for the source checks' tests, and a run of a
check over it."""
import os
import subprocess
import sys


def make_tree(root, files):
    """Writes `files` (path -> text) under `root` and tracks them in a new git repository."""
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    subprocess.run(["git", "init", "-q"], cwd=root, check=True)
    subprocess.run(["git", "add", "-A"], cwd=root, check=True)


def run_check(script, root):
    return subprocess.run([sys.executable, script, "--root", root], capture_output=True, text=True)
