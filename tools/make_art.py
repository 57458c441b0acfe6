#!/usr/bin/env python3
"""Draws the themed art of the levels from the motifs in art_motifs.py.

Writes, under assets/: die-cut stickers, covers, papers, tapes and their rolls, seals with
their stamp bases (and the stamp's skins), tear cards with their strips, cut pictures with
their guides, and animated pictures with their skeletons. Nothing is random: the same
files come out every time. The hand-drawn art of the first levels is left as it is.
"""
import json
import math

import art_motifs as m
from art_motifs import (BLUSH, BUTTER, CREAM, INK, LAVENDER, MINT, PEACH, ROSE, SAGE, SKY,
                        WHITE, WOOD, motif)
from scene_kit import ASSETS

# Stickers drawn here (the first levels' own stickers are hand-made).
STICKERS = [n for n in m.MOTIFS if n not in ("heart", "star", "moon", "sun")]

# Covers: the board's light and dark shade, the spine's shade and the medallion's motif.
COVERS = {
    "autumn": ("#FFC9A6", PEACH, "#E8956C", "leaf"),
    "winter": ("#CDE9FF", SKY, "#86BDEB", "snowflake"),
    "pets": ("#FFE3A8", BUTTER, "#E8C35E", "paw"),
    "music": ("#DCCFFF", LAVENDER, "#A993E8", "note"),
    "school": ("#C8F5DB", MINT, "#86D3A8", "pencil"),
    "picnic": ("#FFB3C7", ROSE, "#E9638C", "apple"),
    "bakery": ("#F0C89A", WOOD, "#C08D52", "croissant"),
    "camping": ("#A8D9B7", SAGE, "#6FAE86", "tent"),
    "orchard": ("#FFD9E2", BLUSH, "#F0A5B9", "strawberry"),
    "ocean": ("#BDE2FF", SKY, "#7FB6E6", "fish"),
    "space": ("#B9A6F0", "#9C88E0", "#7E69C8", "rocket"),
    "garden": ("#EBE2FF", LAVENDER, "#B7A3F0", "butterfly"),
    "tea": ("#D6F7E4", MINT, "#97D9B3", "teapot"),
    "library": ("#C2E0FF", SKY, "#8EC0EE", "book"),
    "forest": ("#FFA3B9", ROSE, "#E05A80", "mushroom"),
    "kites": ("#FFF0B8", BUTTER, "#EDCB63", "kite"),
    "sweets": ("#FFC2D3", "#FF9DBA", "#E9789C", "candy"),
    "harbour": ("#D1ECFF", SKY, "#93C6EE", "anchor"),
    "meadow": ("#FFEFA8", BUTTER, "#E3C04C", "bee"),
    "snow": ("#E6F4FF", "#CDE6FA", "#9CC8EA", "snowman"),
    "plants": ("#BFE8CD", SAGE, "#78B790", "cactus"),
    "evening": ("#FFD6C2", PEACH, "#E89870", "candle"),
    "fair": ("#FFDDE6", BLUSH, "#EFA0B6", "ice_cream"),
}

# Papers: the shade and the pattern under the stickers.
PAPERS = {
    "peach_grid": ("#FFE1CC", "grid"), "mint_dots": ("#D9F7E6", "dots"),
    "butter_lines": ("#FFF3C4", "lines"), "lavender_dots": ("#E8DFFF", "dots"),
    "sage_grid": ("#CFEBD8", "grid"), "rose_stripes": ("#FFE0E8", "stripes"),
    "sky_lines": ("#DDEFFF", "lines"), "kraft_dots": ("#F2D9B8", "dots"),
    "snow_grid": ("#F4FAFF", "grid"), "night_dots": ("#D9D2F5", "dots"),
    "lemon_stripes": ("#FFF6D6", "stripes"), "cocoa_lines": ("#EBD3C0", "lines"),
}

# Tapes: the band's colour and its pattern.
TAPES = {"hearts": (BLUSH, "hearts"), "zigzag": (BUTTER, "zigzag"), "stars": (LAVENDER, "stars"),
         "waves": (SKY, "waves"), "leaves": (MINT, "leaves"), "gingham": (PEACH, "gingham")}

