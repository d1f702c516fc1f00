#!/usr/bin/env python3
"""Sets the level tables chapter by chapter against whole campaigns, from the first chapter on.

A level's change re-rolls every battle after it (the charges, gold and cards a run brings on
differ), so mending chapter 9 after the whole campaign has been measured moves chapters 10-12.
The other way round it is exact: a campaign's chapters 1..c depend only on levels 1..25c, so
once a chapter is set, later chapters cannot move it. This tool walks the chapters in order.
For each it runs the campaigns of --seeds over levels 1..25c (both tables at once, each table
only until it is set), and scales the shares of the chapter's levels in
tools/level_easing.json until its first-try rate stands within --tol points of the designed
line on all seeds and within --tol-check on the --check-seeds, not above the chapter before
it on either, and no run needs more than --most tries at one of its levels (such a level is
eased by itself, 0.9 of its share). A chapter that no round sets within --rounds keeps the
best round measured (the nearest to its line). Then run tools/gen_levels.py, and a campaign to measure the result.

Usage: tools/sweep_chapters.py --seeds 1-14 --check-seeds 1-3 [--chapters 2-12] [--tables 1,2]
                               [--work DIR] [--jobs N]
"""
import argparse
import csv
import math
import os
import shutil
import subprocess
import sys

from calibrate_levels import CHAPTER, HERE, ROOT, chapter_bosses, goal_of, load_easing, parse_list, save_easing

SLOPE = 12.0       # points of first-try rate lost per 1 % more share, a chapter's mean
MAX_STEP = 0.03    # at most this much of the share moved in one round
MIN_STEP = 0.001   # changes a level or two of a chapter: enough to re-roll its battles
REROLL_STEP = 0.003
FLOOR, CEILING = 0.35, 1.2


def chapter_levels(c):
    return range((c - 1) * CHAPTER + 1, c * CHAPTER + 1)


def scaled(base, c, scale):
    """The chapter's shares times scale (a level not in the file keeps all it drew: 1.0)."""
    out = dict(base)
    for lv in chapter_levels(c):
        out[lv] = min(CEILING, max(FLOOR, base.get(lv, 1.0) * scale))
    return out


def next_scale(history, tol, tol_check):
    """The chapter's scale after its rounds so far, (scale, e_all, e_chk) each: the points its
    first-try rate stood off the line on all seeds and on the check seeds (above the line: too
    easy, so more share); None when the last round sets the chapter. Off the line on all seeds,
    each round is carried to scale 1 along SLOPE and the scale aimed at is the one their mean
    puts on the line (one round's chapter is a roll of its battles, several average it). On it
    there but off on the check seeds: a small step, which re-rolls the chapter's battles and
    moves its mean little."""
    scale, e_all, e_chk = history[-1]
    if abs(e_all) <= tol and abs(e_chk) <= tol_check:
        return None
    if abs(e_all) > tol:
        at_one = sum(e + SLOPE * 100.0 * (s - 1.0) for s, e, _ in history) / len(history)
        step = (1.0 + at_one / SLOPE / 100.0) / scale - 1.0
        step = max(-MAX_STEP, min(MAX_STEP, step))
        if abs(step) < MIN_STEP or math.copysign(1, step) != math.copysign(1, e_all):
            step = math.copysign(MIN_STEP, e_all)
    else:
        step = math.copysign(min(REROLL_STEP, max(MIN_STEP, 0.4 * abs(e_chk) / SLOPE / 100.0)), e_chk)
    new = scale * (1.0 + step)
    while any(abs(new - s) < MIN_STEP / 2 for s, _, _ in history):  # a scale measured already
        new *= 1.0 + math.copysign(MIN_STEP, step)
    return new


def measure(rows, t, c, seeds):
    sel = [r for r in rows if int(r["table"]) == t - 1 and int(r["chapter"]) == c and int(r["seed"]) in seeds]
    won = sum(r["first_try_win"] == "1" for r in sel)
    return 100.0 * won / max(1, len(sel))


