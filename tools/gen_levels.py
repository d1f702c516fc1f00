#!/usr/bin/env python3
"""Writes the designer level data of Quorvel under data/levels/:

  levelData.txt        table 1, the usual difficulty (remote "level_difficulty" 1)
  levelData 2.txt      table 2, the harder variant (remote "level_difficulty" 2)
  LevelDatas.txt       the per-level LevelData assets: name, music, environment, speed
                       and the table 1 tuning the developer tools export and verify
  chestMobConfig.txt   the treasure-chest table: the levels holding monster 15

Usage: tools/gen_levels.py [--out DIR] [--check] [--summary]
  --check    compare with the files in DIR instead of writing them (exit 1 on a difference)
  --summary  print the difficulty curve per chapter

The output is fully determined by this file and the monsters' hit points in
data/monsters/monsters.json (the rows are filled to a hit-point budget): every level draws
from its own seeded random source, so changing one level's recipe leaves the others as they
were. Only the Python 3 standard library is used.
"""
import argparse
import json
import os
import random
import sys

LAST_LEVEL = 300
CHAPTER = 25
COLS = 6
EMPTY = -1

# ---- monster kinds (see data/README.md for the full table) ----
CHEST = 15
BRICK = 24
BLACK_HOLE = 35
NOT_KILLABLE = {EMPTY, BRICK, BLACK_HOLE}

# Ordinary kinds: id -> first level in which it may appear. A kind is shown off on its
# first level and appears more often while it is new.
ORDINARY_INTRO = {
    0: 0,     # green slime
    1: 3,     # bat
    2: 9,     # skeleton
    3: 16,    # boar (charges)
    4: 27,    # goblin archer (shoots)
    5: 33,    # shield knight (blocks frontal shots)
    6: 40,    # coin goblin (carries gold)
    7: 52,    # bomb imp (explodes)
    8: 58,    # mummy (two lives)
    9: 65,    # ghost (wanders)
    10: 77,   # mud blob (swallows shots)
    11: 83,   # jelly (splits)
    12: 102,  # clock spirit (stops time)
    13: 108,  # dark mage (casts)
    14: 115,  # rune golem (magic shield)
    16: 127,  # rhino (charges)
    17: 133,  # ice archer (shoots)
    18: 140,  # orc
    19: 152,  # tower guard (blocks frontal shots)
    20: 158,  # fire bomber (explodes)
    21: 165,  # lich (two lives)
    22: 177,  # wisp (wanders)
    23: 183,  # shaman (casts)
    25: 190,  # troll
    26: 202,  # great jelly (splits)
    27: 208,  # crossbow golem (shoots, magic shield)
    28: 215,  # gold beetle (carries gold)
    43: 227,  # elite knight (blocks frontal shots)
    44: 233,  # elite lancer (charges)
    45: 240,  # elite bomber (explodes)
    46: 252,  # elite sniper (shoots)
    47: 258,  # elite reaper (two lives)
    48: 265,  # elite warlock (casts)
    49: 277,  # elite phantom (wanders)
    50: 283,  # elite colossus (magic shield)
}
# Kinds that would make a level too easy or too rich in numbers: at most this many per level.
LIMITED = {6: 2, 28: 2, 12: 2, 9: 4, 22: 4, 49: 3}
# Groups of kinds whose numbers walled the measured levels: the shooters hurt the hero from
# afar whatever the player does, the casters strengthen the others, chargers close in at
# once, shields and mud swallow the shots. At most this many of a group in one level.
GROUP_LIMITS = [({4, 17, 27, 46}, 4),  # shooters
                ({13, 23, 48}, 5),     # casters
                ({3, 16, 44}, 6),      # chargers
                ({5, 19, 43, 10}, 6)]  # shields and mud: a front of them stops every shot

# Bosses take two by two cells. The boss of chapter c (1-based) ends it at level 25c.
CHAPTER_BOSS = [29, 30, 31, 32, 33, 34, 37, 38, 39, 40, 41, 42]
CHEST_BOSS = 36
BOSSES = set(CHAPTER_BOSS) | {CHEST_BOSS}

MIN_START_MONSTERS = 5
BRICK_FROM = 20
BLACK_HOLE_FROM = 90


