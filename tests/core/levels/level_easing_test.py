#!/usr/bin/env python3
"""The generator's easing of walls: it takes monsters away from the level as drawn and never
draws it anew, keeps what the level is about, draws a level found too easy to more budget,
and leaves the second table the harder one when both are eased alike."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import gen_levels as g  # noqa: E402


def build(level, table, share):
    """The level with share asked of the easing file, and the share the generator kept."""
    saved = g.easing_of
    g.easing_of = lambda l, t: share if (l, t) == (level, table) else 1.0
    try:
        return g.LevelBuilder(level, table).build(), g.kept_share(level, table)
    finally:
        g.easing_of = saved


def cells(lv):
    return [k for row in lv["preSpawn"] + lv["rounds"] for k in row]


class EasingTest(unittest.TestCase):
    # An ordinary level, one showing a new kind, a boss level, a mini-boss level with a chest
    # in the row above it, a rush level, the last level; each on both tables.
    LEVELS = [31, 52, 100, 212, 147, 300]

    def test_eased_level_is_the_drawn_level_with_monsters_taken_away(self):
        for level in self.LEVELS:
            for table in (1, 2):
                for share in (0.85, 0.6, 0.45):
                    with self.subTest(level=level, table=table, share=share):
                        drawn, eased, kept = build(level, table, 1.0)[0], *build(level, table, share)
                        a, b = cells(drawn), cells(eased)
                        self.assertEqual(len(a), len(b))
                        self.assertTrue(all(y in (x, g.EMPTY) for x, y in zip(a, b)))
                        self.assertLess(b.count(g.EMPTY), len(b))
                        self.assertGreater(b.count(g.EMPTY), a.count(g.EMPTY))
                        # Bosses, the chest, stone blocks, black holes and the kind shown off stay.
                        shown = {k for k, intro in g.ORDINARY_INTRO.items() if intro == level}
                        for kind in g.BOSSES | {g.CHEST, g.BRICK, g.BLACK_HOLE} | shown:
                            self.assertEqual(a.count(kind), b.count(kind), kind)
                        g.check_level(eased)

                        def total(lv):
                            return sum(g.threat(k, level) for k in cells(lv) if k not in g.NOT_KILLABLE
                                       and k not in g.BOSSES and k != g.CHEST and k not in shown)
                        self.assertLessEqual(total(eased), kept * total(drawn) + 1e-6)
                        self.assertEqual(kept, share)

    def test_a_share_above_one_draws_the_level_to_more_budget(self):
        for level in self.LEVELS:
            for table in (1, 2):
                with self.subTest(level=level, table=table):
                    def threat(lv):
                        return sum(g.threat(k, level) for k in cells(lv) if k not in g.NOT_KILLABLE)
                    drawn, harder = build(level, table, 1.0)[0], build(level, table, 1.4)[0]
                    g.check_level(harder)
                    self.assertGreater(threat(harder), threat(drawn))
                    self.assertEqual(len(harder["rounds"]), len(drawn["rounds"]))

    def test_second_table_asks_more_kills_when_both_are_eased_alike(self):
        for level in self.LEVELS:
            with self.subTest(level=level):
                saved = g.easing_of
                g.easing_of = lambda l, t: 0.45
                try:
                    t1, t2 = g.LevelBuilder(level, 1).build(), g.LevelBuilder(level, 2).build()
                finally:
                    g.easing_of = saved
                self.assertGreater(t2["needKill"], t1["needKill"])


if __name__ == "__main__":
    unittest.main()
