"""The statics check on a small tree: an unlisted mutable static fails, listed ones and
immutable ones pass, and a listed static that is gone fails."""
import os
import tempfile
import unittest

import tree_fixture

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check_statics.py")

SOURCE = """#include "core/Log.h"
namespace {
int gFrames = 0;
constexpr int kLimit = 3;
const char* const kName = "x";
}  // namespace
static bool Ready(int frames);
int Count() {
    static std::mutex mutex;
    static const int kOnce = 1;
    return kOnce;
}
"""
HEADER = """#pragma once
struct Log {
    static inline bool Verbose = false;
    static constexpr int kLevels = 4;
    static Log& Instance();
};
"""
LISTED = """# comment
core/Log.cpp | gFrames | frames of the process
core/Log.cpp | mutex | guards the log
core/Log.h | Verbose | a developer switch
"""


def make_tree(root, source=SOURCE, listed=LISTED):
    tree_fixture.make_tree(root, {"core/Log.cpp": source, "core/Log.h": HEADER, "scripts/process-statics.txt": listed,
                                  "tools/bot/Bot.cpp": "int gUnlistedButTooling = 0;\n"})


def run_check(root):
    return tree_fixture.run_check(SCRIPT, root)


class CheckStaticsTest(unittest.TestCase):
    def test_listed_and_immutable_statics_pass(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertIn("3 process-wide mutable statics", result.stdout)

    def test_a_new_static_fails_with_its_place(self):
        cases = [("function static", "int Next() {\n    static int next = 0;\n    return ++next;\n}\n", "'next'"),
                 ("namespace global", "namespace {\nstd::vector<int> gSeen;\n}\n", "'gSeen'"),
                 ("class member", "Log* Log::current_ = nullptr;\n", "'Log::current_'")]
        for name, extra, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, SOURCE + extra)
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout)
                self.assertIn("core/Log.cpp:", result.stdout)

    def test_statics_behind_consts_and_parentheses_of_their_types_are_found(self):
        cases = [("pointer to const", "static const Log* gLast = nullptr;\n", "core/Log.cpp:", "'gLast'"),
                 ("cache keyed by const pointers",
                  "void Remember() {\n    static std::map<const Log*, std::string> cache;\n}\n", "core/Log.cpp:",
                  "'cache'"),
                 ("cache of callables", "void Hold() {\n    static std::map<int, std::function<void()>> held;\n}\n",
                  "core/Log.cpp:", "'held'")]
        for name, extra, place, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, SOURCE + extra)
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(place, result.stdout)
                self.assertIn(expected, result.stdout)

    def test_statics_built_by_a_constructor_call_are_found_and_local_declarations_are_not(self):
        cases = [("setting", "Flag& Option() {\n    static Flag option(\"key\", false);\n    return option;\n}\n", 1),
                 ("pool", "Pool& Shared() {\n    static Pool pool(kCount, [] { return Make(); });\n    return pool;\n}\n", 1),
                 ("declaration", "void Outer() {\n    static bool Ready(int frames);\n    static void Reset(Log&);\n}\n",
                  0)]
        for name, extra, status in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, SOURCE + extra)
                result = run_check(root)
                self.assertEqual(result.returncode, status, result.stdout)
                if status:
                    self.assertIn("core/Log.cpp:", result.stdout)

    def test_statics_of_headers_and_class_templates_are_found(self):
        cases = [("inline static map", "struct Table {\n    inline static std::unordered_map<int, std::function<int()>>"
                  " rows;\n};\n", "'rows'"),
                 ("template on one line", "template <class T> inline static std::map<const T*, int> counts;\n",
                  "'counts'"),
                 ("inline variable", "inline std::vector<const char*> gNames;\n", "'gNames'")]
        for name, extra, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root)
                with open(os.path.join(root, "core/Log.h"), "a", encoding="utf-8") as f:
                    f.write(extra)
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("core/Log.h:", result.stdout)
                self.assertIn(expected, result.stdout)

    def test_const_pointers_and_constants_in_templates_stay_immutable(self):
        extra = ("const std::map<int, std::function<void()>> kTable{};\n"
                 "static Log* const kOnly = nullptr;\n"
                 "static constexpr std::array<const char*, 2> kKeys{\"a\", \"b\"};\n")
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, SOURCE + extra)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_listed_static_that_is_gone_fails(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, listed=LISTED + "core/Log.cpp | gRemoved | was here once\n")
            result = run_check(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("gRemoved", result.stdout)


if __name__ == "__main__":
    unittest.main()
