#!/usr/bin/env python3
"""Writes Brindlewick's large config tables from their growth formulas.

    tools/gen_tables.py              rewrite Monster, Chapter, Unit, Ability, AbilityName, AbilityEx
                                     and Signin
    tools/gen_tables.py --simulate   play them with a greedy player and print the pacing

The other tables in content/tables are written by hand; this script reads Global, Hero,
ActionConfig, ActionLink, ADMultipleItem and Shop from there (CostPower for the prices, the rewards
and boosts for the unit range, the rest for the simulation). Output is deterministic: the same
constants give the same files, byte for byte.

Walls (Monster, Chapter)
    Five chapters, 1001 to 1005, of 1000 stages each, on one curve: a chapter's stage s is the
    Monster level StageStartId + s - 1. The wall of level s has
        HP(s) = HP1 * exp(HP_A * ((s + HP_OFFSET)**HP_BETA - (1 + HP_OFFSET)**HP_BETA))
    hit points, kept to three significant digits: a stretched exponential. The growth per stage,
    about exp(HP_A * HP_BETA * (s + HP_OFFSET)**(HP_BETA - 1)), is steep at first (x1.8 a stage
    for the first walls, x1.55 at stage 25) and flattens later (x1.33 at stage 100, x1.15 at 500,
    x1.1 at 1000): the early walls soon take a handful of hits, and the late ones, which the
    player reaches only after hours of learning abilities, do not run away from him. After the
    first chapter the walls grow by LATE_GROWTH (x1.1) a stage, the growth the first chapter ends
    with, so the later chapters do not flatten out. A kill pays the wall's hit points in gold, so
    the same curve is the income.

Abilities (Ability)
    32 abilities for the first chapter, 1001 to 1032, in the order the skills list opens them, and
    LATE_PER_CHAPTER more for each chapter after it (see their constants). Ability i (0-based)
        NeedStage  S(i) = round(STAGE_LAST * (i / 31) ** STAGE_POWER); ability 1001 is free
        price(1)   = NEW_ABILITY_KILLS * HP(S(i)): learning it costs that many walls of the stage
                     that opens it, so every new ability is a goal a few minutes away
        attack(1)  = ATTACK_PER_GOLD * RATIO_DECAY**i * price(1): later abilities give less attack
                     per gold at first, which their level tiers make up for; ATTACK_PER_GOLD
                     sets how fast gold turns into damage, and so the pace of the game (the later
                     chapters' abilities have LATE_ATTACK_PER_GOLD, far less)
        LearnTime  0 for the first FREE_ABILITIES, then whole hours: 1 h for the next LEARN_STEP
                   abilities, 2 h for the next, and so on (a video takes ADAbilityLearnTime off)
    The game prices level L at BaseCost/1000 * CostPower**L, times the tier's BaseVal on the
    tier's first level, so the table's BaseCost is price(1) / CostPower. Costs and attack share
    one unit (AtkUnit = CostUnit): the attack total counts an ability's attack in its CostUnit.
    The unit is chosen so that the learning price shows with at most three digits.

Level tiers (AbilityEx)
    Levels 1-9, 10-24, then every TIER_LENGTH levels (25-49, 50-74, ...) up to MAX_LEVEL. Every
    tier after the first multiplies the attack a level adds by TIER_GAIN (compounding: level 110
    adds TIER_GAIN**5 times what level 5 adds), its first level adds TIER_JUMP times its gain and
    costs TIER_GAIN times its price, and reaching it pays diamonds. Prices grow by CostPower**25 =
    x5.4 a tier, the gain by x3: an ability gets dearer for what it gives and the next one takes
    over. Beyond MAX_LEVEL the game prices and gains nothing, and CostPower**MAX_LEVEL must stay
    within a float, so MAX_LEVEL is where abilities end.

Units (Unit)
    Index 0 has no suffix, then k, m, b, t, then aa, ab, ... az, ba, ...; one row for every unit
    the tables reach (walls, the gold of all of them, the dearest purchase of 100 levels, the full
    attack with every boost and the largest reward) and UNIT_SPARE more.

Sign-in (Signin)
    30 days cycling gold, diamonds and a boost; the gold grows tenfold every three days
    (SIGNIN_GOLD * 10**((day - 1) / 3), two significant digits), the diamonds by 5 every cycle;
    every 7th day pays more (three times the gold, 20 more diamonds, two boosts) and triples for a
    video instead of doubling.

Simulation (--simulate)
    A greedy player who buys the cheapest upgrade whenever he can afford it: the next level of an
    ability he has, or the next ability once its stage is reached (a timed one he starts learning
    as soon as he could pay for it and unlocks when it is done and paid). A wall takes
        0.3 s + 2 s victory pose + max(walk, action) + (hits - 1) * action + hit time
    with walk = (10 - hero radius - 0.1) / ForwardSpeed and the action times of the hero's
    current action link. Kills pay the wall's hit points. Two players (--player): "idle" never
    taps and watches no video (the hero strikes at Initial_Attack_Speed); "bot" stands for the
    game's own greedy bot (--bot greedy): the damage boost always running, a learning cut short by
    one video per ADAbilityLearnTime, and the attack speed that its taps win back from its time in
    menus and videos (BOT_SPEED, set by comparing with the bot's own runs). It prints the time to
    the first upgrade and to stages 10, 25, 50, 100 (and beyond), the hits those walls take and the
    most any wall took until then, the stage after 1, 2, 4 and 8 hours, the longest wait between
    two purchases and the longest wall.
"""

