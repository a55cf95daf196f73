"""The plain-hooks ratchet on a small tree: listed members pass (several declared together
too), marked seams, parameters and locals are not members, a member through an alias of
std::function is plain (an alias of Callback is not), a new plain member fails with its
place, and a listed one that is gone fails."""
import os
import sys
import tempfile
import unittest

import tree_fixture

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(SCRIPTS, "check_plain_hooks.py")
sys.path.insert(0, SCRIPTS)
import plain_hooks  # noqa: E402

HEADER = """#pragma once
// Hooks of a small bag.
#include <functional>
namespace x {
using Callback = std::function<void()>;
struct Hooks {
    RequiredHook<void()> loadLobby{"Hooks", "loadLobby"};
    // Optional: no listener needed.
    OptionalHook<void(int)> onCount;
    std::function<std::string(const std::map<int, std::string>& texts,
                              int key)> describe;  // "std::function<void()> inString;"
    std::function<bool()> ready = [] { return true; };
    void Run(std::function<void()> done);
    int Count() const {
        std::function<int()> local = [] { return 1; };
        return local();
    }
};
class Button {
public:
    mutable std::function<void()> onClick{};
    std::function<void()> onPress, onRelease;
};
}  // namespace x
"""
LISTED = """# comment
match/Hooks.h | Hooks.describe
match/Hooks.h | Hooks.ready
match/Hooks.h | Button.onClick
match/Hooks.h | Button.onPress
match/Hooks.h | Button.onRelease
"""


def make_tree(root, header=HEADER, listed=LISTED):
    tree_fixture.make_tree(root, {"match/Hooks.h": header, "scripts/plain-hooks.txt": listed,
                                  "client/Root.h": "struct R {\n    std::function<void()> rootOwn;\n};\n",
                                  "match/tests/Fake.h": "struct F {\n    std::function<void()> fake;\n};\n"})


class CheckPlainHooksTest(unittest.TestCase):
    def test_finds_only_plain_data_members(self):
        members = [(owner, name, line) for owner, name, line in plain_hooks.members_of(HEADER)]
        self.assertEqual(members, [("Hooks", "describe", 10), ("Hooks", "ready", 12), ("Button", "onClick", 21),
                                   ("Button", "onPress", 22), ("Button", "onRelease", 22)])

    def test_members_through_an_alias(self):
        header = ("#include \"match/Done.h\"\n"
                  "struct Box {\n    using Answer = std::function<void(int)>;\n    using Ok = Callback<void()>;\n"
                  "    Answer answer_;\n    Ok ok_;\n    Done done, also;\n    Outer::Later later;\n"
                  "    Step step_ = Step::Idle;\n    Answer Make() const;\n};\n")
        with tempfile.TemporaryDirectory() as root:
            tree_fixture.make_tree(root, {"match/Box.h": header,
                                          "match/Done.h": "using Done = std::function<void()>;\n",
                                          "match/Outer.h": "struct Outer {\n    using Later = std::function<void()>;\n"
                                                           "    using Step = std::function<void()>;\n};\n",
                                          "match/Step.h": "enum class Step { Idle };\n"})
            found = sorted((path, owner, name) for path, owner, name, _ in plain_hooks.find_members(root))
        # `Step` is an alias only in a header Box.h does not include: the member's Step is another type.
        self.assertEqual(found, [("match/Box.h", "Box", "also"), ("match/Box.h", "Box", "answer_"),
                                 ("match/Box.h", "Box", "done"), ("match/Box.h", "Box", "later")])

    def test_listed_members_pass(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            result = tree_fixture.run_check(SCRIPT, root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertIn("5 plain std::function members left", result.stdout)

    def test_a_new_member_fails_with_its_place(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, header=HEADER.replace("    void Run(", "    std::function<void()> fresh;\n    void Run("))
            result = tree_fixture.run_check(SCRIPT, root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("match/Hooks.h:13: 'Hooks.fresh' is a plain std::function member", result.stdout)

    def test_a_listed_member_that_is_gone_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, header=HEADER.replace("std::function<bool()> ready", "OptionalHook<bool()> ready"))
            result = tree_fixture.run_check(SCRIPT, root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("'match/Hooks.h | Hooks.ready' is listed but no longer found", result.stdout)


if __name__ == "__main__":
    unittest.main()
