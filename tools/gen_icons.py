#!/usr/bin/env python3
"""Writes the icons the tables name (ability, boost, shop and sign-in icons) into content/icons/.

Each icon is a round badge in the game's look: a coloured disc with a darker rim and a soft shine,
and a white glyph chosen from the icon's name (a fist for punches, a foot for kicks, an open hand for
palm strikes, a star, a bolt, a boulder, a clock, a potion, coins, a gem, a tap ring). The colour is
picked from the name too, so every icon of a table differs from its neighbours. Standard library
only; the output is the same on every run.

    python3 tools/gen_icons.py [--out DIR]
"""
import argparse
import csv
import hashlib
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# (table, column) pairs whose cells are icon keys.
COLUMNS = [("Ability", "Icon"), ("ADMultipleItem", "Icon"), ("Shop", "Icon"), ("Signin", "Icon_min"),
           ("Signin", "Icon_max"), ("Skill", "SkillIcon")]

PALETTE = ["#E8563F", "#F39C12", "#4CAF50", "#3FA9F5", "#8E44AD", "#D64541", "#16A085", "#E67E22",
           "#2E86C1", "#C0392B", "#27AE60", "#9B59B6"]

GLYPHS = {
    "fist": '<path d="M34 40 q0-8 8-8 h18 q8 0 8 8 v6 q6 2 6 10 v10 q0 12-14 12 h-12 q-14 0-14-12 z"/>'
            '<path d="M42 32 v12 M51 32 v12 M60 33 v11" stroke="{c}" stroke-width="3" fill="none"/>',
    "foot": '<path d="M38 26 h14 v30 q0 6 6 8 l14 4 q6 2 6 8 v4 h-40 q-6 0-6-6 z"/>'
            '<path d="M36 70 h40" stroke="{c}" stroke-width="3"/>',
    "palm": '<path d="M36 50 v-18 q0-4 4-4 q4 0 4 4 v14 v-20 q0-4 4-4 q4 0 4 4 v20 v-18 q0-4 4-4 q4 0 4 4 v18'
            ' v-12 q0-4 4-4 q4 0 4 4 v22 q0 16-16 16 h-6 q-10 0-14-8 l-8-14 q-2-4 2-6 q4-2 6 2 z"/>',
    "star": '<path d="M50 22 l8 18 l20 2 l-15 13 l5 20 l-18-11 l-18 11 l5-20 l-15-13 l20-2 z"/>',
    "bolt": '<path d="M56 20 l-20 34 h14 l-6 26 l22-36 h-14 z"/>',
    "rock": '<path d="M26 70 l8-24 l14-12 l16 4 l12 16 l-2 16 z"/>'
            '<path d="M40 50 l10 6 l12-4" stroke="{c}" stroke-width="3" fill="none"/>',
    "clock": '<circle cx="50" cy="52" r="24"/><path d="M50 38 v15 l10 7" stroke="{c}" stroke-width="5" fill="none"'
             ' stroke-linecap="round"/>',
    "potion": '<path d="M44 24 h12 v14 l14 22 q4 12-8 16 h-24 q-12-4-8-16 l14-22 z"/>'
              '<path d="M36 62 h28" stroke="{c}" stroke-width="3"/>',
    "coins": '<ellipse cx="50" cy="66" rx="20" ry="7"/><ellipse cx="50" cy="56" rx="20" ry="7"/>'
             '<ellipse cx="50" cy="46" rx="20" ry="7"/><ellipse cx="50" cy="46" rx="12" ry="3.5" fill="{c}"/>',
    "sack": '<path d="M42 28 h16 l-4 8 q22 10 18 30 q-2 10-22 10 q-20 0-22-10 q-4-20 18-30 z"/>'
            '<circle cx="50" cy="58" r="7" fill="{c}"/>',
    "chest": '<path d="M26 46 q0-14 24-14 q24 0 24 14 z"/><rect x="26" y="48" width="48" height="26" rx="3"/>'
             '<rect x="46" y="46" width="8" height="10" fill="{c}"/>',
    "gem": '<path d="M32 38 l8-10 h20 l8 10 l-18 34 z"/><path d="M32 38 h36 M44 28 l6 10 l6-10" stroke="{c}"'
           ' stroke-width="2" fill="none"/>',
    "tap": '<circle cx="50" cy="44" r="16" fill="none" stroke="#FFFFFF" stroke-width="5"/>'
           '<path d="M46 40 v26 q0 8 8 8 h4 q8 0 8-10 v-10 q0-4-4-4 h-12 v-10 q0-4-2-4 q-2 0-2 4 z"/>',
    "mystery": '<rect x="28" y="30" width="44" height="44" rx="6"/>'
               '<path d="M43 44 q0-6 7-6 q7 0 7 6 q0 5-7 7 v5 M50 62 v3" stroke="{c}" stroke-width="5"'
               ' fill="none" stroke-linecap="round"/>',
    "arrow": '<path d="M50 22 v44" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M36 60 l14 18 l14-18 z"/><path d="M42 22 l8 10 l8-10" stroke="#FFFFFF" stroke-width="4" fill="none"/>',
    "cloud": '<path d="M30 62 q-8-12 6-18 q2-14 16-12 q10-8 20 4 q12 2 8 16 q4 10-8 10 h-34 q-10 0-8-10 z"/>'
             '<circle cx="42" cy="52" r="4" fill="{c}"/><circle cx="58" cy="48" r="5" fill="{c}"/>',
    "wave": '<path d="M24 64 q10-30 28-30 q-14 10-12 30 z"/><path d="M44 66 q10-26 30-28 q-14 10-14 28 z"/>',
    "multi": '<path d="M28 36 l12 16 l-12 16 h8 l8-11 l8 11 h8 l-12-16 l12-16 h-8 l-8 11 l-8-11 z"/>'
             '<circle cx="66" cy="64" r="7"/><circle cx="66" cy="64" r="3" fill="{c}"/>',
}

