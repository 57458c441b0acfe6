"""The level list's picture of a page: the page as its recipe finishes it, with the first
choice of every step where that step puts it, drawn from the same art files the game
draws (their shapes inlined, since the loader takes no references between files).
"""
import re

import level_kit
from scene_kit import ASSETS

BOOK_W, BOOK_H = 720, 960  # the cover the page lies on; the page's centre is at world (0, 1)
PX = 100                   # pixels a world unit
TAPE_LENGTH = 300          # how far the drawn strip runs
# The level list's picture frame is 236 x 300: the page sits in the middle of a frame of
# that shape, so it is not stretched.
FRAME_W = round(BOOK_H * 236 / 300)


def art_body(path, prefix):
    """An art file's shapes, its gradient ids made its own, and its size."""
    text = (ASSETS / path).read_text(encoding="utf-8")
    w = float(re.search(r'<svg[^>]*\bwidth="([\d.]+)"', text).group(1))
    h = float(re.search(r'<svg[^>]*\bheight="([\d.]+)"', text).group(1))
    body = re.sub(r"^\s*<svg[^>]*>", "", text).rsplit("</svg>", 1)[0]
    body = body.replace('id="', f'id="{prefix}').replace("url(#", f"url(#{prefix}")
    return body, w, h


class Picture:
    def __init__(self):
        self.parts = []

    def place(self, path, cx, cy, scale=1.0, left=False):
        """The art at `path` centred on (cx, cy) in page pixels, or starting there."""
        body, w, h = art_body(path, f"p{len(self.parts)}")
        x = cx if left else cx - w * scale / 2
        self.parts.append(f'<g transform="translate({x:.1f} {cy - h * scale / 2:.1f}) '
                          f'scale({scale})">{body}</g>')

    def svg(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{FRAME_W}" height="{BOOK_H}" '
                f'viewBox="0 0 {FRAME_W} {BOOK_H}">\n' + "\n".join(self.parts) + "\n</svg>\n")


def on_page(xy):
    return FRAME_W / 2 + xy[0] * PX, BOOK_H / 2 - (xy[1] - 1) * PX


def page_picture(recipe):
    steps = {s["kind"]: s for s in recipe["steps"]}
    picture = Picture()
    picture.place(level_kit.art(steps["cover"]["choices"][0]), FRAME_W / 2, BOOK_H / 2)
    picture.place(level_kit.art(steps["paper"]["choices"][0]), FRAME_W / 2, BOOK_H / 2)
    for s in recipe["steps"][2:]:
        first = s["choices"][0]
        kind = s["kind"]
        if kind in ("place", "tear", "peel", "seals"):
            picture.place(level_kit.art(first), *on_page(s["at"]))
        elif kind == "cut":  # what the cuts keep: the middle of the picture
            picture.place(level_kit.art(first), *on_page(s["at"]), scale=0.8)
        elif kind == "gif":
            picture.place(level_kit.art(first), *on_page(s["slots"][0]), scale=0.9)
        elif kind == "tape":
            x, y = on_page(s["at"])
            for i in range(TAPE_LENGTH // 80):
                picture.place(level_kit.art(first), x + i * 80, y, scale=1.0, left=True)
    return picture.svg()
