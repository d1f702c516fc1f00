#!/usr/bin/env python3
"""One step of the calibration's refinement of a level's share: toward its aim, never a wall
for the weakest runs, a new draw only where a probe will measure it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import calibrate_levels as c  # noqa: E402
import sweep_chapters as sw  # noqa: E402


class StepTest(unittest.TestCase):
    def test_steps(self):
        # share, chance, goal, aim, weakest chance, may draw -> the share after the step
        cases = [
            ("above its aim: harder, by the gain", 0.70, 0.80, 0.70, 0.70, 0.9, True, 0.712),
            ("far above: at most 0.04 a step", 0.70, 1.00, 0.50, 0.50, 0.9, True, 0.74),
            ("below its aim: easier", 0.70, 0.40, 0.70, 0.70, 0.9, True, 0.664),
            ("a wall for the weakest, though the mean is high", 0.70, 0.90, 0.70, 0.70, 0.2, True, 0.66),
            ("a deep wall: twice the step", 0.70, 0.90, 0.70, 0.70, 0.1, True, 0.62),
            ("near a wall: not made harder", 0.70, 0.90, 0.70, 0.70, 0.35, True, 0.70),
            ("near a wall, below its aim: still eased", 0.70, 0.40, 0.70, 0.70, 0.35, True, 0.664),
            ("never below the floor", 0.36, 0.90, 0.70, 0.70, 0.1, True, 0.35),
            ("full rows far above its goal: drawn to more budget", 1.0, 0.97, 0.70, 0.70, 0.9, True, 1.1),
            ("... but not in the last round", 1.0, 0.97, 0.70, 0.70, 0.9, False, 1.0),
            ("a draw above one that holds is kept", 1.1, 0.65, 0.70, 0.70, 0.5, True, 1.1),
            ("a draw above one that falls short is dropped", 1.1, 0.50, 0.70, 0.70, 0.5, True, 1.0),
            ("a draw above one that walls the weakest is dropped", 1.1, 0.90, 0.70, 0.70, 0.2, True, 1.0),
        ]
        for name, share, chance, goal, aim, weak, may_draw, want in cases:
            with self.subTest(name):
                got = c.next_share(share, chance, goal, aim, weak, 0.12, may_draw)
                self.assertAlmostEqual(got, want, places=6)

    def test_weakest_chance_needs_three_probes(self):
        # card levels -> (wins, probes): the group of two is too few to call a wall
        self.assertAlmostEqual(c.weakest_chance({12: (0, 2), 13: (1, 4), 15: (8, 8)}), 1.5 / 5)
        self.assertEqual(c.weakest_chance({12: (0, 2)}), 1.0)


class ChapterSweepTest(unittest.TestCase):
    def test_scale_steps(self):
        # rounds so far (scale, points off the line on all seeds, on the check seeds) -> the next scale
        cases = [
            ("on the line on both: set", [(1.0, 2.5, -3.5)], None),
            ("too easy on all seeds: harder, 1 % per 12 points", [(1.0, 12.0, 0.0)], 1.01),
            ("too hard on all seeds: easier", [(1.0, -6.0, 10.0)], 0.995),
            ("far off: at most 3 %", [(1.0, 80.0, 80.0)], 1.03),
            ("the rounds' mean sets the aim", [(1.0, 6.0, 0.0), (1.01, -8.0, 0.0)], 1 + 5 / 1200),
            ("the mean pointing back: a small step the way the last round asks",
             [(1.0, -20.0, 0.0), (0.99, 4.0, 0.0)], 0.99 * 1.001),
            ("on the line on all, off on the check seeds: a re-roll", [(1.0, 1.0, 15.0)], 1.003),
            ("... as small as a level or two", [(1.0, 0.0, -4.5)], 0.9985),
            ("never a scale measured before", [(1.0015, 0.0, 0.0), (1.0, 0.0, 5.0)], (1 + 2 / 1200) * 1.001),
        ]
        for name, history, want in cases:
            with self.subTest(name):
                got = sw.next_scale(history, 3.0, 4.0)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertAlmostEqual(got, want, places=6)

    def test_scaled_touches_one_chapter(self):
        base = {10: 0.8, 30: 0.5, 31: 0.36, 32: 1.15, 60: 0.7}
        got = sw.scaled(base, 2, 1.1)
        self.assertEqual((got[10], got[60]), (0.8, 0.7))          # other chapters kept
        self.assertAlmostEqual(got[30], 0.55)
        self.assertEqual(got[32], sw.CEILING)                     # drawn to more budget, capped
        self.assertAlmostEqual(got[26], 1.1)                      # a level not in the file had 1.0
        self.assertEqual(sw.scaled(base, 2, 0.9)[31], sw.FLOOR)   # never below the floor


if __name__ == "__main__":
    unittest.main()
