#!/usr/bin/env python3
"""Eases the levels a campaign found to be walls: reads a merged campaign CSV (bench/campaign
--seeds ... --tables ...), and for each level that took more than --most tries on any seed
lowers its row budget in tools/level_easing.json (0.7 for a level not passed, 0.78 for 20
tries or more, else 0.85; factors multiply over rounds of tuning and stop at --floor). With
--mean M a level whose tries average M or more over its runs is eased by 0.9 as well: with the
cards full every try is a new roll of the same battle, so such a level takes more than 10
tries now and then even where the measured runs did not. With --harden F a level won at the
first try on every run, in a chapter of its table whose first-try rate stands more than 3
points above the designed line, gets F times its rows (at most --ceiling): easing the walls
alone lifts the chapters above the line, and the curve is the spread of the levels as much as
their mean. Then run tools/gen_levels.py to write the tables anew."""
import argparse
import csv
import sys

from calibrate_levels import load_easing, save_easing

CHAPTER = 25
KEPT_LEVELS = CHAPTER  # the first chapter keeps its rows filled by count: no budget to scale


def designed_first_try(chapter):
    """The designed line of bench/campaign: 95 % in the first chapter down to 55 % in the twelfth."""
    return 0.95 - 0.40 * min(chapter - 1, 11) / 11


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("csv")
    ap.add_argument("--most", type=int, default=10)
    ap.add_argument("--floor", type=float, default=0.45)
    ap.add_argument("--mean", type=float, default=0.0)
    ap.add_argument("--harden", type=float, default=0.0)
    ap.add_argument("--ceiling", type=float, default=1.25)
    args = ap.parse_args()
    worst = {}  # (table, level) -> (most tries, passed on every seed)
    total = {}  # (table, level) -> (tries over its runs, runs)
    first = {}  # (table, level) -> first-try wins over its runs
    chapter = {}  # (table, chapter) -> (first-try wins, level runs)
    with open(args.csv, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            key = (int(r["table"]) + 1, int(r["level"]))
            tries, passed = int(r["tries"]), r["passed"] == "1"
            most, all_passed = worst.get(key, (0, True))
            worst[key] = (max(most, tries), all_passed and passed)
            t, n = total.get(key, (0, 0))
            total[key] = (t + tries, n + 1)
            won = r["first_try_win"] == "1"
            first[key] = first.get(key, 0) + won
            ck = (key[0], int(r["chapter"]))
            w, m = chapter.get(ck, (0, 0))
            chapter[ck] = (w + won, m + 1)
    easing = load_easing()
    def above_line(table, level):
        c = (level - 1) // CHAPTER + 1
        w, m = chapter[(table, c)]
        return w / m > designed_first_try(c) + 0.03

    eased = hardened = 0
    for (table, level), (most, passed) in sorted(worst.items()):
        t, n = total[(table, level)]
        if most > args.most:
            step = 0.7 if not passed else 0.78 if most >= 20 else 0.85
        elif args.mean > 0 and t >= args.mean * n:
            step = 0.9
        elif args.harden > 1 and level > KEPT_LEVELS and first[(table, level)] == n and above_line(table, level):
            step = args.harden
        else:
            continue
        levels = easing.setdefault(table, {})
        levels[level] = round(min(args.ceiling, max(args.floor, levels.get(level, 1.0) * step)), 3)
        if step > 1:
            hardened += 1
        else:
            eased += 1
    save_easing(easing)
    print(f"ease_walls: {eased} levels eased, {hardened} hardened, {sum(len(m) for m in easing.values())} in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
