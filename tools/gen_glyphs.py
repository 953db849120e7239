#!/usr/bin/env python3
"""Draws the sprite fonts of the floating damage numbers into content/sprites.

    /usr/bin/python3 tools/gen_glyphs.py

Needs Debian's python3-fonttools and fonts-dejavu-core. Each glyph is the DejaVu Sans Bold outline
turned into SVG paths: a soft shadow, a thick round-joined outline and the fill on top. Every glyph
sits in the same cell (rich labels draw glyphs with one aspect), centred on its ink; the unit
letters are squeezed to the digit width where wider and shrunk where they reach far below the line.

    fx_digits_normal     white outlined red
    fx_digits_critical   orange #FF8C1A with a lighter top, outlined dark brown
"""

import os

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CHARS = "0123456789." + "abcdefghijklmnopqrstuvwxyz"

INK = 1260              # the widest digit's ink, font units: glyphs are centred on their ink
TOP, BOTTOM = 1570, -200  # cell span above and below the base line
PAD = 150               # room for the outline
OUTLINE = 150           # half the stroke: about 4 px at the sizes the labels use
SHADOW = 70             # shadow drop

STYLES = {
    "fx_digits_normal": {"fill": "#FFFFFF", "top": "#FFFFFF", "outline": "#C62828"},
    "fx_digits_critical": {"fill": "#FF8C1A", "top": "#FFC45C", "outline": "#6B2300"},
}

WIDTH = INK + 2 * PAD
HEIGHT = TOP - BOTTOM + 2 * PAD
ASPECT = WIDTH / HEIGHT


def glyph_svg(font, glyph_set, name, style):
    glyph = font["glyf"][name]
    ink = glyph.xMax - glyph.xMin
    pen = SVGPathPen(glyph_set)
    glyph_set[name].draw(pen)
    path = pen.getCommands()
    sx = min(1.0, INK / ink)
    sy = 1.0
    if glyph.yMin < BOTTOM:
        sy = (glyph.yMax - BOTTOM) / (glyph.yMax - glyph.yMin)
        sx *= sy
    # Centred on the cell, base line at TOP + PAD from the top edge.
    tx = PAD + (INK - ink * sx) / 2 - glyph.xMin * sx
    ty = PAD + TOP
    place = f"translate({tx:.1f} {ty:.1f}) scale({sx:.4f} {-sy:.4f})"
    shadow = f"translate({tx:.1f} {ty + SHADOW:.1f}) scale({sx:.4f} {-sy:.4f})"
    stroke = 2 * OUTLINE
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {HEIGHT}" width="{WIDTH // 10}" height="{HEIGHT // 10}">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="{PAD}" x2="0" y2="{PAD + TOP}">
<stop offset="0" stop-color="{style['top']}"/><stop offset="1" stop-color="{style['fill']}"/></linearGradient></defs>
<g transform="{shadow}"><path d="{path}" fill="#000000" fill-opacity="0.3" stroke="#000000" stroke-opacity="0.3" stroke-width="{stroke / sy:.0f}" stroke-linejoin="round"/></g>
<g transform="{place}"><path d="{path}" fill="{style['outline']}" stroke="{style['outline']}" stroke-width="{stroke / sy:.0f}" stroke-linejoin="round"/>
<path d="{path}" fill="url(#g)"/></g>
</svg>
"""


def main():
    font = TTFont(FONT)
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    for folder, style in STYLES.items():
        out = os.path.join(ROOT, "content", "sprites", folder)
        os.makedirs(out, exist_ok=True)
        for char in CHARS:
            with open(os.path.join(out, f"{char}.svg"), "w") as f:
                f.write(glyph_svg(font, glyph_set, cmap[ord(char)], style))
    print(f"{len(CHARS)} glyphs in each of {', '.join(STYLES)}; glyphAspect {ASPECT:.3f}")


if __name__ == "__main__":
    main()