# Seals: the wax colour and the motif pressed into it.
SEALS = {"leaf": (PEACH, "leaf"), "snowflake": (SKY, "snowflake"), "paw": (ROSE, "paw"),
         "note": (LAVENDER, "note"), "shell": (BLUSH, "shell")}

# Tear cards: the card's shade, the strips' shade and the motif scattered on it.
TEAR_CARDS = {"peach": ("#FFD6BE", PEACH, "leaf"), "sky": ("#D4ECFF", SKY, "snowflake"),
              "butter": ("#FFF0B3", BUTTER, "lemon"), "rose": ("#FFD1DC", ROSE, "heart"),
              "sage": ("#CDEBD6", SAGE, "pine"), "sand": ("#F5E2C4", WOOD, "shell"),
              "lavender": ("#E4DAFF", LAVENDER, "star"), "cocoa": ("#EBD3C0", "#C9A183", "bone")}

# Cut pictures: the frame's shade and the motif in the middle.
CUTS = {"fox": (PEACH, "leaf"), "rocket": (LAVENDER, "rocket"), "fish": (SKY, "fish"),
        "tent": (SAGE, "tent"), "cake": (BLUSH, "cupcake"), "boat": (SKY, "boat"),
        "bee": (BUTTER, "bee"), "snowman": (SKY, "snowman"), "teapot": (MINT, "teapot"),
        "kite": (BUTTER, "kite")}

# Animated pictures: the motif, its sparkle's colour and how it moves (bob, sway, spin).
GIFS = {"butterfly": ("butterfly", BUTTER, "sway"), "fish": ("fish", WHITE, "sway"),
        "bee": ("bee", ROSE, "bob"), "rocket": ("rocket", BUTTER, "bob"),
        "snowflake": ("snowflake", WHITE, "spin"), "note": ("note", ROSE, "sway")}


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  ' + "\n  ".join(body) + "\n</svg>\n")


def write(relative, text):
    (ASSETS / relative).write_text(text, encoding="utf-8")


def shadow_circle(cx, cy, r):
    return f'<circle cx="{cx + 4}" cy="{cy + 8}" r="{r}" fill="{INK}" fill-opacity="0.14"/>'


# Pale motifs sit on a tinted disc inside the white border, so they read on it.
STICKER_BACKING = {"snowman": "#CFE6FA", "snowflake": "#EAF5FF", "cloud": "#EAF5FF",
                   "bone": "#FFF0DC"}


def sticker(name):
    """A die-cut sticker: the motif on a round white border."""
    body = [shadow_circle(140, 140, 126), f'<circle cx="140" cy="140" r="126" fill="{WHITE}"/>']
    if name in STICKER_BACKING:
        body.append(f'<circle cx="140" cy="140" r="110" fill="{STICKER_BACKING[name]}"/>')
    return svg(280, 280, body + [motif(name, 140, 140, 210)])


def cover(light, mid, spine, name):
    return svg(720, 960, [
        f'<defs><linearGradient id="board" x1="0%" y1="0%" x2="100%" y2="100%">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{mid}"/>'
        f'</linearGradient></defs>',
        f'<rect x="14" y="20" width="700" height="940" rx="40" fill="{INK}" fill-opacity="0.16"/>',
        '<rect x="10" y="10" width="700" height="940" rx="40" fill="url(#board)"/>',
        f'<path d="M50 10 H96 V950 H50 A40 40 0 0 1 10 910 V50 A40 40 0 0 1 50 10 Z" '
        f'fill="{spine}"/>',
        f'<path d="M116 10 V950" stroke="{WHITE}" stroke-opacity="0.35" stroke-width="4"/>',
        f'<path d="M10 130 H96 M10 830 H96" stroke="{WHITE}" stroke-opacity="0.45" '
        f'stroke-width="8"/>',
        f'<rect x="160" y="54" width="510" height="852" rx="26" fill="none" stroke="{WHITE}" '
        f'stroke-opacity="0.5" stroke-width="5" stroke-dasharray="16 12"/>',
        f'<circle cx="415" cy="380" r="160" fill="{spine}" fill-opacity="0.35"/>',
        f'<circle cx="415" cy="372" r="160" fill="{CREAM}"/>',
        motif(name, 415, 372, 250),
        f'<rect x="265" y="620" width="300" height="110" rx="20" fill="{CREAM}"/>',
        f'<path d="M305 660 H525 M335 692 H495" stroke="{INK}" stroke-opacity="0.3" '
        f'stroke-width="10" stroke-linecap="round"/>',
        motif(name, 250, 820, 70), motif(name, 580, 820, 70),
    ])


