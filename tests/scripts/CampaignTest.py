#!/usr/bin/env python3
"""Tests of scripts/campaign's tables on a stand-in game that prints what the auto-player logs."""
import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "campaign")

STATUS = {"loaded": True, "seconds": 25200, "autoPlay": {"longestIdle": 30, "stalls": 0},
          "housesFinished": 3, "house": 1004, "level": 4, "gold": "1000", "income": "5",
          "incomeShown": ""}


class CampaignTest(unittest.TestCase):
    def run_with(self, lines):
        """Runs one session against a stand-in game that prints these lines and a status."""
        with tempfile.TemporaryDirectory() as folder:
            game = os.path.join(folder, "game")
            with open(game, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(f"""\
                    #!{sys.executable}
                    for line in {lines!r}:
                        print("[AutoPlay] " + line)
                    print("status " + {json.dumps(STATUS)!r})
                    """))
            os.chmod(game, 0o755)
            done = subprocess.run(
                [sys.executable, SCRIPT, "--days", str(8 / 24), "--bin", game,
                 "--data-dir", os.path.join(folder, "save")],
                capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            return done.stdout.splitlines()

    def test_each_house_gets_the_experience_and_levels_of_its_own_stretch(self):
        cases = [
            ("a house without a level is named", [
                "saw level 2 at 100 s, experience 170",
                "saw house 1001 finished at 300 s, experience 400",
                "saw house 1002 finished at 700 s, experience 900",
                # A level seen at the very tick a house is finished counts for that house.
                "saw level 3 at 1200 s, experience 2000",
                "saw house 1003 finished at 1200 s, experience 2100",
            ], ["| 1001 | 0 | 400 | 400 | 2 |", "| 1002 | 400 | 900 | 500 | none |",
                "| 1003 | 900 | 2100 | 1200 | 3 |", "Houses finished without a level: 1002."]),
            ("a level in every house", [
                "saw level 2 at 100 s, experience 170",
                "saw house 1001 finished at 300 s, experience 400",
                "saw level 3 at 500 s, experience 480",
                "saw level 4 at 600 s, experience 800",
                "saw house 1002 finished at 700 s, experience 900",
            ], ["| 1002 | 400 | 900 | 500 | 3, 4 |", "Houses finished without a level: none."]),
        ]
        for name, lines, rows in cases:
            with self.subTest(name):
                out = self.run_with(lines)
                for row in rows:
                    self.assertIn(row, out)

    def test_a_game_that_logs_no_experience_gets_no_house_table(self):
        out = self.run_with(["saw level 2 at 100 s", "saw house 1001 finished at 300 s"])
        self.assertIn("| house 1001 finished | 0 h 05 min | day 1 00:05 |", out)
        self.assertFalse(any(line.startswith("| house | experience") for line in out))


if __name__ == "__main__":
    unittest.main()
