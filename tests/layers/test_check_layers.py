#!/usr/bin/env python3
"""Runs check_layers.py on the fixture trees beside it: a clean tree passes, and
every planted upward include of the other is reported with its rule."""
import pathlib
import subprocess
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKER = HERE / "check_layers.py"

LAYER_ORDER = [
    "src/engine/core/GameObject.h:3 -> game/net/Channel.h: "
    "layer 'engine' may not include layer 'game', listed above it in src/LAYERS",
    "src/game/net/Channel.h:3 -> ToolAction.h: src/ never includes tools/",
    "src/reflect/Handle.h:2 -> engine/math/Vector3.h: "
    "layer 'reflect' may not include layer 'engine', listed above it in src/LAYERS",
]
SUBFOLDER_ORDER = [
    "src/engine/audio/AudioSource.h:2 -> ../core/GameObject.h: "
    "sub-folder 'engine/audio' is not listed in src/engine/LAYERS",
    "src/engine/core/GameObject.h:4 -> engine/EngineTypes.h: "
    "'engine/core' may not include a file of the layer folder itself, which sits above its sub-folders",
    "src/engine/math/Vector3.h:4 -> engine/core/GameObject.h: "
    "'engine/math' may not include 'engine/core', listed above it in src/engine/LAYERS",
]


def check(tree):
    return subprocess.run([sys.executable, str(CHECKER), str(HERE / "fixtures" / tree)],
                          capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        result = check("clean")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_upward_includes_fail_each_with_its_rule(self):
        result = check("upward")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines(), sorted(LAYER_ORDER + SUBFOLDER_ORDER))

    def test_tree_without_layer_order_is_an_error(self):
        result = check("missing")
        self.assertEqual(result.returncode, 2)
        self.assertIn("LAYERS is missing", result.stderr)


if __name__ == "__main__":
    unittest.main()
