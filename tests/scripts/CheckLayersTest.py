#!/usr/bin/env python3
"""Tests of scripts/check-layers on small fixture trees made in a temporary folder."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")
CONFIG = os.path.join(ROOT, "scripts", "layers.conf")

# A tree that keeps to its layers: each layer includes itself and what lies below it.
CLEAN = {
    "engine/base/Log.h": '#pragma once\n#include <string>\n',
    "core/EventListenerManager.h": '#pragma once\n#include "engine/base/Log.h"\n',
    "core/GameController.h": '#pragma once\n#include "world/HouseController.h"\n',
    "data/save/HouseInfo.h": '#pragma once\n#include "core/EventListenerManager.h"\n',
    "world/HouseController.h": '#pragma once\n#include "data/save/HouseInfo.h"\n',
    "server/GameServer.cpp": '#include "data/save/HouseInfo.h"\n',
    "tests/world/HouseTest.cpp": '#include "world/HouseController.h"\n',
    "core/CMakeLists.txt": textwrap.dedent("""\
        halvornix_library(core SOURCES EventListenerManager.cpp DEPS engine_base)
        halvornix_game_sources(SOURCES GameController.cpp DEPS core)
        """),
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            done = subprocess.run([sys.executable, SCRIPT, "--root", root, "--config", CONFIG],
                                  capture_output=True, text=True)
            return done.returncode, done.stdout.splitlines()

    def test_a_tree_that_keeps_its_layers_passes(self):
        code, lines = self.run_on(CLEAN)
        self.assertEqual((code, lines), (0, []))

    def test_upward_includes_fail_naming_file_and_line(self):
        cases = [
            # (file, text, the start of the expected line)
            ("data/save/HouseInfo.h", '#pragma once\n\n#include "world/HouseController.h"\n',
             'data/save/HouseInfo.h:3: includes "world/HouseController.h" (game layer) from the '
             'data layer'),
            ("core/EventListenerManager.h", '#include "core/GameController.h"\n',
             'core/EventListenerManager.h:1: includes "core/GameController.h" (game layer) from '
             'the foundations layer'),
            ("engine/base/Log.h", '#include "core/EventListenerManager.h"\n',
             'engine/base/Log.h:1: includes "core/EventListenerManager.h" (foundations layer) '
             'from the engine layer'),
            ("server/GameServer.cpp", '#include "world/HouseController.h"\n',
             'server/GameServer.cpp:1: includes "world/HouseController.h" (game layer) from the '
             'server layer'),
            ("world/HouseController.h", '#include "server/GameServer.h"\n',
             'world/HouseController.h:1: includes "server/GameServer.h" (server layer) from the '
             'game layer'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                files = dict(CLEAN)
                files[path] = text
                code, lines = self.run_on(files)
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith(expected), lines[0])

    def test_a_start_up_source_in_the_foundations_library_fails(self):
        files = dict(CLEAN)
        files["core/CMakeLists.txt"] = (
            "halvornix_library(core SOURCES EventListenerManager.cpp GameController.cpp)\n")
        code, lines = self.run_on(files)
        self.assertEqual(code, 1)
        self.assertIn("core/GameController.cpp is built into the foundations library", lines[0])

    def test_the_repository_keeps_its_layers(self):
        done = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()
