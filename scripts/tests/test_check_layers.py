"""The layer check on a small tree: each kind of wrong arrow is caught, the right ones pass."""
import os
import tempfile
import unittest

import tree_fixture

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check_layers.py")

TREE = {
    "CMakeLists.txt": "foreach(dir core drawing transport net lobby tools)\nendforeach()\n",
    "core/CMakeLists.txt": "scrivora_module(NAME core DIR ${CMAKE_CURRENT_SOURCE_DIR}\n  DEPS scrivora_platform)\n",
    "core/Log.h": "#pragma once\n#include <net/if.h>\n#include <vector>\n",
    "net/CMakeLists.txt": "scrivora_module(NAME net DIR ${CMAKE_CURRENT_SOURCE_DIR}\n  DEPS scrivora_core)\n",
    "net/Link.h": '#pragma once\n#include "core/Log.h"\n#include "net/Peer.h"\n',
    "net/Peer.h": "#pragma once\n",
    "lobby/CMakeLists.txt": "scrivora_module(NAME lobby DIR ${CMAKE_CURRENT_SOURCE_DIR}\n  DEPS scrivora_net scrivora_core SDL2::SDL2)\n",
    "lobby/LobbyModels.h": '#pragma once\n#include "net/Link.h"\n#include "scrivora/BuildVersion.h"\n',
    "lobby/tests/LobbyTest.cpp": '#include "tools/bot/Bot.h"\n',
    "tools/bot/Bot.h": "#pragma once\n",
}

# Each plant: a file to add (or replace) and a word the finding must hold.
PLANTS = [
    ("angle brackets", "core/Bad.h", "#include <lobby/LobbyModels.h>\n", "angle brackets"),
    ("relative upward", "core/Bad.h", '#include "../lobby/LobbyModels.h"\n', "relative include"),
    ("relative beside", "net/Bad.h", '#include "Peer.h"\n', "relative include"),
    ("higher layer", "core/Bad.h", '#include "lobby/LobbyModels.h"\n', "higher layer"),
    ("peer layer", "drawing/Bad.h", '#include "transport/Wire.h"\n', "same or a higher layer"),
    ("tool code", "net/Bad.h", '#include "tools/bot/Bot.h"\n', "test or tool code"),
    ("module deps", "core/CMakeLists.txt",
     "scrivora_module(NAME core DIR ${CMAKE_CURRENT_SOURCE_DIR}\n  DEPS scrivora_lobby)\n", "depends on scrivora_lobby"),
]


def make_tree(root, extra=None):
    files = dict(TREE, **({extra[0]: extra[1]} if extra else {}))
    files.setdefault("transport/Wire.h", "#pragma once\n")
    tree_fixture.make_tree(root, files)


def run_check(root):
    return tree_fixture.run_check(SCRIPT, root)


class CheckLayersTest(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_planted_arrow_fails(self):
        for name, path, text, expected in PLANTS:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make_tree(root, (path, text))
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout)


if __name__ == "__main__":
    unittest.main()