def chapter_of(level):
    """1-based chapter; level 0, the tutorial, counts with chapter 1."""
    return max(1, (max(level, 1) + CHAPTER - 1) // CHAPTER)


def is_boss_level(level):
    return level > 0 and level % CHAPTER == 0


def mini_boss_of(level):
    """Mid-chapter bosses: from chapter 3 the last chapter's boss returns at the 13th level;
    from chapter 8 the chest boss guards the 20th level."""
    c, k = chapter_of(level), level - CHAPTER * (chapter_of(level) - 1)
    if c >= 3 and k == 13:
        return CHAPTER_BOSS[c - 2]
    if c >= 8 and k == 20:
        return CHEST_BOSS
    return None


def chest_levels():
    """One treasure chest per chapter, in its 12th level, and an early one in level 5."""
    return [5] + [CHAPTER * (c - 1) + 12 for c in range(1, 13)]


def chest_reward(level):
    c = chapter_of(level)
    return {"gold": 100 * c, "diamond": 5 + c}


class Rng:
    """A per-level random source; only random() is used, whose sequence Python keeps stable."""

    def __init__(self, seed):
        self.r = random.Random(seed)

    def chance(self, p):
        return self.r.random() < p

    def below(self, n):
        return min(n - 1, int(self.r.random() * n))

    def weighted(self, items):
        total = sum(w for _, w in items)
        x = self.r.random() * total
        for item, w in items:
            x -= w
            if x < 0:
                return item
        return items[-1][0]

    def shuffled(self, seq):
        seq = list(seq)
        for i in range(len(seq) - 1, 0, -1):
            j = self.below(i + 1)
            seq[i], seq[j] = seq[j], seq[i]
        return seq


# ---- the curve ----

def rounds_of(level, table):
    if level == 0:
        return 3
    n = 6 + level * 22 // LAST_LEVEL
    if is_boss_level(level):
        n += 3
    if table == 2:
        n += 1
    return n


def prespawn_rows_of(level, speed):
    # At most three rows: a fuller start is what walls a level (the measured first tries fall
    # with every row more on the board), while the rows' budget is what the curve is tuned by.
    if level < 5:
        n = 1
    elif level < 40:
        n = 2
    else:
        n = 3
    # Fast levels start with fewer rows: their monsters reach the hero twice as fast.
    return min(n, 2) if speed > 1 and level >= 100 else n


def speed_of(level, table):
    if level == 0 or is_boss_level(level) or mini_boss_of(level) is not None:
        return 1
    k = level % 10
    if table == 1:
        rush = (level >= 80 and k == 7) or (level >= 180 and k == 3)
    else:
        rush = (level >= 60 and k in (3, 7)) or (level >= 180 and k == 9)
    return 2 if rush else 1


def stamina_of(level):
    if level == 0:
        return 0  # the tutorial battle starts without the Fight button
    return 2 + (chapter_of(level) - 1) // 3 + (1 if is_boss_level(level) else 0)


# ---- the hit-point budget of a row ----
#
# A battle gives every monster its template's hit points plus the level index, while the
# hero's shots stop growing once the damage card is full (about chapter 5): rows filled to a
# share of the cells would outgrow the player from there. So a row is filled to a budget of
# shots: the weighted hit points of its monsters over the damage of one shot of a player who
# buys a damage step per chapter. The budget per chapter is the designed difficulty, tuned
# against the reference player of bench/campaign (see data/README.md, "The measured curve").
PRESSURE = [62, 92, 132, 186, 203, 215, 212, 210, 211, 244, 260, 285]
# The second table asks this much more of every row (and plays one more round).
PRESSURE_T2 = 1.16
# How much harder than its hit points a kind is to clear.
BEHAVIOUR_WEIGHT = {"TwoLifeUnit": 2.0, "ShieldUnit": 1.5, "MudUnit": 1.5, "RangerUnit": 1.8,
                    "MagicianUnit": 1.5, "ChargeUnit": 1.4, "ExplodeUnit": 1.2,
                    "FenlieUnit": 1.0}  # a jelly's splits share its hit points
SHIELDED_WEIGHT = 1.3  # a magic shield soaks the first shots
BOSS_ROWS = 0.85       # the share of the budget left to the rows of a boss level
INTRO_ROWS = 0.8        # the same for a level showing a new kind
PRESPAWN_SHARE = 0.8    # of the budget, for the rows on the board at the start
KEPT_LEVELS = CHAPTER  # the first chapter, which the tutorial and its roads play: as it always was
# Each level is set to its own difficulty after its rows are drawn: tools/level_easing.json
# (written by tools/calibrate_levels.py and tools/ease_walls.py) gives the share of the level's
# threat to keep, and the heaviest ordinary monsters leave until it is reached. Drawing the
# rows anew at a lower budget would make another level of it, as likely a wall as before;
# taking monsters away only ever makes the same level easier. A share above one draws the
# level to that much more budget instead.
EASING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "level_easing.json")
_EASING = None
# --share S: every level after the first chapter keeps S of its drawn threat on both tables
# (the easing file left out), for tools/calibrate_levels.py to measure levels at.
_SHARE = None


