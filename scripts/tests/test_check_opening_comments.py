"""The opening-comment check on a small tree: a comment first, or right after `#pragma once`,
passes; code first, or an empty file, fails with the file's name."""
import os
import tempfile
import unittest

import tree_fixture

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-opening-comments.py")

GOOD = {
    "core/Above.h": "// Why this header exists.\n#pragma once\nint F();\n",
    "core/Below.h": "#pragma once\n\n/* Why this one exists. */\nint G();\n",
    "core/Source.cpp": "\n// What this implements and how.\n#include \"core/Above.h\"\n",
    "docs/notes.txt": "not C++, not checked\n",
}


class CheckOpeningCommentsTest(unittest.TestCase):
    def test_files_that_open_with_their_purpose_pass(self):
        with tempfile.TemporaryDirectory() as root:
            tree_fixture.make_tree(root, GOOD)
            result = tree_fixture.run_check(SCRIPT, root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_file_without_one_fails_with_its_name(self):
        cases = [("include first", "core/Bare.cpp", "#include \"core/Above.h\"\n// late comment\n"),
                 ("code after pragma", "core/Bare.h", "#pragma once\nint H();  // trailing is not opening\n"),
                 ("empty file", "core/Empty.h", "")]
        for name, path, text in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                tree_fixture.make_tree(root, {**GOOD, path: text})
                result = tree_fixture.run_check(SCRIPT, root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("no opening comment: " + path, result.stdout)
                self.assertNotIn("core/Above.h", result.stdout)


if __name__ == "__main__":
    unittest.main()
