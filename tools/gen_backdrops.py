#!/usr/bin/env python3
"""Writes the later chapters' backdrops as recoloured copies of the first chapter's.

    tools/gen_backdrops.py      rewrite content/scenes/Battle_1002..1005.json and their sprites

Each chapter's scene is Battle_1001 with every backdrop sprite (sky, clouds, hills, ground, props)
replaced by a copy in the chapter's palette and the camera's clear colour set to match. Only colours
change, never a shape, so the tiles keep meeting as the first chapter's do. Standard library only;
the same script gives the same files byte for byte.
"""

import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SPRITES = os.path.join(ROOT, "sprites")
SCENES = os.path.join(ROOT, "scenes")
BACKDROP = ["sky", "cloud", "hills_far", "hills", "ground", "tree", "bush", "flowers", "rock", "fence"]
SKY_TOP, SKY_BOTTOM = "#7EC8F2", "#D8F1FF"


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def text(colour):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(c))) for c in colour)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def green(c):
    r, g, b = c
    return g > r + 8 and g > b + 8


def lightness(c):
    return (max(c) + min(c)) / 510.0


# Per chapter: name, sky (top, bottom), what grass and leaves become (dark to light), and a tint laid
# over everything else (colour, strength).
THEMES = {
    1002: ("dusk", ("#F28A5B", "#FFD9A8"), ("#6E7A2E", "#B5A13F"), ("#FF9A5A", 0.30)),
    1003: ("snow", ("#9CC3E0", "#EEF5FA"), ("#B9CFDF", "#F4F8FB"), ("#C8DAEA", 0.35)),
    1004: ("desert", ("#6FC3E8", "#FBE7B5"), ("#B8893A", "#EBC86E"), ("#F0C070", 0.30)),
    1005: ("night", ("#16244A", "#3E5387"), ("#1F4A3A", "#3C7A5A"), ("#2A3A78", 0.62)),
}


def recolour(theme, colour):
    _, sky, leaves, (tint, strength) = theme
    key = colour.upper()
    if key == SKY_TOP:
        return sky[0]
    if key == SKY_BOTTOM:
        return sky[1]
    c = rgb(key)
    if green(c):
        return text(mix(rgb(leaves[0]), rgb(leaves[1]), min(1.0, max(0.0, (lightness(c) - 0.3) / 0.35))))
    return text(mix(c, rgb(tint), strength) if strength < 0.5 else
                tuple(x * y / 255.0 * 1.15 for x, y in zip(c, rgb(tint))))


def write(path, content):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(content)


def main():
    with open(os.path.join(SCENES, "Battle_1001.json"), encoding="utf-8") as f:
        scene_text = f.read()
    for chapter, theme in THEMES.items():
        name = theme[0]
        for sprite in BACKDROP:
            with open(os.path.join(SPRITES, "battle_%s.svg" % sprite), encoding="utf-8") as f:
                svg = f.read()
            svg = re.sub(r"#[0-9A-Fa-f]{6}", lambda m: recolour(theme, m.group(0)), svg)
            write(os.path.join(SPRITES, "battle_%s_%s.svg" % (name, sprite)), svg)
        scene = json.loads(scene_text)

        def visit(node):
            for component in node.get("components", []):
                sprite = component.get("sprite", "")
                m = re.fullmatch(r"sprites/battle_(\w+)\.svg", sprite)
                if m and m.group(1) in BACKDROP:
                    component["sprite"] = "sprites/battle_%s_%s.svg" % (name, m.group(1))
                if component.get("type") == "Camera":
                    component["backgroundColor"] = theme[1][0]
            for child in node.get("children", []):
                visit(child)

        for root in scene["objects"]:
            visit(root)
        write(os.path.join(SCENES, "Battle_%d.json" % chapter), json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
        print("wrote Battle_%d.json (%s)" % (chapter, name))


if __name__ == "__main__":
    main()