def easing_of(level, table):
    global _EASING
    if _EASING is None:
        try:
            with open(EASING_FILE, encoding="utf-8") as f:
                _EASING = {int(t): {int(k): float(v) for k, v in m.items()} for t, m in json.load(f).items()}
        except FileNotFoundError:
            _EASING = {}
    return _EASING.get(table, {}).get(level, 1.0)

_MONSTERS = None


def monsters():
    global _MONSTERS
    if _MONSTERS is None:
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "monsters", "monsters.json")
        with open(path, encoding="utf-8") as f:
            _MONSTERS = {m["id"]: m for m in json.load(f)["monsters"]}
    return _MONSTERS


def threat(kind, level):
    """A monster's hit points in this level, weighted by how hard its behaviour makes it."""
    m = monsters()[kind]
    w = BEHAVIOUR_WEIGHT.get(m.get("kind", "Sample2"), 1.0)
    if "PoFaDunCtrl" in m.get("extras", []):
        w *= SHIELDED_WEIGHT
    return (m.get("maxHp", 20) + level) * w


def shot_damage(level):
    """One shot of a player who buys a damage step per chapter, up to the full card."""
    return 4 + min(5, level / CHAPTER)


def pressure_of(level, table):
    """The row budget in shots, interpolated between the chapters' middles."""
    x = (level - 1) / CHAPTER - 0.5
    i = max(0, min(len(PRESSURE) - 2, int(x // 1)))
    f = max(0.0, min(1.0, x - i)) if x >= 0 else 0.0
    p = PRESSURE[i] + (PRESSURE[i + 1] - PRESSURE[i]) * f
    return p * (PRESSURE_T2 if table == 2 else 1.0)


def density_of(level, table):
    """Mean share of a row's six cells holding a monster: the rows of the first chapter."""
    d = 0.34 + 0.30 * level / LAST_LEVEL
    return d + (0.04 if table == 2 else 0.0)


def row_budget(level, table):
    """The threat one row of this level is filled to (hit points, weighted by behaviour)."""
    b = pressure_of(level, table) * shot_damage(level)
    if is_boss_level(level) or mini_boss_of(level) is not None:
        b *= BOSS_ROWS  # the boss is the level's test, its escort lighter
    elif any(intro == level for intro in ORDINARY_INTRO.values()):
        b *= INTRO_ROWS  # the new kind is the level's lesson
    return b


def kept_share(level, table):
    """The share of its drawn threat a level keeps (above one: the budget it is drawn to)."""
    if _SHARE is not None:
        return _SHARE
    return easing_of(level, table)


# The second table's kill target stands this much higher (the first chapter 5 points, as it
# always was). It is the lever of the margin between the tables that draws no row anew.
KILL_T2 = 0.10


def kill_ratio_of(level, table):
    r = 0.55 + 0.30 * level / LAST_LEVEL
    if table == 2:
        r += 0.05 if level <= KEPT_LEVELS else KILL_T2
    return min(0.9, r)


def rewards_of(level, table):
    """The full reward rows for one, two and three stars, each as the eight amounts:
    gold, magic stones, stamina, diamonds, book pages, hit-point, damage and effect stones."""
    if level == 0:
        return [[50, 0, 0, 0, 0, 0, 0, 0], [60, 0, 0, 0, 0, 0, 0, 0], [80, 1, 0, 0, 0, 0, 0, 0]]
    c = chapter_of(level)
    k = level - CHAPTER * (c - 1)
    boss = is_boss_level(level)
    gold1 = 20 + 10 * c + k
    if boss:
        gold1 *= 2
    if table == 2 and level <= KEPT_LEVELS:
        # 20 % more in the first chapter, as it always was; later the same gold: every coin
        # more fills the cards sooner, and the harder table was measured the easier one.
        gold1 = gold1 * 6 // 5
    star1 = [gold1, 0, 0, 0, 0, 0, 0, 0]
    star2 = [gold1 * 3 // 2, 1 + c // 3, 0, 0, 0, 0, 0, 0]
    star3 = [gold1 * 2, 2 + c // 2, 0, 0, 0, 0, 0, 0]
    stones = 1 + c // 4
    if c >= 2:
        star3[5 + level % 3] = stones  # one kind of upgrade stone, turn about
    if level % 5 == 0:
        star3[4] = 1  # a book page every fifth level
        star3[3] = 2
    if level % 10 == 0:
        star3[2] = 1  # a stamina point every tenth level
    if boss:
        star2[3] = 5 + c
        star3[3] = 10 + 2 * c
        star3[2] = 2
        star3[4] = 3
        for s in (5, 6, 7):
            star2[s] = stones
            star3[s] = 2 * stones
    return [star1, star2, star3]


# ---- rows ----

def ordinary_pool(level):
    """(kind, weight) of the ordinary kinds met by this level."""
    pool = []
    c = chapter_of(level)
    for kind, intro in ORDINARY_INTRO.items():
        if intro > level:
            continue
        age = level - intro
        if kind in (0, 1):
            w = max(0.3, 3.0 - 0.35 * c)  # the first kinds fade out
        elif age < CHAPTER:
            w = 3.0 if level <= KEPT_LEVELS else 2.0  # new this chapter (a lone kind walls a level)
        else:
            w = 1.5
        pool.append((kind, w))
    return pool


class LevelBuilder:
    def __init__(self, level, table):
        self.level = level
        self.table = table
        self.rng = Rng(1000 * table + level)
        self.counts = {}

    def draw_kind(self, pool):
        for _ in range(20):
            kind = self.rng.weighted(pool)
            if self.counts.get(kind, 0) >= LIMITED.get(kind, 1 << 30):
                continue
            if self.level > KEPT_LEVELS and any(kind in group and sum(self.counts.get(k, 0) for k in group) >= most
                                                for group, most in GROUP_LIMITS):
                continue
            return kind
        return 0

    def make_row(self, pool, density):
        # Rounded at random so that the mean follows the curve without steps; now and then a
        # row one fuller or one emptier.
        n = int(COLS * density + self.rng.r.random())
        n += {0: -1, 3: 1}.get(self.rng.below(4), 0)
        n = max(1, min(5, n))
        row = [EMPTY] * COLS
        for col in self.rng.shuffled(range(COLS))[:n]:
            kind = self.draw_kind(pool)
            self.counts[kind] = self.counts.get(kind, 0) + 1
            row[col] = kind
        return row

    def make_budget_row(self, pool, budget):
        """A row filled to about budget threat: its own target drawn around the budget (0.8 to 1.2 times), kinds
        drawn until it is reached; a kind too heavy for what is left is drawn again (twice),
        so a heavy kind waits for a level whose rows can hold it, and stands alone if it
        comes. A row fills all six cells only when five monsters fall short of its target:
        where the kinds of a chapter are light for its budget, a full row is what makes the
        level harder."""
        target = budget * (0.8 + 0.4 * self.rng.r.random())
        row = [EMPTY] * COLS
        total = 0.0
        placed = 0
        for col in self.rng.shuffled(range(COLS)):
            left = target - total
            for attempt in range(3):
                kind = self.draw_kind(pool)
                t = threat(kind, self.level)
                if t <= 1.25 * left:
                    break
            if placed and t > 1.25 * left:
                break
            self.counts[kind] = self.counts.get(kind, 0) + 1
            row[col] = kind
            total += t
            placed += 1
            if total >= target:
                break
        return row

    def trim_to_budget(self, row, keep, most):
        """Empties cells of row but keep, the heaviest first, while its threat is above most:
        a kind shown off on its first level must not make its rows walls."""
        def row_threat():
            return sum(threat(k, self.level) for k in row if k != EMPTY and k not in NOT_KILLABLE)
        while row_threat() > most:
            others = [c for c in range(COLS) if c != keep and row[c] != EMPTY and row[c] not in NOT_KILLABLE]
            if not others:
                return
            c = max(others, key=lambda c: (threat(row[c], self.level), c))
            self.counts[row[c]] -= 1
            row[c] = EMPTY

    def place_in_empty(self, row, kind):
        """Puts kind in a random empty cell of row; false when the row is full."""
        empties = [c for c in range(COLS) if row[c] == EMPTY]
        if not empties:
            return False
        row[empties[self.rng.below(len(empties))]] = kind
        return True

    def place_boss(self, rounds, r, boss):
        """A boss in round r covers its cell, the cell to its right and both cells of the next
        round above them; those are left empty."""
        col = self.rng.below(COLS - 1)
        rounds[r][col] = boss
        rounds[r][col + 1] = EMPTY
        if r + 1 < len(rounds):
            rounds[r + 1][col] = EMPTY
            rounds[r + 1][col + 1] = EMPTY
        # Room around a boss: at most two escorts beside it.
        others = [c for c in range(COLS) if c not in (col, col + 1) and rounds[r][c] != EMPTY]
        for c in others[2:]:
            rounds[r][c] = EMPTY

    def ease(self, pre, rounds, share):
        """Takes the heaviest ordinary monster of the heaviest row away until the level's
        threat is share of what was drawn. Bosses, the chest, the kind the level shows off and
        the board's five monsters at the start stay."""
        if share >= 1.0:
            return
        shown = {k for k, intro in ORDINARY_INTRO.items() if intro == self.level}

        def removable(k):
            return k != EMPTY and k not in NOT_KILLABLE and k not in BOSSES and k != CHEST and k not in shown

        def row_threat(row):
            return sum(threat(k, self.level) for k in row if removable(k))

        rows = pre + rounds
        goal = share * sum(row_threat(r) for r in rows)
        total = sum(row_threat(r) for r in rows)
        while total > goal:
            start = sum(k != EMPTY for r in pre for k in r)
            candidates = [i for i, r in enumerate(rows)
                          if any(removable(k) for k in r) and (i >= len(pre) or start > MIN_START_MONSTERS)]
            if not candidates:
                return
            i = max(candidates, key=lambda i: (row_threat(rows[i]), -i))
            row = rows[i]
            c = max((c for c in range(COLS) if removable(row[c])), key=lambda c: (threat(row[c], self.level), -c))
            total -= threat(row[c], self.level)
            self.counts[row[c]] -= 1
            row[c] = EMPTY

    def build(self):
        level, table = self.level, self.table
        speed = speed_of(level, table)
        pool = ordinary_pool(level)
        # Pre-spawned rows use the kinds met before this level; a new kind enters by the rounds.
        known = [(k, w) for k, w in pool if ORDINARY_INTRO[k] < level] or pool
        if level <= KEPT_LEVELS:
            density = density_of(level, table)
            make = lambda kinds: self.make_row(kinds, density)
        else:
            # A share above one is a level found too easy: its rows are drawn to that much
            # more budget (a new draw of it) rather than eased.
            budget = row_budget(level, table) * max(1.0, kept_share(level, table))
            make = lambda kinds: self.make_budget_row(kinds, budget)
        if level > KEPT_LEVELS:
            # The board before the first turn is lighter: the player has not shot yet.
            pre_budget = PRESPAWN_SHARE * budget
            pre = [self.make_budget_row(known, pre_budget) for _ in range(prespawn_rows_of(level, speed))]
        else:
            pre = [make(known) for _ in range(prespawn_rows_of(level, speed))]
        rounds = [make(pool) for _ in range(rounds_of(level, table))]
        # From level 5 the board starts with five monsters at least: the spell lesson of
        # level 7 points at the fifth.
        while level >= 5 and sum(k != EMPTY for row in pre for k in row) < MIN_START_MONSTERS:
            kind = self.draw_kind(known)
            if self.place_in_empty(pre[self.rng.below(len(pre))], kind):
                self.counts[kind] = self.counts.get(kind, 0) + 1

        # A kind shows itself on its first level: three of them in the first rounds.
        for kind, intro in ORDINARY_INTRO.items():
            if intro == level and level > 0:
                for r in range(min(3, len(rounds))):
                    if kind not in rounds[r]:
                        filled = [c for c in range(COLS) if rounds[r][c] != EMPTY]
                        at = filled[self.rng.below(len(filled))]
                        rounds[r][at] = kind
                        if level > KEPT_LEVELS:
                            self.trim_to_budget(rounds[r], at, 1.3 * budget)

        if level >= BRICK_FROM:
            bricks = max(1 if level == BRICK_FROM else 0, self.rng.below(2 + chapter_of(level) // 3))
            for _ in range(bricks):
                self.place_in_empty(rounds[1 + self.rng.below(len(rounds) - 1)], BRICK)
        if level >= BLACK_HOLE_FROM:
            holes = max(1 if level == BLACK_HOLE_FROM else 0, self.rng.below(2 + (chapter_of(level) - 4) // 3))
            for _ in range(holes):
                self.place_in_empty(rounds[1 + self.rng.below(len(rounds) - 1)], BLACK_HOLE)

        if is_boss_level(level):
            self.place_boss(rounds, len(rounds) - 5, CHAPTER_BOSS[chapter_of(level) - 1])
        mini = mini_boss_of(level)
        if mini is not None:
            self.place_boss(rounds, len(rounds) // 2, mini)

        if level in chest_levels():
            r = len(rounds) // 2 - 1
            if not self.place_in_empty(rounds[r], CHEST):
                rounds[r][0 if rounds[r][0] not in BOSSES else 5] = CHEST

        if level > KEPT_LEVELS:
            self.ease(pre, rounds, kept_share(level, table))

        kills = killable(pre, rounds, count_chest=False)
        need = int(kills * kill_ratio_of(level, table))
        if table == 2 and level > KEPT_LEVELS:
            # The harder table asks for at least one kill more than the other, also where
            # easing left it fewer monsters.
            need = max(need, min(kills, LevelBuilder(level, 1).build()["needKill"] + 1))
        return {
            "id": level,
            "stamina": stamina_of(level),
            "speed": speed,
            "needKill": need,
            "rewards": rewards_of(level, table),
            "preSpawn": pre,
            "rounds": rounds,
        }


def tutorial_level():
    """Level 0, the first battle: slimes only, a row on the board for the guide to point at."""
    return {
        "id": 0,
        "stamina": stamina_of(0),
        "speed": 1,
        "needKill": 6,
        "rewards": rewards_of(0, 1),
        "preSpawn": [[EMPTY, 0, EMPTY, EMPTY, 0, EMPTY]],
        "rounds": [
            [0, EMPTY, EMPTY, 0, EMPTY, EMPTY],
            [EMPTY, EMPTY, 0, EMPTY, EMPTY, 0],
            [EMPTY, 0, EMPTY, EMPTY, 0, EMPTY],
        ],
    }


def killable(pre, rounds, count_chest=True):
    n = 0
    for row in pre + rounds:
        for kind in row:
            if kind in NOT_KILLABLE or (kind == CHEST and not count_chest):
                continue
            n += 1
    return n


def build_table(table):
    return [tutorial_level() if level == 0 else LevelBuilder(level, table).build() for level in range(LAST_LEVEL + 1)]


# ---- checks ----

def check_level(lv):
    level = lv["id"]
    where = "level %d" % level
    assert lv["rounds"], where + ": no rounds"
    for rows in (lv["preSpawn"], lv["rounds"]):
        for row in rows:
            assert len(row) == COLS, where + ": row of %d cells" % len(row)
            assert all(-1 <= k <= 50 for k in row), where + ": id out of range"
    for row in lv["preSpawn"]:
        assert not any(k in BOSSES for k in row), where + ": boss before the first turn"
    if level >= 5:
        assert sum(k != EMPTY for row in lv["preSpawn"] for k in row) >= MIN_START_MONSTERS, where + ": board too empty"
    rounds = lv["rounds"]
    for r, row in enumerate(rounds):
        for c, k in enumerate(row):
            if k in BOSSES:
                assert c < COLS - 1, where + ": boss in the last column"
                assert row[c + 1] == EMPTY, where + ": cell right of a boss"
                if r + 1 < len(rounds):
                    assert rounds[r + 1][c] == EMPTY and rounds[r + 1][c + 1] == EMPTY, where + ": cells above a boss"
    chests = sum(row.count(CHEST) for row in lv["preSpawn"] + rounds)
    assert chests == (1 if level in chest_levels() else 0), where + ": chest count %d" % chests
    # The kill target is reachable even without the chest (taken chests are not spawned).
    assert killable(lv["preSpawn"], rounds, count_chest=False) >= lv["needKill"], where + ": kill target too high"
    r1, r2, r3 = lv["rewards"]
    assert all(a <= b <= c for a, b, c in zip(r1, r2, r3)), where + ": rewards do not grow with the stars"


# ---- output ----

HEADER = ("id\t体力\t移动速度\t杀敌数量\t1星金币\t1星魔石\t1星体力\t1星钻石\t1星书页\t1星hp石\t1星dmg石\t1星effect石\t"
          "2星金币\t2星魔石\t2星体力\t2星钻石\t2星书页\t2星hp石\t2星dmg石\t2星effect石\t"
          "3星金币\t3星魔石\t3星体力\t3星钻石\t3星书页\t3星hp石\t3星dmg石\t3星effect石\t预刷怪序列\t刷怪序列\t草")

REWARD_NAMES = ["goldReward", "magicStoneReward", "staminaReward", "diamondReward", "bookPageReward",
                "hpStone", "dmgStone", "effectStone"]


def rows_text(rows):
    return ";".join(",".join(str(k) for k in row) for row in rows)


def table_text(levels):
    lines = [HEADER]
    for lv in levels:
        cells = [lv["id"], lv["stamina"], lv["speed"], lv["needKill"]]
        for reward in lv["rewards"]:
            cells += reward
        cells += [rows_text(lv["preSpawn"]), rows_text(lv["rounds"]), ""]  # grass: not read
        lines.append("\t".join(str(c) for c in cells))
    return "\n".join(lines)  # no final line feed: it would add an empty 302nd element


def level_name(level):
    if level == 0:
        return "Tutorial"
    c = chapter_of(level)
    return "%d-%d" % (c, level - CHAPTER * (c - 1))


MONSTER_NAMES = {
    0: "Green slime", 1: "Bat", 2: "Skeleton", 3: "Boar", 4: "Goblin archer", 5: "Shield knight",
    6: "Coin goblin", 7: "Bomb imp", 8: "Mummy", 9: "Ghost", 10: "Mud blob", 11: "Jelly",
    12: "Clock spirit", 13: "Dark mage", 14: "Rune golem", 16: "Rhino", 17: "Ice archer", 18: "Orc",
    19: "Tower guard", 20: "Fire bomber", 21: "Lich", 22: "Wisp", 23: "Shaman", 25: "Troll",
    26: "Great jelly", 27: "Crossbow golem", 28: "Gold beetle", 29: "Slime King", 30: "Boar Chief",
    31: "Goblin Warlord", 32: "Necromancer", 33: "Archmage", 34: "Frost Queen", 36: "Chest Guardian",
    37: "Stone Giant", 38: "Minotaur", 39: "Dragon", 40: "Hive Mother", 41: "Void Lord",
    42: "Storm Titan", 43: "Elite knight", 44: "Elite lancer", 45: "Elite bomber", 46: "Elite sniper",
    47: "Elite reaper", 48: "Elite warlock", 49: "Elite phantom", 50: "Elite colossus",
}


def description(level):
    if level == 0:
        return "First battle: aim, shoot and watch the shots bounce."
    parts = []
    if is_boss_level(level):
        parts.append("Boss: " + MONSTER_NAMES[CHAPTER_BOSS[chapter_of(level) - 1]] + ".")
    mini = mini_boss_of(level)
    if mini is not None:
        parts.append("Guarded by the " + MONSTER_NAMES[mini] + ".")
    new = [MONSTER_NAMES[k] for k, intro in ORDINARY_INTRO.items() if intro == level]
    if level == BRICK_FROM:
        new.append("Stone block")
    if level == BLACK_HOLE_FROM:
        new.append("Black hole")
    if new:
        parts.append("New: " + ", ".join(new) + ".")
    if level in chest_levels():
        parts.append("A treasure chest hides here.")
    if speed_of(level, 1) > 1:
        parts.append("The monsters rush.")
    return " ".join(parts)


def environment(level):
    return "Environments/Env_Tutorial" if level == 0 else "Environments/Env_Chapter%02d" % chapter_of(level)


def music(level):
    if level == 0:
        return "bgm_tutorial"
    if is_boss_level(level):
        return "bgm_boss"
    return "bgm_battle_%d" % ((chapter_of(level) - 1) % 3 + 1)


def assets_text(levels):
    head = ["levelId", "levelName", "description", "envPrefab", "BGM", "stamina", "speed", "needKill", "roundCount"]
    for star in (1, 2, 3):
        head += ["star%d.%s" % (star, n) for n in REWARD_NAMES]
    head += ["preSpawn", "allInOne"]
    lines = ["\t".join(head)]
    for lv in levels:
        level = lv["id"]
        cells = [level, level_name(level), description(level), environment(level), music(level),
                 lv["stamina"], lv["speed"], lv["needKill"], len(lv["rounds"])]
        for reward in lv["rewards"]:
            cells += reward
        cells += [rows_text(lv["preSpawn"]), rows_text(lv["rounds"])]
        lines.append("\t".join(str(c) for c in cells))
    return "\n".join(lines) + "\n"


def chest_text():
    lines = ["level\tdiamond\tgold"]
    for level in chest_levels():
        r = chest_reward(level)
        lines.append("%d\t%d\t%d" % (level, r["diamond"], r["gold"]))
    return "\n".join(lines) + "\n"


def summary(t1, t2):
    out = ["chapter  levels   stamina  rounds(t1/t2)  monsters(t1/t2)  needKill(t1/t2)  fast levels(t1/t2)  gold 3*"]
    for c in range(0, 13):
        lo, hi = (0, 0) if c == 0 else (CHAPTER * (c - 1) + 1, CHAPTER * c)
        a, b = t1[lo:hi + 1], t2[lo:hi + 1]

        def avg(rows, f):
            return sum(f(x) for x in rows) / len(rows)

        def mons(x):
            return killable(x["preSpawn"], x["rounds"])
        out.append("%-8s %3d-%-4d %4.1f     %4.1f / %4.1f    %5.1f / %5.1f    %5.1f / %5.1f    %2d / %2d           %5.0f" % (
            "tut" if c == 0 else str(c), lo, hi, avg(a, lambda x: x["stamina"]),
            avg(a, lambda x: len(x["rounds"])), avg(b, lambda x: len(x["rounds"])),
            avg(a, mons), avg(b, mons), avg(a, lambda x: x["needKill"]), avg(b, lambda x: x["needKill"]),
            sum(1 for x in a if x["speed"] > 1), sum(1 for x in b if x["speed"] > 1),
            avg(a, lambda x: x["rewards"][2][0])))
    return "\n".join(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "data", "levels"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--summary", action="store_true")
    ap.add_argument("--share", type=float, help="one kept share for every level after the first chapter")
    args = ap.parse_args()
    if args.share is not None:
        global _SHARE
        _SHARE = args.share

    t1, t2 = build_table(1), build_table(2)
    for lv in t1 + t2:
        check_level(lv)
    files = {
        "levelData.txt": table_text(t1),
        "levelData 2.txt": table_text(t2),
        "LevelDatas.txt": assets_text(t1),
        "chestMobConfig.txt": chest_text(),
    }
    if args.summary:
        print(summary(t1, t2))
    differ = False
    for name, text in files.items():
        path = os.path.join(args.out, name)
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs: " + path)
                differ = True
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