def paper(shade, pattern):
    w, h = 680, 920
    if pattern == "grid":
        lines = "".join(f"M{x} 12V{h - 12}" for x in range(40, w, 40)) + "".join(
            f"M12 {y}H{w - 12}" for y in range(40, h, 40))
        marks = [f'<path d="{lines}" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="2"/>']
    elif pattern == "dots":
        marks = ["".join(f'<circle cx="{x + (20 if (y // 40) % 2 else 0)}" cy="{y}" r="4" '
                         f'fill="{WHITE}" fill-opacity="0.6"/>'
                         for y in range(30, h, 40) for x in range(30, w - 10, 40))]
    elif pattern == "lines":
        lines = "".join(f"M30 {y}H{w - 30}" for y in range(80, h - 20, 44))
        marks = [f'<path d="{lines}" stroke="{WHITE}" stroke-opacity="0.6" stroke-width="3"/>',
                 f'<path d="M80 20V{h - 20}" stroke="{ROSE}" stroke-opacity="0.25" '
                 f'stroke-width="3"/>']
    else:  # stripes
        marks = ["".join(f'<rect x="{x}" y="0" width="26" height="{h}" fill="{WHITE}" '
                         f'fill-opacity="0.35"/>' for x in range(20, w, 68))]
    return svg(w, h, [
        f'<defs><linearGradient id="paper" x1="0%" y1="0%" x2="30%" y2="100%">'
        f'<stop offset="0" stop-color="{WHITE}" stop-opacity="0.4"/><stop offset="1" '
        f'stop-color="{WHITE}" stop-opacity="0"/></linearGradient></defs>',
        f'<rect x="0" y="0" width="{w}" height="{h}" rx="18" fill="{shade}"/>'] + marks + [
        f'<rect x="0" y="0" width="{w}" height="{h}" rx="18" fill="url(#paper)"/>'])


def tape_pattern(colour, pattern):
    if pattern == "hearts":
        return "".join(m.heart_shape(x, y, 0.16, ROSE) for x, y in ((20, 32), (60, 68)))
    if pattern == "zigzag":
        return (f'<polyline points="0,50 10,36 20,50 30,36 40,50 50,36 60,50 70,36 80,50" '
                f'fill="none" stroke="{WHITE}" stroke-opacity="0.8" stroke-width="6"/>')
    if pattern == "stars":
        return "".join(f'<polygon points="{m.star_points(x, y, 11, 5)}" fill="{WHITE}" '
                       f'fill-opacity="0.8"/>' for x, y in ((20, 30), (60, 70)))
    if pattern == "waves":
        return (f'<path d="M0 36 Q20 24 40 36 T80 36 M0 66 Q20 54 40 66 T80 66" fill="none" '
                f'stroke="{WHITE}" stroke-opacity="0.8" stroke-width="5"/>')
    if pattern == "leaves":
        return "".join(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="13" fill="{SAGE}" '
                       f'transform="rotate({a} {x} {y})"/>'
                       for x, y, a in ((20, 32, 30), (60, 68, -30)))
    return (f'<rect x="0" y="6" width="20" height="88" fill="{WHITE}" fill-opacity="0.3"/>'
            f'<rect x="40" y="6" width="20" height="88" fill="{WHITE}" fill-opacity="0.3"/>'
            f'<rect x="0" y="28" width="80" height="22" fill="{WHITE}" fill-opacity="0.3"/>'
            f'<rect x="0" y="72" width="80" height="22" fill="{WHITE}" fill-opacity="0.3"/>')


