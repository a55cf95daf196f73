"""Finds the plain std::function data members of product headers, and where code assigns them.

Shared by scripts/list-plain-hooks.py (the survey) and scripts/check_plain_hooks.py (the
ratchet). An upward seam is a RequiredHook or an OptionalHook with its reason; a plain
std::function member says neither. A heuristic over tokens, not a parser: a member is a
declaration `std::function<...> name` ending in `;`, `=` or `{` directly inside a struct or
class body (not a function body, parameter list or alias). A member whose type is an alias of
std::function (`using Done = std::function<void()>;`, also named `Outer::Done`) is plain too;
an alias of Callback, OptionalHook or RequiredHook says what it is and is not.
"""
import os
import re
import subprocess

SKIP = re.compile(r"^(client|tools|fuzz|bench|testsupport|tests)/|/tests/")
TEST_PATH = re.compile(r"^(fuzz|bench|testsupport|tests)/|/tests/")
CLASS_HEAD = re.compile(r"\b(?:struct|class|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?P<name>[A-Za-z_]\w*)"
                        r"(?:\s+final)?\s*(?::[^;{}()]*)?$")


def tracked(root, patterns):
    out = subprocess.run(["git", "ls-files", "--", *patterns], cwd=root, check=True, capture_output=True,
                         text=True).stdout
    return [path for path in out.splitlines() if path]


def product_headers(root):
    return [path for path in tracked(root, ["*.h", "*.hpp"]) if not SKIP.search(path)]


def strip_comments_and_strings(text):
    """Blanks comments and string/char literals, keeping line breaks so line numbers hold."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and (text[i - 1].isalnum()):  # a digit separator: 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * max(0, min(j, n) - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _close_template(code, start):
    """Index just past the '>' matching the '<' at `start`, or -1."""
    depth = 0
    for k in range(start, len(code)):
        if code[k] in "<(":
            depth += 1
        elif code[k] in ">)":
            depth -= 1
            if depth == 0:
                return k + 1
    return -1


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ALIAS = re.compile(r"\busing\s+(?P<name>[A-Za-z_]\w*)\s*=\s*std::function\s*<")


def aliases_of(text):
    """The names a header's text defines as aliases of std::function; not a template alias
    (`Callback<Signature>`, `OptionalHook<Signature>`: a member of one says what it is)."""
    code = strip_comments_and_strings(text)
    return {match.group("name") for match in ALIAS.finditer(code) if not code[:match.start()].rstrip().endswith(">")}


def _members(statement, aliases=frozenset(), qualified=frozenset()):
    """The member names `statement` (text before its `;`, `{` or `=`) declares plain: one, or
    several declared together (`std::function<void()> click, back;`), with the type spelt out
    or as one of `aliases` (or, named `Outer::X`, of `qualified`)."""
    statement = statement.strip()
    prefix = re.match(r"(?:mutable\s+)?std::function\s*<", statement)
    if prefix:
        close_at = _close_template(statement, prefix.end() - 1)
        if close_at < 0:
            return []
    else:
        alias = re.match(r"(?:mutable\s+)?(?:[A-Za-z_]\w*::)*(?P<name>[A-Za-z_]\w*)(?=\s)", statement)
        if not alias or alias.group("name") not in (qualified if "::" in alias.group(0) else aliases):
            return []
        close_at = alias.end()
    names = r"\s*[A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*\s*"
    tail = re.fullmatch(f"({names})(?:=.*)?", statement[close_at:], re.S)
    return [name.strip() for name in tail.group(1).split(",")] if tail else []


def members_of(text, aliases=None, qualified=None):
    """(owner, name, line) for every plain std::function data member of a header's text;
    `aliases` are the std::function aliases seen unqualified (by default, the text's own) and
    `qualified` those seen as `Outer::X` (by default, `aliases`)."""
    aliases = aliases_of(text) if aliases is None else aliases
    qualified = aliases if qualified is None else qualified
    code = strip_comments_and_strings(text)
    found = []
    stack = []  # one entry per open brace: a class name, or None for any other block
    start = 0  # where the current statement began
    for i, c in enumerate(code):
        if c not in "{};":
            if c == ":" and code[start:i].strip() in ("public", "private", "protected"):
                start = i + 1
            continue
        statement = code[start:i]
        if stack and stack[-1] is not None:
            line = code.count("\n", 0, start + len(statement) - len(statement.lstrip())) + 1
            for name in _members(statement.split("=", 1)[0] if "=" in statement else statement, aliases, qualified):
                found.append((stack[-1], name, line))
        if c == "{":
            head = statement.strip()
            match = CLASS_HEAD.search(head)
            stack.append(match.group("name") if match and "(" not in head and "=" not in head else None)
        elif c == "}" and stack:
            stack.pop()
        start = i + 1
    return found


def find_members(root):
    """[(path, owner, name, line)] over the product headers of the tree at `root`."""
    texts = {}
    for path in product_headers(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            texts[path] = f.read()
    own = {path: aliases_of(text) for path, text in texts.items()}
    qualified = set().union(*own.values())
    result = []
    for path, text in texts.items():
        # Unqualified, an alias is seen where it is defined or directly included: the same short
        # name elsewhere (an enum `Step`, a class `Clock`) is another type.
        # An alias of the header's own (`using Callback = scrivora::Callback<void()>;`) hides an
        # included one of the same name.
        hidden = set(re.findall(r"\busing\s+([A-Za-z_]\w*)\s*=", text)) - own[path]
        seen = set(own[path]).union(*(own.get(included, ()) for included in INCLUDE.findall(text))) - hidden
        for owner, name, line in members_of(text, seen, qualified):
            result.append((path, owner, name, line))
    return result


def place_of(path):
    if TEST_PATH.search(path):
        return "tests"
    if path.startswith("client/"):
        return "client"
    if path.startswith("tools/"):
        return "tools"
    return "product"


def assignments(root, names):
    """name -> {place: [path:line, ...]} for `.name =`, `->name =`, `.name{` (and `name_(`,
    `name_ =` of a private member) over all sources."""
    wanted = set(names)
    pattern = re.compile(r"(?:\.|->)\s*([A-Za-z_]\w*)\s*(?:=(?!=)|\{)")
    # A private member (name_) is set by its own class: in a constructor's list or a setter.
    own = re.compile(r"(?<![\w.>])([A-Za-z_]\w*_)\s*(?:\((?!\))|\{|=(?!=))")
    found = {name: {} for name in wanted}
    for path in tracked(root, ["*.h", "*.hpp", "*.cpp", "*.cc"]):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            code = strip_comments_and_strings(f.read())
        for match in [*pattern.finditer(code), *own.finditer(code)]:
            name = match.group(1)
            if name in wanted:
                line = code.count("\n", 0, match.start()) + 1
                found[name].setdefault(place_of(path), []).append(f"{path}:{line}")
    return found