import argparse
import csv
import io
import math
import os
import sys

TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "tables")

# Walls. The chapters follow one another, each STAGES long, and their walls are one curve: the Monster
# row of a chapter's stage s is StageStartId + s - 1.
CHAPTERS = [
    (1001, "Brindle Wall Road"),
    (1002, "Ember Ridge"),
    (1003, "Frostpeak Pass"),
    (1004, "Sunscorch Dunes"),
    (1005, "Moonlit Hollow"),
]
STAGES = 1000
CHAPTER_BREAK = 6.0  # seconds between a chapter's last wall and the next chapter's first, banner and all
HP1 = 8.0
HP_A = 6.5
HP_BETA = 0.5
HP_OFFSET = 30
WALL_SCALE = 1000
# After the first chapter the walls grow by LATE_GROWTH a stage, the first chapter's last growth:
# the later chapters stay as hard to climb as its end instead of flattening out.
LATE_GROWTH = 1.10

# Abilities.
ABILITIES = 32
FIRST_PRICE = 50.0  # ability 1001's level 1, so level 2 costs 50 * CostPower
NEW_ABILITY_KILLS = 20.0
ATTACK_PER_GOLD = 0.02  # attack per second a gold of level 1 buys (ability 1001 starts at 1): paces the game
RATIO_DECAY = 0.95
STAGE_LAST = 900
STAGE_POWER = 1.5
FREE_ABILITIES = 12
LEARN_STEP = 8
# Every chapter after the first opens LATE_PER_CHAPTER more, one every STAGES / LATE_PER_CHAPTER stages
# from its first stage: without them the attack, which levels alone raise only as gold**0.65, falls
# behind walls that keep growing, and the walls soon take hours.
LATE_PER_CHAPTER = 10
LATE_KILLS = 10.0  # learning one costs that many walls of the stage that opens it
LATE_DECAY_CAP = 25  # their attack per gold keeps RATIO_DECAY**25
# Far less attack per gold than the first chapter's: these abilities pace the later chapters, and at
# the first chapter's rate the boosts and the tiers' diamonds carried a keen player through all five
# within a day.
LATE_ATTACK_PER_GOLD = ATTACK_PER_GOLD / 400
LATE_LEARN_TIME = 3600
ACTION_LINKS = [1001, 1002, 1003, 1004, 1005]  # the list in five runs, each with the next link
ABILITY_NAMES = [
    "jab", "cross", "hook", "uppercut", "front_kick", "roundhouse", "elbow", "knee", "palm_strike",
    "hammer_fist", "backfist", "axe_kick", "flying_knee", "tiger_claw", "crane_kick", "dragon_punch",
    "iron_palm", "thunder_kick", "stone_fist", "whirlwind", "meteor_drop", "quake_stomp", "storm_fists",
    "phoenix_kick", "titan_grip", "comet_strike", "mountain_breaker", "void_palm", "star_fist", "sun_kick",
    "eternal_fist", "heavens_wrath",
    # The later chapters' abilities.
    "ember_jab", "ash_hook", "cinder_kick", "flare_palm", "blaze_knee", "magma_fist", "scorch_elbow", "pyre_kick",
    "inferno_strike", "volcano_punch", "frost_jab", "ice_hook", "glacier_kick", "snow_palm", "hail_knee",
    "avalanche_fist", "frozen_elbow", "blizzard_kick", "polar_strike", "icicle_punch", "sand_jab", "dune_hook",
    "mirage_kick", "scarab_palm", "sirocco_knee", "sun_fist", "oasis_elbow", "cobra_kick", "desert_strike",
    "pharaoh_punch", "moon_jab", "shadow_hook", "dusk_kick", "owl_palm", "night_knee", "eclipse_fist",
    "star_elbow", "comet_kick", "nova_strike", "cosmos_punch",
]
# How the skills list spells a name that is not its icon's words in capitals.
SHOWN_NAMES = {"heavens_wrath": "Heaven's Wrath"}

