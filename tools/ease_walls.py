#!/usr/bin/env python3
"""Eases the levels a campaign found to be walls: reads a merged campaign CSV (bench/campaign
--seeds ... --tables ...), and for each level that took more than --most tries on any seed
lowers its row budget in tools/level_easing.json (0.7 for a level not passed, 0.78 for 20
tries or more, else 0.85; factors multiply over rounds of tuning and stop at --floor). Then run
tools/gen_levels.py to write the tables anew."""
import argparse
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
EASING = os.path.join(HERE, "level_easing.json")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("csv")
    ap.add_argument("--most", type=int, default=10)
    ap.add_argument("--floor", type=float, default=0.45)
    args = ap.parse_args()
    worst = {}  # (table, level) -> (most tries, passed on every seed)
    with open(args.csv, encoding="utf-8") as f:
        for r in csv.DictReader(f):
            key = (int(r["table"]) + 1, int(r["level"]))
            tries, passed = int(r["tries"]), r["passed"] == "1"
            most, all_passed = worst.get(key, (0, True))
            worst[key] = (max(most, tries), all_passed and passed)
    try:
        with open(EASING, encoding="utf-8") as f:
            easing = {int(t): {int(k): float(v) for k, v in m.items()} for t, m in json.load(f).items()}
    except FileNotFoundError:
        easing = {}
    eased = 0
    for (table, level), (most, passed) in sorted(worst.items()):
        if most <= args.most:
            continue
        step = 0.7 if not passed else 0.78 if most >= 20 else 0.85
        levels = easing.setdefault(table, {})
        levels[level] = round(max(args.floor, levels.get(level, 1.0) * step), 3)
        eased += 1
    with open(EASING, "w", encoding="utf-8") as f:
        json.dump({str(t): {str(k): v for k, v in sorted(m.items())} for t, m in sorted(easing.items())}, f,
                  indent=1, sort_keys=False)
        f.write("\n")
    print(f"ease_walls: {eased} levels eased, {sum(len(m) for m in easing.values())} in all")
    return 0


if __name__ == "__main__":
    sys.exit(main())