def tape(colour, pattern):
    edge = "0,6 10,0 20,6 30,0 40,6 50,0 60,6 70,0 80,6"
    return svg(80, 100, [
        f'<rect x="0" y="6" width="80" height="88" fill="{colour}" fill-opacity="0.85"/>',
        tape_pattern(colour, pattern),
        f'<rect x="0" y="6" width="80" height="5" fill="{WHITE}" fill-opacity="0.35"/>',
        f'<polyline points="{edge}" fill="none" stroke="{colour}" stroke-opacity="0.85" '
        f'stroke-width="2"/>',
        f'<polyline points="{edge.replace(",6", ",94").replace(",0", ",100")}" fill="none" '
        f'stroke="{colour}" stroke-opacity="0.85" stroke-width="2"/>'])


def roll(colour, pattern):
    return svg(200, 200, [
        f'<ellipse cx="100" cy="108" rx="86" ry="16" fill="{INK}" fill-opacity="0.15"/>',
        f'<circle cx="100" cy="96" r="84" fill="{colour}"/>',
        "".join(f'<g transform="rotate({a} 100 96) translate(86 12) scale(0.36)">'
                f'{tape_pattern(colour, pattern)}</g>' for a in range(0, 360, 45)),
        f'<circle cx="100" cy="96" r="70" fill="none" stroke="{WHITE}" stroke-opacity="0.5" '
        f'stroke-width="4" stroke-dasharray="10 8"/>',
        f'<circle cx="100" cy="96" r="42" fill="{CREAM}"/>',
        f'<circle cx="100" cy="96" r="42" fill="none" stroke="{WOOD}" stroke-width="6"/>',
        f'<path d="M 60 40 A 70 70 0 0 1 150 44" fill="none" stroke="{WHITE}" '
        f'stroke-opacity="0.55" stroke-width="6" stroke-linecap="round"/>'])


def scallop(cx, cy, r, bumps=24, depth=8):
    pts = []
    for i in range(bumps * 4):
        a = 2 * math.pi * i / (bumps * 4)
        rr = r - depth * (0.5 - 0.5 * math.cos(a * bumps))
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return " ".join(pts)


def silhouette(name, colour, cx, cy, size, opacity):
    """The motif in one flat colour, as a stamp presses it."""
    art = motif(name, cx, cy, size)
    for shade in (INK, CREAM, BLUSH, ROSE, PEACH, BUTTER, MINT, SAGE, SKY, LAVENDER, WOOD,
                  m.WOOD_DARK, WHITE):
        art = art.replace(f'"{shade}"', f'"{colour}"')
    return f'<g opacity="{opacity}">{art}</g>'


def seal_print(colour, name):
    return svg(220, 220, [
        f'<polygon points="{scallop(110, 110, 98)}" fill="{colour}" fill-opacity="0.18"/>',
        f'<circle cx="110" cy="110" r="80" fill="none" stroke="{colour}" stroke-width="8" '
        f'stroke-opacity="0.85"/>',
        f'<circle cx="110" cy="110" r="66" fill="none" stroke="{colour}" stroke-width="3" '
        f'stroke-opacity="0.6" stroke-dasharray="6 5"/>',
        silhouette(name, colour, 110, 110, 96, 0.85)])


def stamp_base(colour, name):
    return svg(220, 150, [
        f'<ellipse cx="110" cy="120" rx="104" ry="30" fill="{INK}" fill-opacity="0.18"/>',
        f'<rect x="14" y="60" width="192" height="56" rx="26" fill="{colour}"/>',
        f'<ellipse cx="110" cy="62" rx="96" ry="26" fill="{colour}"/>',
        f'<ellipse cx="110" cy="62" rx="96" ry="26" fill="{WHITE}" fill-opacity="0.25"/>',
        silhouette(name, WHITE, 110, 62, 44, 0.6),
        f'<rect x="14" y="92" width="192" height="10" fill="{INK}" fill-opacity="0.12"/>'])


