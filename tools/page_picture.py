"""The level list's picture of a page: the page as its recipe finishes it, with the first
choice of every step where that step puts it, drawn by the game itself.

`page_scene` gives a small scene of the finished page (its cover, its paper and what the
steps leave on it, seen by a camera framed on the book); `draw` has the game draw each
scene headless into the picture's PNG.
"""
import json
import pathlib
import subprocess
import tempfile

import level_kit
from make_art import CUT_WINDOW

SIZE = (354, 450)   # the list's 236 x 300 frame, sharp at 1.5 times the reference size
FRAME_HALF = 4.9    # half the frame's height in world units: the cover and a little desk
DESK = "#D9A86C"
TAPE_LENGTH = 3.0   # how far the drawn strip runs


def sprite_at(name, path, xy, order, scale=1.0, **renderer):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": level_kit.GAMEPLAY,
         "sortingOrder": order}
    c.update(renderer)
    o = {"name": name, "position": [xy[0], xy[1], 0], "components": [c]}
    if scale != 1.0:
        o["scale"] = scale
    return o


def step_marks(s, order):
    """What a finished step leaves on the page, in its first choice."""
    first = s["choices"][0]
    kind = s["kind"]
    if kind in ("place", "tear", "peel", "seals"):
        return [sprite_at(first, level_kit.art(first), s["at"], order)]
    if kind == "cut":  # what the cuts along the guide keep: the picture's window
        left, top, right, bottom = CUT_WINDOW
        window = {"path": level_kit.art(first), "rect": [left, top, right - left, bottom - top]}
        return [sprite_at(first, window, s["at"], order)]
    if kind == "tape":
        return [sprite_at(first, {"path": level_kit.art(first), "pivot": [0, 0.5]}, s["at"], order,
                          drawMode="Tiled", size=[TAPE_LENGTH, 1], color=[1, 1, 1, 0.92])]
    if kind == "gif":
        x, y = s["slots"][0]
        return [{"name": first, "position": [x, y, 0], "components": [
            {"type": "SkeletonAnimation", "skeletonData": f"anim/{level_kit.stem(first)}.json",
             "animationName": "idle", "loop": True,
             "sortingLayerName": level_kit.GAMEPLAY, "sortingOrder": order}]}]
    return []


def page_scene(recipe):
    steps = recipe["steps"]
    book = [sprite_at("Cover", level_kit.art(steps[0]["choices"][0]), [0, 1], 0),
            sprite_at("Paper", level_kit.art(steps[1]["choices"][0]), [0, 1], 1)]
    for i, s in enumerate(steps[2:]):
        book += step_marks(s, 10 * (i + 1))
    camera = {"name": "Camera", "position": [0, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": FRAME_HALF, "backgroundColor": DESK}]}
    return {"name": "PagePicture", "children": [camera] + book}


def draw(game, pictures, assets):
    """Draws every (recipe, picture path) with the game at `game` into the assets folder."""
    with tempfile.TemporaryDirectory() as work:
        for recipe, picture in pictures:
            scene = pathlib.Path(work) / "page.json"
            scene.write_text(json.dumps(page_scene(recipe)), encoding="utf-8")
            # A fixed step, so an animated picture is caught in the same pose every time.
            subprocess.run([game, "--headless", "--window", f"{SIZE[0]}x{SIZE[1]}",
                            "--scene", str(scene), "--frames", "3", "--fixed-dt", "0.02",
                            "--data-dir", work, "--log-level", "error",
                            "--screenshot", str(assets / picture)], check=True)