# The first word of the name that appears here picks the glyph.
WORDS = [
    (("kick", "knee", "stomp", "drop"), "foot"), (("palm", "claw", "grip"), "palm"),
    (("star", "comet", "meteor", "sun", "phoenix"), "star"), (("thunder", "storm", "whirlwind", "heavens", "wrath"), "bolt"),
    (("stone", "quake", "mountain", "titan_grip", "iron", "hammer", "void"), "rock"),
    (("autotap",), "tap"), (("long",), "clock"), (("brew",), "potion"), (("double", "triple", "mega", "titan"), "multi"),
    (("pouch", "gold_small", "sign_gold"), "coins"), (("sack",), "sack"), (("chest",), "chest"),
    (("diamond",), "gem"), (("mystery",), "mystery"), (("boost",), "bolt"),
    (("arrow",), "arrow"), (("acid",), "cloud"), (("heal",), "potion"), (("shockwave",), "wave"),
    (("battlecry",), "star"),
]


def glyph_of(name):
    for words, glyph in WORDS:
        if any(w in name for w in words):
            return glyph
    return "fist"


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(v * factor))) for v in (r, g, b))


def icon(name):
    colour = PALETTE[int(hashlib.sha1(name.encode()).hexdigest(), 16) % len(PALETTE)]
    rim, deep = shade(colour, 0.62), shade(colour, 0.8)
    glyph = GLYPHS[glyph_of(name)].replace("{c}", deep)
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 100 100">'
        '<circle cx="50" cy="52" r="46" fill="#00000033"/>'
        f'<circle cx="50" cy="50" r="46" fill="{rim}"/>'
        f'<circle cx="50" cy="50" r="40" fill="{colour}"/>'
        '<ellipse cx="44" cy="30" rx="26" ry="12" fill="#FFFFFF" fill-opacity="0.22"/>'
        f'<g fill="#FFFFFF" stroke="{rim}" stroke-width="1.5" stroke-linejoin="round">{glyph}</g>'
        '</svg>\n'
    )


def names():
    found = []
    for table, column in COLUMNS:
        with open(os.path.join(ROOT, "content", "tables", table + ".csv"), newline="") as f:
            for row in csv.DictReader(f):
                key = row[column].strip()
                if key and key not in found:
                    found.append(key)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "content", "icons"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    keys = names()
    for key in keys:
        with open(os.path.join(out, key + ".svg"), "w", newline="\n") as f:
            f.write(icon(key))
    print(f"{len(keys)} icons in {out}")


if __name__ == "__main__":
    main()