def line_of(rows, t, c):
    boss, bosses = chapter_bosses(rows)
    goals = [goal_of(t - 1, lv, boss, bosses, {}) for lv in chapter_levels(c) if (t - 1, lv) in boss]
    return 100.0 * sum(goals) / len(goals)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seeds", default="1-14")
    ap.add_argument("--check-seeds", default="1-3")
    ap.add_argument("--chapters", default="2-12")
    ap.add_argument("--tables", default="1,2")
    ap.add_argument("--tol", type=float, default=3.0)
    ap.add_argument("--tol-check", type=float, default=4.0)
    ap.add_argument("--most", type=int, default=10)
    ap.add_argument("--rounds", type=int, default=10)
    ap.add_argument("--work", default="sweep")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--campaign-bin", default=os.path.join(ROOT, "build", "bench", "campaign"))
    args = ap.parse_args()
    seeds, check = parse_list(args.seeds), set(parse_list(args.check_seeds))
    all_seeds = set(seeds) | check
    data = os.path.join(args.work, "data")
    shutil.rmtree(args.work, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "data"), data)

    for c in parse_list(args.chapters):
        easing = load_easing()
        base = {t: dict(easing.get(t, {})) for t in parse_list(args.tables)}
        scale = {t: 1.0 for t in base}
        tried = {t: [] for t in base}  # (error, scale, walls eased) per round
        history = {t: [] for t in base}  # (scale, points off on all seeds, on the check seeds)
        pending = set(base)
        for rnd in range(args.rounds):
            if not pending:
                break
            for t in pending:
                easing[t] = scaled(base[t], c, scale[t])
            save_easing(easing)
            subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py"), "--out",
                            os.path.join(data, "levels")], check=True)
            out = os.path.join(args.work, f"c{c}_r{rnd}")
            cmd = [args.campaign_bin, "--seeds", ",".join(map(str, sorted(all_seeds))),
                   "--tables", ",".join(str(t - 1) for t in sorted(pending)), "--to", str(c * CHAPTER),
                   "--data-root", data, "--jobs", str(args.jobs), "--player", "reference", "--out", out]
            done = subprocess.run(cmd, capture_output=True, text=True)
            if done.returncode not in (0, 4):
                sys.exit(f"sweep: {' '.join(cmd)} failed: {done.stderr.strip()}")
            with open(os.path.join(out, "campaign_reference.csv"), newline="", encoding="utf-8") as f:
                rows = list(csv.DictReader(f))
            for t in sorted(pending):
                line = line_of(rows, t, c)
                r_all, r_chk = measure(rows, t, c, all_seeds), measure(rows, t, c, check)
                walls = sorted({int(r["level"]) for r in rows if int(r["table"]) == t - 1 and
                                int(r["chapter"]) == c and (int(r["tries"]) > args.most or r["passed"] != "1")})
                e_all, e_chk = r_all - line, r_chk - line
                # The fall is smooth only if no chapter stands above the one before it.
                if c > 1:
                    rise_all = r_all - measure(rows, t, c - 1, all_seeds)
                    rise_chk = r_chk - measure(rows, t, c - 1, check)
                    if rise_all > 0:
                        e_all = max(e_all, args.tol + rise_all)
                    if rise_chk > 0:
                        e_chk = max(e_chk, args.tol_check + rise_chk)
                print(f"chapter {c} table {t} round {rnd}: scale {scale[t]:.4f} all {r_all:.1f} "
                      f"check {r_chk:.1f} line {line:.1f} walls {walls}", flush=True)
                tried[t].append((abs(e_all) / args.tol + abs(e_chk) / args.tol_check + 2 * len(walls),
                                 scale[t], dict(base[t])))
                history[t].append((scale[t], e_all, e_chk))
                step = next_scale(history[t], args.tol, args.tol_check)
                if step is None and not walls:
                    pending.discard(t)
                    continue
                for lv in walls:  # a wall is eased by itself, whatever the chapter's mean
                    base[t][lv] = max(FLOOR, base[t].get(lv, 1.0) * 0.9)
                if step is not None:
                    scale[t] = step
        for t in pending:  # no round set it: the best one measured
            _, s, b = min(tried[t], key=lambda x: x[0])
            easing[t] = scaled(b, c, s)
            print(f"chapter {c} table {t}: kept the best round, scale {s:.4f}", flush=True)
        save_easing(easing)
    subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py")], check=True)


if __name__ == "__main__":
    sys.exit(main())
