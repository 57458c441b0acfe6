#!/usr/bin/env python3
"""Writes the level templates and the catalogue from the recipes in tools/recipes.

    tools/make_levels.py          writes assets/levels/Level_<n>.json, the address table,
                                  the catalogue entries and the thumbnails' references
    tools/make_levels.py --check  writes nothing; fails naming every committed file that
                                  differs from what the recipes give
    tools/make_levels.py --pictures GAME
                                  also has the game at GAME (a pagecraft binary) draw each
                                  finished page into assets/art/thumbs/level_<n>.png

The output depends on the recipes alone, so the same files come out every time.
"""
import json
import pathlib
import re
import sys

import level_kit
import page_picture
from scene_kit import ASSETS

RECIPES = pathlib.Path(__file__).resolve().parent / "recipes"
CATALOGUE_HEAD = {"unlockStarBase": 1, "unlockStarScale": 0.5, "associatedSheetId": "",
                  "associatedWorksheet": ""}


def recipes():
    files = sorted(RECIPES.glob("Level_*.json"), key=lambda f: int(re.findall(r"\d+", f.stem)[0]))
    return [(f.stem, json.loads(f.read_text(encoding="utf-8"))) for f in files]


def entry(index, name, recipe):
    """A catalogue entry as shipped: no progress, only the first page open."""
    return {"level": index + 1, "successCount": 0, "background": recipe["background"],
            "saveStep": None, "name": name, "id": name, "idThumb": name, "index": index,
            "description": None, "unlockType": 4, "unlockPrice": min(index * 2, 4),
            "isUnlocked": index == 0, "isSelected": False, "count": 0, "countHit": 0,
            "unlockPay": 0}


def thumbnail(name):
    """The level list's picture: the finished page, drawn by the game (--pictures)."""
    return f"art/thumbs/{name.lower()}.png"


def outputs():
    """Every file the recipes give, as its text, by its path under assets/."""
    levels = recipes()
    files = {f"levels/{name}.json": level_kit.level(name, r) for name, r in levels}
    files["data/addresses.json"] = {name: f"levels/{name}.json" for name, _ in levels}
    files["data/stages.json"] = dict(CATALOGUE_HEAD, list=[entry(i, name, r)
                                                           for i, (name, r) in enumerate(levels)])
    files["data/thumbnails.json"] = {"thumbnailsLevel": [
        {"name": name, "picture": thumbnail(name)} for name, _ in levels]}
    return {relative: text(tree, relative) for relative, tree in files.items()}


def text(tree, relative):
    indent = 2 if relative.startswith("data/") else 1
    return json.dumps(tree, ensure_ascii=False, indent=indent) + "\n"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    stale = []
    for relative, wanted in outputs().items():
        out = ASSETS / relative
        if check:
            if not out.exists() or out.read_text(encoding="utf-8") != wanted:
                stale.append(relative)
        else:
            out.write_text(wanted, encoding="utf-8")
    for relative in stale:
        print(f"make_levels: assets/{relative} differs from its recipe; run tools/make_levels.py",
              file=sys.stderr)
    if "--pictures" in args and not check:
        game = args[args.index("--pictures") + 1]
        page_picture.draw(game, [(r, thumbnail(name)) for name, r in recipes()], ASSETS)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
