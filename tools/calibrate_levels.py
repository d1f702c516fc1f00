#!/usr/bin/env python3
"""Sets every level's kept share so that the reference player wins it at the first try as
often as the designed line asks: a designer's playtest of each level apart from the others.

  calibrate_levels.py CAMPAIGN.csv... [--work DIR] [--shares 1,0.8,...] [--seeds 11-18] [--jobs N]

Each CAMPAIGN.csv is a merged campaign (bench/campaign --seeds ... --tables 0,1); from them
each level gets the hero, card levels and charges a player has when it first meets it (the
weakest of all their runs). Then the tables are written at each kept share of --shares
(tools/gen_levels.py --share) into copies of data/ under DIR, and bench/campaign --cards
plays every level once per seed of --seeds at each share with exactly that profile. A
logistic fit of wins against the shares up to 1 (which ease one draw) gives the share at
which the level's first-try chance is its target; a level its full rows leave at or above
its target is drawn to more budget only at a measured share above 1 (each is a draw of its
own), the highest whose wins still reach the target. The shares go to
tools/level_easing.json; run tools/gen_levels.py to write the tables, then a campaign.

The target falls along the levels from 95 % at the middle of the first chapter to 55 % at the
middle of the twelfth (the second table 5 points lower); a boss level's is 10 points lower
(never below 50 %), the others of its chapter a little higher so that the chapter's mean
stays on the line. A level below its target at the lowest share measured keeps that share.
The probe's seeds are not the
campaign's, so the campaign that measures the result is not the sample it was fitted to.

A campaign still differs from the probes chapter by chapter (a level's chance is steep in
its share, and the charges a run brings to a level vary): --correct CAMPAIGN.csv, a campaign
of the tables as set (best on other seeds than the ones reported), moves each chapter's
targets by --gain of its measured error (the offsets add up over rounds, in --work) and fits
again from the probes already made. A level eased since the last fit (tools/ease_walls.py)
keeps that easing on top of its new share.

  calibrate_levels.py CAMPAIGN.csv... --profiles runs --refine 3 --seeds 11-42 --weak-seeds 51-58

--refine measures the tables as the easing file sets them instead of a grid, and steps each
level's share toward its target, round after round: the level probed is the level shipped.
With --profiles runs each probe seed plays with the profile one campaign run brought to the
level (the runs in turn), so the probes meet a level a card step or a charge ahead or behind
as often as the runs did, and a chapter's probes agree with a campaign of the same tables
within its noise; the --weak-seeds play the weakest profile of all runs and only keep a level
from being a wall for the runs furthest behind (below 30 % at the first try it is eased, and
near that it is not made harder). What a level at its full rows stands above its target, or
a level held back for the weakest runs, is asked of its chapter's other levels."""
import argparse
import concurrent.futures
import csv
import hashlib
import json
import math
import os
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
EASING = os.path.join(HERE, "level_easing.json")
CHAPTER = 25
FIRST = CHAPTER + 1  # the first chapter keeps its rows: the tutorial plays them
LAST = 300
BOSS_BELOW = 0.10
BOSS_FLOOR = 0.50
T2_BELOW = 0.05
MID = 0.6  # the fit's centre share


def target(level, table, boss, bosses_in_chapter):
    """The first-try chance asked of one level (table 0 or 1)."""
    mid_first, mid_last = CHAPTER // 2 + 1, 11 * CHAPTER + CHAPTER // 2 + 1
    x = min(1.0, max(0.0, (level - mid_first) / (mid_last - mid_first)))
    line = 0.95 - 0.40 * x - (T2_BELOW if table == 1 else 0.0)
    if boss:
        return max(BOSS_FLOOR, line - BOSS_BELOW)
    return line + BOSS_BELOW * bosses_in_chapter / (CHAPTER - bosses_in_chapter)


def load_easing():
    """tools/level_easing.json as table -> level -> share (empty when there is none yet)."""
    try:
        with open(EASING, encoding="utf-8") as f:
            return {int(t): {int(k): float(v) for k, v in m.items()} for t, m in json.load(f).items()}
    except FileNotFoundError:
        return {}