def tear_card(shade, strip, name):
    spots = ((110, 130, -20), (250, 170, 15), (160, 280, 30), (280, 310, -10), (120, 420, 10),
             (240, 440, -30))
    return svg(370, 520, [
        f'<rect x="6" y="10" width="360" height="508" rx="20" fill="{INK}" fill-opacity="0.14"/>',
        f'<rect x="2" y="2" width="360" height="508" rx="20" fill="{CREAM}"/>',
        f'<rect x="20" y="20" width="324" height="472" rx="14" fill="{shade}"/>'] +
        [f'<g transform="rotate({a} {x} {y})">{motif(name, x, y, 96)}</g>' for x, y, a in spots] +
        [f'<rect x="20" y="20" width="324" height="472" rx="14" fill="none" stroke="{WHITE}" '
         f'stroke-width="4" stroke-dasharray="3 9" stroke-linecap="round"/>'])


def strip(strip_shade, vertical):
    w, h = (130, 1040) if vertical else (1000, 130)
    dots = "".join(
        f'<circle cx="{122 if vertical else t}" cy="{t if vertical else 122}" r="5" '
        f'fill="{INK}" fill-opacity="0.25"/>' for t in range(20, h if vertical else w, 30))
    bw, bh = (112, h) if vertical else (w, 112)
    band = f'<rect x="0" y="0" width="{bw}" height="{bh}" fill="{strip_shade}" fill-opacity="0.45"/>'
    dash = (f'<path d="M40 0 L40 {h}"' if vertical else f'<path d="M0 40 L{w} 40"')
    return svg(w, h, [f'<rect x="0" y="0" width="{w}" height="{h}" fill="{CREAM}"/>', band,
                      dash + f' stroke="{WHITE}" stroke-opacity="0.7" stroke-width="6" '
                      f'stroke-dasharray="20 14"/>', dots])


# The picture to cut out of its 500 x 640 sheet, left, top, right, bottom: its guide's
# lines lie on these edges, so cuts along the guide keep the picture and no border.
CUT_WINDOW = (90, 115, 410, 525)


def cut_picture(frame, name):
    left, top, right, bottom = CUT_WINDOW
    window = (f'x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" rx="6"')
    confetti = "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="{c}"/>' for x, y, c in (
        (40, 50, MINT), (460, 590, MINT), (450, 60, BUTTER), (40, 590, BUTTER),
        (460, 320, BLUSH), (40, 320, SKY)))
    return svg(500, 640, [
        f'<rect x="8" y="12" width="488" height="624" rx="10" fill="{INK}" fill-opacity="0.14"/>',
        f'<rect x="2" y="2" width="488" height="624" rx="10" fill="{CREAM}"/>', confetti,
        f'<rect {window} fill="{frame}" fill-opacity="0.6"/>',
        f'<circle cx="160" cy="170" r="8" fill="{WHITE}"/><circle cx="350" cy="200" r="6" '
        f'fill="{WHITE}"/>', motif(name, (left + right) // 2, (top + bottom) // 2, 260),
        f'<rect {window} fill="none" stroke="{WHITE}" '
        f'stroke-width="4" stroke-dasharray="3 9" stroke-linecap="round"/>'])


def cut_guide():
    left, top, right, bottom = CUT_WINDOW
    lines = [f"M{left} 0 L{left} 640", f"M{right} 0 L{right} 640", f"M0 {top} L500 {top}",
             f"M0 {bottom} L500 {bottom}"]
    return svg(500, 640, [
        f'<path d="{d}" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" '
        f'stroke-opacity="0.9"/><path d="{d}" stroke="#FF5A7A" stroke-width="4" '
        f'stroke-dasharray="16 12" stroke-linecap="round"/>' for d in lines])


def sparkle(colour):
    return svg(80, 80, [f'<polygon points="{m.star_points(40, 40, 36, 10, 4)}" fill="{colour}"/>',
                        f'<circle cx="40" cy="40" r="8" fill="{WHITE}" fill-opacity="0.8"/>'])


def gif_thumbnail(name, colour):
    return svg(300, 260, [f'<ellipse cx="150" cy="236" rx="90" ry="14" fill="{INK}" '
                          f'fill-opacity="0.12"/>', motif(name, 150, 140, 190),
                          f'<polygon points="{m.star_points(244, 56, 30, 8, 4)}" fill="{colour}" '
                          f'stroke="{INK}" stroke-opacity="0.15" stroke-width="2"/>'])


EASE = [0.42, 0, 0.58, 1]


def gif_skeleton(key, movement):
    keys = {"bob": {"translate": [{"time": 0, "y": 0, "curve": EASE},
                                  {"time": 0.8, "y": 0.18, "curve": EASE},
                                  {"time": 1.6, "y": 0}]},
            "sway": {"rotate": [{"time": 0, "angle": -8, "curve": EASE},
                                {"time": 0.8, "angle": 8, "curve": EASE},
                                {"time": 1.6, "angle": -8}]},
            "spin": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.6, "angle": 60}]}}[movement]
    return {
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": -0.9},
                  {"name": "spark", "parent": "root", "x": 0.95, "y": 0.9}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                  {"name": "spark", "bone": "spark", "attachment": "spark"}],
        "skins": {"default": {
            "body": {"body": {"sprite": {"path": f"art/gifs/{key}_body.svg",
                                         "pivot": [0.5, 0.0]}}},
            "spark": {"spark": {"sprite": {"path": f"art/gifs/{key}_spark.svg",
                                           "pivot": [0.5, 0.5]}}}}},
        "animations": {"idle": {"bones": {
            "body": keys,
            "spark": {"scale": [{"time": 0, "x": 0.7, "y": 0.7, "curve": EASE},
                                {"time": 0.8, "x": 1.15, "y": 1.15, "curve": EASE},
                                {"time": 1.6, "x": 0.7, "y": 0.7}]}}}},
    }


