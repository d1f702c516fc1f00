#!/usr/bin/env python3
"""One step of the calibration's refinement of a level's share: toward its aim, never a wall
for the weakest runs, a new draw only where a probe will measure it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import calibrate_levels as c  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