def save_easing(easing):
    """Writes table -> level -> share, tables and levels in number order."""
    with open(EASING, "w", encoding="utf-8") as f:
        json.dump({str(t): {str(k): round(v, 4) for k, v in sorted(m.items())}
                   for t, m in sorted(easing.items())}, f, indent=1)
        f.write("\n")


def parse_list(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


def read_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def cards_of(campaign):
    """(table, level) -> (hero, ball, hp, effect, super, spell, super energy, spell energy):
    the weakest of the runs' profiles: the hero most runs play, each card at the lowest level
    a run had after the level before, and the fewest super-shot and spell charges a run
    brought to the level's first try (they carry from battle to battle). A level is tuned for
    the player the runs showed to be furthest behind, so a run a card step or a charge short
    there does not meet a wall."""
    cards, charges = {}, {}
    for r in campaign:
        t, lv = int(r["table"]), int(r["level"])
        cards.setdefault((t, lv + 1), []).append(
            (int(r["hero"]), int(r["ball_level"]), int(r["hp_level"]), int(r["effect_level"])))
        charges.setdefault((t, lv), []).append(
            (int(r["super_charges"]), int(r["spell_charges"]), int(r["super_energy"]), int(r["spell_energy"])))
    out = {}
    for key, rows in cards.items():
        if key not in charges:
            continue
        hero = statistics.mode(h for h, *_ in rows)
        weakest = min(charges[key])
        out[key] = (hero,) + tuple(min(x[i] for x in rows) for i in (1, 2, 3)) + weakest
    return out


def runs_of(campaign):
    """seed -> (table, level) -> the profile that run brought to the level's first try."""
    out = {}
    for r in campaign:
        seed = r["seed"]
        out.setdefault(seed, []).append(r)
    profiles = {}
    for seed, rows in out.items():
        cards, charges = {}, {}
        for r in rows:
            t, lv = int(r["table"]), int(r["level"])
            cards[(t, lv + 1)] = (int(r["hero"]), int(r["ball_level"]), int(r["hp_level"]), int(r["effect_level"]))
            charges[(t, lv)] = (int(r["super_charges"]), int(r["spell_charges"]),
                                int(r["super_energy"]), int(r["spell_energy"]))
        profiles[seed] = {k: cards[k] + charges[k] for k in cards if k in charges}
    return profiles


def write_cards(path, cards):
    with open(path, "w", encoding="utf-8") as f:
        f.write("table,level,hero,ball,hp,effect,super,spell,super_energy,spell_energy\n")
        for (t, lv), c in sorted(cards.items()):
            f.write(f"{t},{lv}," + ",".join(str(x) for x in c) + "\n")


def _sigmoid(z):
    return 1 / (1 + math.exp(-max(-50.0, min(50.0, z))))


def fit(points):
    """Logistic fit of wins against share: points are (share, wins, tries). Returns (a, b)
    of p = 1 / (1 + exp(-(a + b * (share - MID)))), with a weak prior that keeps an all-won
    or all-lost level finite (Newton steps, halved while they do not improve the fit)."""
    def score(a, b):
        v = -0.02 * (a * a + (b + 4.0) ** 2)
        for s, w, n in points:
            p = min(1 - 1e-12, max(1e-12, _sigmoid(a + b * (s - MID))))
            v += w * math.log(p) + (n - w) * math.log(1 - p)
        return v

    a, b = 0.0, -4.0
    best = score(a, b)
    for _ in range(100):
        ga, gb = -0.04 * a, -0.04 * (b + 4.0)
        haa, hab, hbb = -0.04, 0.0, -0.04
        for s, w, n in points:
            x = s - MID
            p = _sigmoid(a + b * x)
            ga += w - n * p
            gb += (w - n * p) * x
            v = n * p * (1 - p)
            haa -= v
            hab -= v * x
            hbb -= v * x * x
        det = haa * hbb - hab * hab
        da = (hbb * ga - hab * gb) / det
        db = (haa * gb - hab * ga) / det
        step = 1.0
        while step > 1e-4:
            na, nb = a - step * da, b - step * db
            got = score(na, nb)
            if got >= best:
                break
            step /= 2
        else:
            break
        moved = abs(na - a) + abs(nb - b)
        a, b, best = na, nb, got
        if moved < 1e-9:
            break
    return a, b


def share_for(points, goal, lowest):
    """The share that gives a level its goal. Shares up to 1 ease the same draw, so the fit
    runs over those; a level that its full rows leave at or above its goal is drawn to more
    budget only at a share that was measured (each is a draw of its own): the highest whose
    measured chance still reaches the goal."""
    eased = [p for p in points if p[0] <= 1.0]
    full = [p for p in points if p[0] == 1.0]
    if full and full[0][1] >= goal * full[0][2]:
        ok = [s for s, w, n in points if s >= 1.0 and w >= goal * n]
        return max(ok)
    a, b = fit(eased)
    if b >= -1e-6:  # harder rows did not lower the chance: keep its rows
        return 1.0
    logit = math.log(goal / (1 - goal))
    return min(1.0, max(lowest, MID + (logit - a) / b))


def bosses_per_chapter(boss):
    """(table, level) -> is a boss level, to (table, chapter index) -> boss levels."""
    out = {}
    for (t, lv), b in boss.items():
        out[(t, (lv - 1) // CHAPTER)] = out.get((t, (lv - 1) // CHAPTER), 0) + b
    return out


def chapter_bosses(rows):
    """Which levels are boss levels, and how many each chapter has, from campaign rows."""
    seen = {(int(r["table"]), int(r["level"])): r["boss"] == "1" for r in rows}
    return seen, bosses_per_chapter(seen)


def goal_of(t, lv, boss, bosses, offsets):
    goal = target(lv, t, boss[(t, lv)], bosses[(t, (lv - 1) // CHAPTER)])
    return min(0.99, max(0.2, goal + offsets.get((t, (lv - 1) // CHAPTER), 0.0)))


def corrected_offsets(args, tables):
    """Per table and chapter, points added to the targets (kept in --work): a campaign of the
    tables as set (--correct) measures each chapter's error, and --gain of it is taken away."""
    path = os.path.join(args.work, "offsets.json")
    offsets = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            offsets = {tuple(int(x) for x in k.split(",")): v for k, v in json.load(f).items()}
    if not args.correct:
        return offsets
    rows = [r for r in read_rows(args.correct) if int(r["level"]) >= FIRST and int(r["table"]) in tables]
    boss, bosses = chapter_bosses(rows)
    measured = {}
    for r in rows:
        t, lv = int(r["table"]), int(r["level"])
        key = (t, (lv - 1) // CHAPTER)
        w, n, g = measured.get(key, (0, 0, 0.0))
        measured[key] = (w + int(r["first_try_win"]), n + 1,
                         g + target(lv, t, boss[(t, lv)], bosses[key]))
    for key, (w, n, g) in sorted(measured.items()):
        error = (w - g) / n
        offsets[key] = offsets.get(key, 0.0) - args.gain * error
        print(f"calibrate: table {key[0] + 1} chapter {key[1] + 1}: {100 * w / n:.0f} % against "
              f"{100 * g / n:.0f} %, targets {100 * offsets[key]:+.0f} points")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({f"{t},{c}": round(v, 4) for (t, c), v in sorted(offsets.items())}, f, indent=1)
        f.write("\n")
    return offsets


WALL_CHANCE = 0.3  # the least first-try chance of the runs furthest behind at a level


def weakest_chance(groups):
    """The first-try chance of the probes with the fewest card levels, of those seen at least
    three times (fewer would make a wall of one unlucky battle)."""
    seen = [(cards, w, n) for cards, (w, n) in groups.items() if n >= 3]
    if not seen:
        return 1.0
    _, w, n = min(seen)
    return (w + 0.5) / (n + 1)


def next_share(share, chance, goal, aim, weak, gain, may_draw):
    """One --refine step of a level's share: chance is its measured first-try chance, goal its
    target, aim the goal less what its chapter asks of it, weak the chance of the weakest
    profile. A step to more budget is a new draw, so it is taken only where a probe will
    measure it (may_draw: not in the last round)."""
    if share > 1.0:  # a draw of its own: kept while it reaches its goal, else the level's own
        return share if chance >= goal - 0.1 and weak >= WALL_CHANCE else 1.0
    if weak < WALL_CHANCE:  # a wall for the runs a card step behind
        return max(0.35, share - (0.08 if weak < WALL_CHANCE / 2 else 0.04))
    if share == 1.0 and chance > goal + 0.15 and may_draw:
        return 1.1  # far above its goal at full rows: a draw to more budget
    new = min(1.0, max(0.35, share + max(-0.04, min(0.04, gain * (chance - aim)))))
    if weak < WALL_CHANCE + 0.1:  # near a wall for the runs behind: not made harder
        new = min(new, share)
    return new


def refine(args, tables, seeds, weak, cards_for, offsets):
    """Probes the tables as the easing file sets them and steps each level's share toward its
    target, --refine times: the level measured is the level shipped, so no fit between draws
    stands in for it. A step is --step share per unit of chance the level stands off its
    target (most levels lose about 0.3 of their chance per 0.1 of share), at most 0.04, and
    shrinks from round to round so that the probes' noise averages out."""
    here = os.path.join(args.work, "refine")
    shutil.rmtree(here, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "data"), os.path.join(here, "data"))
    for rnd in range(args.refine):
        subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py"),
                        "--out", os.path.join(here, "data", "levels")], check=True)
        jobs = [[args.campaign_bin, "--cards", cards_for[seed], "--data-root", os.path.join(here, "data"),
                 "--table", str(t), "--seed", str(seed), "--from", str(FIRST), "--to", str(LAST), "--out", here]
                for t in tables for seed in seeds + weak]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for cmd, done in zip(jobs, pool.map(run, jobs)):
                if done.returncode not in (0, 4):
                    sys.exit(f"calibrate: {' '.join(cmd)} failed: {done.stderr.strip()}")
        rows = [dict(r, table=str(t), weak=seed in weak) for t in tables for seed in seeds + weak
                for r in read_rows(os.path.join(here, f"campaign_t{t}_s{seed}_reference.csv"))]
        boss, bosses = chapter_bosses(rows)
        wins, by_cards = {}, {}
        for r in rows:
            key = (int(r["table"]), int(r["level"]))
            if not r["weak"]:
                w, n = wins.get(key, (0, 0))
                wins[key] = (w + int(r["first_try_win"]), n + 1)
            cards = int(r["ball_level"]) + int(r["hp_level"]) + int(r["effect_level"])
            g = by_cards.setdefault(key, {}).get(cards, (0, 0))
            by_cards[key][cards] = (g[0] + int(r["first_try_win"]), g[1] + 1)
        easing = load_easing()
        gain = args.step / (1 + 0.5 * rnd)
        goals, chances, weakest, held = {}, {}, {}, {}
        for key, (w, n) in wins.items():
            goals[key] = goal_of(key[0], key[1], boss, bosses, offsets)
            chances[key] = (w + 0.5) / (n + 1)
            weakest[key] = weakest_chance(by_cards[key])
            share = easing[key[0] + 1].get(key[1], 1.0)
            # Above its goal and not to be made harder: at its full rows, or near a wall.
            held[key] = (share >= 1.0 or weakest[key] < WALL_CHANCE + 0.1) and chances[key] > goals[key]
        # What a held level stands above its goal is asked of the other levels of its chapter,
        # so the chapter stays on its line.
        excess, free = {}, {}
        for key in wins:
            c = (key[0], (key[1] - 1) // CHAPTER)
            if held[key]:
                excess[c] = excess.get(c, 0.0) + chances[key] - goals[key]
            else:
                free[c] = free.get(c, 0) + 1
        chapters = {}
        for (t, lv), (w, n) in sorted(wins.items()):
            key, c = (t, lv), (t, (lv - 1) // CHAPTER)
            goal, share = goals[key], easing[t + 1].get(lv, 1.0)
            aim = goal if held[key] else max(BOSS_FLOOR - 0.1, goal - min(0.15, excess.get(c, 0.0) / free[c]))
            new = round(next_share(share, chances[key], goal, aim, weakest[key], gain,
                                   may_draw=rnd + 1 < args.refine), 3)
            if new == 1.0:
                easing[t + 1].pop(lv, None)
            else:
                easing[t + 1][lv] = new
            a = chapters.get(c, [0, 0, 0.0, 0])
            chapters[c] = [a[0] + w, a[1] + n, a[2] + goal, a[3] + 1]
        save_easing(easing)
        print(f"calibrate: refine round {rnd + 1}: " + " ".join(
            f"t{t + 1}c{c + 1} {100 * w / n:.0f}/{100 * g / levels:.0f}"
            for (t, c), (w, n, g, levels) in sorted(chapters.items())), flush=True)


def run(cmd):
    return subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("campaign", nargs="+", help="merged campaign CSVs: the profiles are the weakest of all their runs")
    ap.add_argument("--work", default="calibration")
    ap.add_argument("--shares", default="1.75,1.45,1.2,1,0.9,0.8,0.71,0.62,0.53,0.45")
    ap.add_argument("--seeds", default="11-18")
    ap.add_argument("--profiles", choices=("weakest", "runs"), default="weakest",
                    help="probe with the weakest profile of all runs, or each seed with one run's")
    ap.add_argument("--tables", default="1,2", help="the tables whose shares are written (the others kept)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--correct", metavar="CAMPAIGN", help="a campaign of the tables as now set: moves each "
                    "chapter's targets against its measured error (kept in --work), then fits again")
    ap.add_argument("--gain", type=float, default=0.7, help="the share of a chapter's error --correct takes away")
    ap.add_argument("--refine", type=int, default=0, metavar="ROUNDS",
                    help="instead of the grid: probe the tables as set and step each level toward its target")
    ap.add_argument("--weak-seeds", help="--refine: seeds played with the weakest profile of all runs, "
                    "which only check that no level is a wall for the runs furthest behind")
    ap.add_argument("--step", type=float, default=0.12, help="--refine's share per unit of chance off target")
    ap.add_argument("--campaign-bin", default=os.path.join(ROOT, "build", "bench", "campaign"))
    args = ap.parse_args()
    shares = [float(s) for s in args.shares.split(",")]
    seeds = parse_list(args.seeds)
    tables = [t - 1 for t in parse_list(args.tables)]
    os.makedirs(args.work, exist_ok=True)

    campaign = [dict(r, seed=f"{i}:{r['seed']}") for i, path in enumerate(args.campaign) for r in read_rows(path)]
    # Probe seed -> the cards file it plays with: one weakest profile for all, or with
    # --profiles runs the profile of one campaign run per probe seed, so that the probes meet
    # each level as often a card step or a charge ahead or behind as the campaign's runs did.
    cards_for = {}
    if args.profiles == "runs":
        runs = runs_of(campaign)
        order = sorted(runs)
        for i, seed in enumerate(seeds):
            run_seed = order[i % len(order)]
            path = os.path.join(args.work, f"cards_run{run_seed.replace(':', '_')}.csv")
            write_cards(path, runs[run_seed])
            cards_for[seed] = path
    else:
        path = os.path.join(args.work, "cards.csv")
        write_cards(path, cards_of(campaign))
        cards_for = {seed: path for seed in seeds}
    weak = parse_list(args.weak_seeds) if args.weak_seeds else []
    if weak:
        path = os.path.join(args.work, "cards_weakest.csv")
        write_cards(path, cards_of(campaign))
        cards_for.update({seed: path for seed in weak})

    if args.refine:
        refine(args, tables, seeds, weak, cards_for, corrected_offsets(args, tables))
        return

    # A share's probes are kept while the generator, the monsters and the cards are the ones
    # they were measured with (--share leaves the easing file out), so a longer grid measures
    # only its new shares.
    stamp = hashlib.sha256()
    for path in [os.path.join(HERE, "gen_levels.py"), os.path.join(ROOT, "data", "monsters", "monsters.json")] + \
            [cards_for[seed] for seed in seeds]:
        with open(path, "rb") as f:
            stamp.update(f.read())
    stamp.update(repr((seeds, tables)).encode())
    stamp = stamp.hexdigest()
    jobs = []
    for s in shares:
        here = os.path.join(args.work, f"share_{s:.2f}")
        marker = os.path.join(here, "measured")
        if os.path.exists(marker) and open(marker, encoding="utf-8").read() == stamp:
            continue
        shutil.rmtree(here, ignore_errors=True)
        shutil.copytree(os.path.join(ROOT, "data"), os.path.join(here, "data"))
        subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py"), "--share", str(s),
                        "--out", os.path.join(here, "data", "levels")], check=True)
        for t in tables:
            for seed in seeds:
                jobs.append((marker, [args.campaign_bin, "--cards", cards_for[seed], "--data-root",
                                      os.path.join(here, "data"), "--table", str(t), "--seed", str(seed),
                                      "--from", str(FIRST), "--to", str(LAST), "--out", here]))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for (marker, cmd), done in zip(jobs, pool.map(lambda j: run(j[1]), jobs)):
            if done.returncode not in (0, 4):
                sys.exit(f"calibrate: {' '.join(cmd)} failed: {done.stderr.strip()}")
    for marker in {m for m, _ in jobs}:
        with open(marker, "w", encoding="utf-8") as f:
            f.write(stamp)

    wins = {}  # (table, level) -> [(share, wins, tries)]
    boss = {}
    for s in shares:
        here = os.path.join(args.work, f"share_{s:.2f}")
        for t in tables:
            for seed in seeds:
                for r in read_rows(os.path.join(here, f"campaign_t{t}_s{seed}_reference.csv")):
                    key = (t, int(r["level"]))
                    boss[key] = r["boss"] == "1"
                    w = wins.setdefault(key, {})
                    got = w.get(s, (0, 0))
                    w[s] = (got[0] + int(r["first_try_win"]), got[1] + 1)
    bosses = bosses_per_chapter(boss)

    # The shares set last time, and what the designer eased on top of them since (a wall
    # eased after a campaign keeps its easing over a new fit).
    fit_path = os.path.join(args.work, "fit.csv")
    last_fit = {}
    if os.path.exists(fit_path):
        for r in read_rows(fit_path):
            last_fit[(int(r["table"]), int(r["level"]))] = float(r["share"])
    shipped = {(t - 1, lv): v for t, m in load_easing().items() for lv, v in m.items()}
    eased_since = {}
    for key, was in last_fit.items():
        now = shipped.get(key, 1.0)
        if now < was - 1e-9:
            eased_since[key] = now / was

    offsets = corrected_offsets(args, tables)

    easing = {1: {}, 2: {}}
    for (t, lv), v in shipped.items():
        if t not in tables:
            easing[t + 1][lv] = v
    report = []
    for (t, lv), w in sorted(wins.items()):
        points = [(s, n[0], n[1]) for s, n in sorted(w.items())]
        goal = goal_of(t, lv, boss, bosses, offsets)
        share = share_for(points, goal, min(shares))
        share = round(share, 3)
        kept = round(max(0.35, share * eased_since.get((t, lv), 1.0)), 3)
        if kept != 1.0:
            easing[t + 1][lv] = kept
        report.append((t, lv, goal, share, w))
    save_easing(easing)
    with open(fit_path, "w", encoding="utf-8") as f:
        f.write("table,level,target,share," + ",".join(f"wins_{s:.2f}" for s in shares) + "\n")
        for t, lv, goal, share, w in report:
            f.write(f"{t},{lv},{goal:.3f},{share}," + ",".join("%d/%d" % w.get(s, (0, 0)) for s in shares) + "\n")
    top = sum(1 for *_, share, _ in report if share >= max(shares))
    harder = sum(1 for *_, share, _ in report if share > 1.0)
    print(f"calibrate: {len(report)} levels, {harder} drawn to more budget ({top} at the most measured), "
          f"{len(eased_since)} eased walls kept; {EASING}")


if __name__ == "__main__":
    main()