def write_json(relative, tree):
    write(relative, json.dumps(tree, indent=1) + "\n")


def stamp_skins():
    """The stamp tool gains a base for every seal drawn here."""
    file = "anim/stamp.json"
    tree = json.loads((ASSETS / file).read_text(encoding="utf-8"))
    for key in SEALS:
        tree["skins"][key] = {"base": {"base": {"sprite": {
            "path": f"art/seals/stamp_base_{key}.svg", "pivot": [0.5, 0.3]}}}}
    write_json(file, tree)


def main():
    for name in STICKERS:
        write(f"art/stickers/{name}.svg", sticker(name))
    for key, spec in COVERS.items():
        write(f"art/covers/{key}.svg", cover(*spec))
    for key, spec in PAPERS.items():
        write(f"art/papers/{key}.svg", paper(*spec))
    for key, spec in TAPES.items():
        write(f"art/tapes/tape_{key}.svg", tape(*spec))
        write(f"art/tapes/roll_{key}.svg", roll(*spec))
    for key, spec in SEALS.items():
        write(f"art/seals/seal_{key}.svg", seal_print(*spec))
        write(f"art/seals/stamp_base_{key}.svg", stamp_base(*spec))
    stamp_skins()
    for key, (shade, strip_shade, name) in TEAR_CARDS.items():
        write(f"art/cards/tear_{key}.svg", tear_card(shade, strip_shade, name))
        write(f"art/cards/strip_v_{key}.svg", strip(strip_shade, True))
        write(f"art/cards/strip_h_{key}.svg", strip(strip_shade, False))
    for key, spec in CUTS.items():
        write(f"art/posters/cut_{key}.svg", cut_picture(*spec))
        write(f"art/posters/guide_{key}.svg", cut_guide())
    for key, (name, colour, movement) in GIFS.items():
        write(f"art/gifs/gif_{key}.svg", gif_thumbnail(name, colour))
        write(f"art/gifs/{key}_body.svg", svg(200, 200, [motif(name, 100, 100, 200)]))
        write(f"art/gifs/{key}_spark.svg", sparkle(colour))
        write_json(f"anim/{key}.json", gif_skeleton(key, movement))


if __name__ == "__main__":
    main()