# Level tiers.
MAX_LEVEL = 1000
FIRST_TIER_END = 9
TIER_LENGTH = 25
TIER_GAIN = 3
TIER_JUMP = 4

# Units.
UNIT_SPARE = 3
UNIT_NAMES = ["", "k", "m", "b", "t"]

# The simulated bot (--simulate --player bot): the damage boost always running, a learning takes
# one short video per ADAbilityLearnTime, and its taps win back about the attack speed that its
# time in menus and videos costs it.
BOT_SPEED = 2.6
BOT_DAMAGE = 2
VIDEO_SECONDS = 8

# Sign-in.
SIGNIN_DAYS = 30
SIGNIN_GOLD = 500
SIGNIN_BOOSTS = [103, 104, 105, 106, 107]


def significant(x, digits):
    """x rounded to that many significant digits."""
    if x <= 0:
        return 0.0
    exponent = math.floor(math.log10(x)) - digits + 1
    return round(x / 10 ** exponent) * 10 ** exponent


def mantissa_unit(x, limit=1000.0):
    """(mantissa, unit) with x = mantissa * 1000**unit and the mantissa below limit."""
    unit = 0
    while x >= limit:
        x /= 1000.0
        unit += 1
    return x, unit


def read_table(name):
    with open(os.path.join(TABLES, name + ".csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    header = rows[0]
    return {r[0]: dict(zip(header, r)) for r in rows[1:] if r and r[0]}


def cost_power():
    return float(read_table("Global")["CostPower"]["value"])


# ---------------------------------------------------------------------------------------------
# The formulas


def wall_hp(stage):
    first = min(stage, STAGES)
    exponent = HP_A * ((first + HP_OFFSET) ** HP_BETA - (1 + HP_OFFSET) ** HP_BETA)
    exponent += (stage - first) * math.log(LATE_GROWTH)
    return significant(HP1 * math.exp(exponent), 3)


def tiers():
    """(LvStart, LvEnd, BaseVal, ExVal, Reward) in file order."""
    rows = [(1, FIRST_TIER_END, 1, 1, 5)]
    start = FIRST_TIER_END + 1
    while start <= MAX_LEVEL:
        end = min((start // TIER_LENGTH + 1) * TIER_LENGTH - 1, MAX_LEVEL)
        if MAX_LEVEL - end < TIER_LENGTH:
            end = MAX_LEVEL
        reward = 5 * (1 + len(rows) // 4)
        rows.append((start, end, TIER_GAIN, TIER_JUMP, reward))
        start = end + 1
    return rows


def late_abilities():
    return LATE_PER_CHAPTER * (len(CHAPTERS) - 1)


def need_stage(i):
    if i >= ABILITIES:
        return STAGES + 1 + (i - ABILITIES) * STAGES // LATE_PER_CHAPTER
    return 0 if i == 0 else max(2, round(STAGE_LAST * (i / (ABILITIES - 1)) ** STAGE_POWER))


def learn_time(i):
    if i >= ABILITIES:
        return LATE_LEARN_TIME
    return 0 if i < FREE_ABILITIES else 3600 * (1 + (i - FREE_ABILITIES) // LEARN_STEP)


def abilities(power):
    """One dict per ability with the table's columns."""
    rows = []
    for i in range(ABILITIES + late_abilities()):
        kills = LATE_KILLS if i >= ABILITIES else NEW_ABILITY_KILLS
        price1 = FIRST_PRICE if i == 0 else kills * wall_hp(need_stage(i))
        per_gold = LATE_ATTACK_PER_GOLD if i >= ABILITIES else ATTACK_PER_GOLD
        attack1 = per_gold * RATIO_DECAY ** min(i, LATE_DECAY_CAP if i >= ABILITIES else i) * price1
        # The learning button shows price(1) in CostUnit, unnormalised: keep it below 1000.
        mantissa, unit = mantissa_unit(price1, 1000.0)
        base_cost = round(significant(mantissa, 2) * 1000 / power)
        base_atk = max(1, round(significant(attack1 / 1000.0 ** unit, 2) * 1000))
        rows.append({
            "Id": 1001 + i,
            "Icon": "icon_ability_" + ABILITY_NAMES[i],
            "BaseCost": base_cost,
            "CostUnit": unit,
            "BaseAtk": base_atk,
            "AtkUnit": unit,
            "LearnTime": learn_time(i),
            "NeedStage": need_stage(i),
            "ActionLink": ACTION_LINKS[min(i * len(ACTION_LINKS) // ABILITIES, len(ACTION_LINKS) - 1)],
        })
    return rows


def ability_names(ability_rows):
    """The name the skills list shows beside each ability's icon."""
    names = []
    for row, word in zip(ability_rows, ABILITY_NAMES):
        names.append({"Id": row["Id"], "Name": SHOWN_NAMES.get(word, word.replace("_", " ").title())})
    return names


def monsters():
    rows = []
    for stage in range(1, STAGES * len(CHAPTERS) + 1):
        mantissa, unit = mantissa_unit(wall_hp(stage))
        rows.append({"Lv": stage, "HpUnit": unit, "Scale": WALL_SCALE, "Health": round(mantissa * 1000)})
    return rows


def chapters():
    return [{"Id": key, "Name": name, "Icon": "icon_chapter_%d" % key, "BGId": "Battle_%d" % key,
             "StageStartId": 1 + k * STAGES, "StageCount": STAGES} for k, (key, name) in enumerate(CHAPTERS)]


class Progression:
    """The game's level formulas over the tier table (attack gain and price of one level)."""

    def __init__(self, tier_rows, power):
        self.tiers = tier_rows
        self.power = power
        self.factor = []
        d = 1
        for t in tier_rows:
            self.factor.append(d)
            d *= t[2]

    def tier(self, level):
        for k, t in enumerate(self.tiers):
            if t[0] <= level <= t[1]:
                return k, t
        return None, None

    def gain(self, base_atk, level):
        k, t = self.tier(level)
        if t is None:
            return 0.0
        g = base_atk / 1000.0 * self.factor[k] * t[2]
        return g * t[3] if level == t[0] else g

    def price(self, base_cost, level):
        k, t = self.tier(level)
        if t is None:
            return 0.0
        p = base_cost / 1000.0 * self.power ** level
        return p * t[2] if level == t[0] else p


def unit_reach(ability_rows, monster_rows, progression):
    """The highest unit index the tables' numbers reach (see the docstring)."""
    reach = max(m["HpUnit"] for m in monster_rows)
    banked = sum(m["Health"] / 1000.0 * 1000.0 ** m["HpUnit"] for m in monster_rows)
    reach = max(reach, unit_of(banked))
    attack = 0.0
    top = progression.tiers[-1][1]
    for a in ability_rows:
        scale = 1000.0 ** a["CostUnit"]
        purchase = sum(progression.price(a["BaseCost"], lv) for lv in range(max(1, top - 99), top + 1))
        reach = max(reach, a["CostUnit"], unit_of(purchase * scale))
        attack += sum(progression.gain(a["BaseAtk"], lv) for lv in range(1, top + 1)) * scale
    boosts = 1
    for item in read_table("ADMultipleItem").values():
        boosts *= max(1, int(item["Multiple"]))
    g = read_table("Global")
    rewards = [int(g["OfflineMaxTime"]["value"]) * int(g["ADOffline"]["value"]),
               int(g["RewardChest"]["value"]) * int(g["RewardChestAD"]["value"]),
               int(g["RewardJar"]["value"]), float(g["TablePlaque_Text_Reward"]["value"])]
    rewards += [int(s["Time"]) for s in read_table("Shop").values() if s["Type"] == "3"]
    return max(reach, unit_of(attack * boosts * max(rewards)))


def unit_of(x):
    """The unit the game settles on for x (numbers up to 1000 stay in their unit)."""
    return 0 if x <= 1000 else math.ceil(math.log10(x) / 3 - 1e-9) - 1


def unit_name(index):
    if index < len(UNIT_NAMES):
        return UNIT_NAMES[index]
    n = index - len(UNIT_NAMES)
    letters = ""
    width = 2
    while n >= 26 ** width:
        n -= 26 ** width
        width += 1
    for _ in range(width):
        letters = chr(ord("a") + n % 26) + letters
        n //= 26
    return letters


def signin():
    rows = []
    for day in range(1, SIGNIN_DAYS + 1):
        kind = (day - 1) % 3 + 1
        weekly = day % 7 == 0
        if kind == 1:
            gold = int(significant(SIGNIN_GOLD * 10 ** ((day - 1) / 3), 2)) * (3 if weekly else 1)
            name, reward, icon = "Gold", str(gold), "gold"
        elif kind == 2:
            diamonds = 10 + 5 * ((day - 1) // 3) + (20 if weekly else 0)
            name, reward, icon = "Diamonds", str(diamonds), "diamond"
        else:
            boost = SIGNIN_BOOSTS[((day - 1) // 3) % len(SIGNIN_BOOSTS)]
            name, reward, icon = "Boost", "%d;%d" % (boost, 2 if weekly or day == SIGNIN_DAYS else 1), "boost"
        rows.append({
            "Id": day,
            "Name": "Day %d" % day,
            "Decs": "%s for signing in on day %d" % (name, day),
            "MissionType": kind,
            "Reward": reward,
            "AdPower": 3 if weekly else 2,
            "Fmission": 0,
            "Icon_min": "icon_sign_%s_small" % icon,
            "Icon_max": "icon_sign_%s" % icon,
        })
    return rows


# ---------------------------------------------------------------------------------------------
# Writing


def csv_text(header, rows):
    out = io.StringIO()
    out.write(",".join(header) + "\n")
    for row in rows:
        cells = [str(row[c]) for c in header]
        for cell in cells:
            if "," in cell or "\n" in cell:
                raise ValueError("a cell cannot hold a comma or a line break: %r" % cell)
        out.write(",".join(cells) + "\n")
    return out.getvalue()


def generate():
    """Table name -> file text."""
    power = cost_power()
    tier_rows = tiers()
    progression = Progression(tier_rows, power)
    ability_rows = abilities(power)
    monster_rows = monsters()
    units = unit_reach(ability_rows, monster_rows, progression) + UNIT_SPARE
    return {
        "Ability": csv_text(["Id", "Icon", "BaseCost", "CostUnit", "BaseAtk", "AtkUnit", "LearnTime", "NeedStage",
                             "ActionLink"], ability_rows),
        "AbilityName": csv_text(["Id", "Name"], ability_names(ability_rows)),
        "AbilityEx": csv_text(["LvStart", "LvEnd", "Cost", "BaseVal", "ExVal", "Reward"],
                              [dict(zip(["LvStart", "LvEnd", "BaseVal", "ExVal", "Reward"], t), Cost=0)
                               for t in tier_rows]),
        "Monster": csv_text(["Lv", "HpUnit", "Scale", "Health"], monster_rows),
        "Chapter": csv_text(["Id", "Name", "Icon", "BGId", "StageStartId", "StageCount"], chapters()),
        "Unit": csv_text(["UnitID", "Abbreviation"],
                         [{"UnitID": i, "Abbreviation": unit_name(i)} for i in range(units + 1)]),
        "Signin": csv_text(["Id", "Name", "Decs", "MissionType", "Reward", "AdPower", "Fmission", "Icon_min",
                            "Icon_max"], signin()),
    }


def write(tables, out_dir):
    for name, text in tables.items():
        with open(os.path.join(out_dir, name + ".csv"), "w", newline="", encoding="utf-8") as f:
            f.write(text)
        print("wrote %s.csv (%d rows)" % (name, text.count("\n") - 1))


# ---------------------------------------------------------------------------------------------
# The greedy player


class GreedyPlayer:
    MILESTONES = (1, 10, 25, 50, 100, 200, 300, 500, 1000, 1500, 2000, 3000)
    HOURS = (1, 2, 4, 8, 24, 72)

    def __init__(self, tables, seconds, speed=1.0, damage=1.0, videos=False):
        self.seconds = seconds
        self.speed = speed  # attack speed over Initial_Attack_Speed (taps raise it)
        self.damage = damage  # damage boosts
        self.videos = videos  # learning is shortened by videos
        g = read_table("Global")
        self.video_cut = int(g["ADAbilityLearnTime"]["value"])
        rows = lambda name: list(csv.DictReader(io.StringIO(tables[name])))
        self.abilities = [{k: (v if k == "Icon" else int(v)) for k, v in r.items()} for r in rows("Ability")]
        tier_rows = [(int(r["LvStart"]), int(r["LvEnd"]), int(r["BaseVal"]), int(r["ExVal"]), int(r["Reward"]))
                     for r in rows("AbilityEx")]
        self.progression = Progression(tier_rows, cost_power())
        self.max_level = tier_rows[-1][1]
        self.hp = {int(r["Lv"]): int(r["Health"]) / 1000.0 * 1000.0 ** int(r["HpUnit"]) for r in rows("Monster")}
        self.timing = self.action_timing()

    @staticmethod
    def action_timing():
        """action link id -> (mean action length, mean hit time) in seconds at base speed."""
        actions = read_table("ActionConfig")
        timing = {}
        for key, link in read_table("ActionLink").items():
            names = link["ActList"].split(";")
            total = sum(int(actions[n]["TotalFrame"]) for n in names) / len(names)
            hit = sum(int(actions[n]["HitFrame"]) for n in names) / len(names)
            timing[int(key)] = (total * 0.033, hit * 0.033)
        return timing

    def walk_time(self):
        hero = read_table("Hero")["101"]
        radius = int(hero["Scale"]) * 0.001 * int(hero["Radius"]) * 0.001
        return (10.0 - radius - 0.1) / int(read_table("Global")["ForwardSpeed"]["value"])

    def run(self):
        n = len(self.abilities)
        level = [0] * n
        learning = [None] * n
        scale = [1000.0 ** a["CostUnit"] for a in self.abilities]
        level[0] = 1
        attack = self.progression.gain(self.abilities[0]["BaseAtk"], 1) * scale[0]
        walk = self.walk_time()
        t, gold, stage = 2.1, 0.0, 1  # the level loads; then the hero's first victory pose
        first_buy, last_buy, longest_wait, buys = None, 0.0, 0.0, 0
        reached = {}
        hardest = 0
        longest_wall = 0.0
        hour_marks = list(self.HOURS)
        at_hours = {}
        pose = 2.0
        while stage in self.hp and t < self.seconds:
            action, hit = self.timing[self.abilities[max(i for i in range(n) if level[i] or learning[i] is not None)]
                                      ["ActionLink"]]
            action, hit = action / self.speed, hit / self.speed
            hits = max(1, math.ceil(self.hp[stage] / (attack * self.damage) - 1e-9))
            wall = pose + max(walk, action) + (hits - 1) * action + hit
            t += wall
            if stage % STAGES == 0:
                t += CHAPTER_BREAK
            longest_wall = max(longest_wall, wall)
            while hour_marks and t >= hour_marks[0] * 3600:
                at_hours[hour_marks.pop(0)] = stage
            pose = 2.3
            gold += self.hp[stage]
            hardest = max(hardest, hits)
            if stage in self.MILESTONES:
                reached[stage] = (t, hits, hardest)
            stage += 1
            while True:
                choice = self.cheapest(level, learning, stage, gold, t)
                if choice is None:
                    break
                price, i = choice
                gold -= price
                level[i] += 1
                learning[i] = None
                attack += self.progression.gain(self.abilities[i]["BaseAtk"], level[i]) * scale[i]
                buys += 1
                first_buy = first_buy or t
                longest_wait = max(longest_wait, t - last_buy)
                last_buy = t
        return {"first_buy": first_buy, "reached": reached, "longest_wait": longest_wait, "buys": buys,
                "longest_wall": longest_wall, "at_hours": at_hours,
                "learnt": sum(1 for lv in level if lv), "stage": stage - 1, "time": t}

    def learn_time(self, seconds):
        """How long a learning takes: a video of VIDEO_SECONDS takes ADAbilityLearnTime off."""
        return math.ceil(seconds / self.video_cut) * VIDEO_SECONDS if self.videos else seconds

    def cheapest(self, level, learning, stage, gold, t):
        """(price, ability) of the cheapest affordable purchase, or None; starts due learnings."""
        options = []
        for i, a in enumerate(self.abilities):
            scale = 1000.0 ** a["CostUnit"]
            if 0 < level[i] < self.max_level:
                options.append((self.progression.price(a["BaseCost"], level[i] + 1) * scale, i))
        nxt = next((i for i in range(len(level)) if level[i] == 0), None)
        if nxt is not None and stage >= self.abilities[nxt]["NeedStage"]:
            a = self.abilities[nxt]
            first = self.progression.price(a["BaseCost"], 1) * 1000.0 ** a["CostUnit"]
            if a["LearnTime"] <= 0:
                options.append((first, nxt))
            elif learning[nxt] is None:
                if gold >= first:
                    learning[nxt] = t
            elif t >= learning[nxt] + self.learn_time(a["LearnTime"]):
                options.append((first, nxt))
        if not options:
            return None
        best = min(options)
        return best if best[0] <= gold else None


PLAYERS = {
    "idle": ("an idle greedy player: no taps, no videos", dict()),
    "bot": ("the greedy bot: steady taps, the damage boost and the learning videos",
            dict(speed=BOT_SPEED, damage=BOT_DAMAGE, videos=True)),
}


def simulate(tables, hours, player):
    what, profile = PLAYERS[player]
    result = GreedyPlayer(tables, hours * 3600, **profile).run()
    clock = lambda s: "%dh %02dm %02ds" % (s // 3600, s % 3600 // 60, s % 60)
    print("%s, %g hours at most:" % (what, hours))
    print("  first upgrade after   %s" % (clock(result["first_buy"]) if result["first_buy"] else "never"))
    for stage in GreedyPlayer.MILESTONES:
        if stage in result["reached"]:
            t, hits, hardest = result["reached"][stage]
            print("  stage %4d broken at  %s  (%d hits; the hardest wall so far %d)" % (stage, clock(t), hits, hardest))
        else:
            print("  stage %4d not reached" % stage)
    print("  stage after " + ", ".join("%dh %s" % (h, result["at_hours"].get(h, "-")) for h in GreedyPlayer.HOURS))
    print("  longest wait between two purchases: %s" % clock(result["longest_wait"]))
    print("  longest wall: %s" % clock(result["longest_wall"]))
    print("  %d purchases, %d abilities learnt, stage %d at %s" % (result["buys"], result["learnt"], result["stage"],
                                                                   clock(result["time"])))


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the large config tables from their growth formulas.")
    parser.add_argument("--out", default=TABLES, help="folder of the tables (default: content/tables)")
    parser.add_argument("--simulate", action="store_true", help="play the tables with a greedy player; write nothing")
    parser.add_argument("--hours", type=float, default=72, help="how long the simulated player plays")
    parser.add_argument("--player", choices=sorted(PLAYERS), default="bot", help="who plays the simulation")
    args = parser.parse_args(argv)
    tables = generate()
    if args.simulate:
        simulate(tables, args.hours, args.player)
    else:
        write(tables, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
