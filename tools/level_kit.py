"""Builders for level templates: the page around the steps, and one builder per step kind.

A step is given by its recipe entry (see tools/recipes/README.md); a choice is named by its
art name ("sticker_daisy"), and the art's paths follow from the name.
"""
from scene_kit import ui

GAMEPLAY = "Gameplay"
GRAB = "art/ui/grab_corner.svg"

# Art folders by the choice name's first word; tapes, seals and animated pictures keep
# their whole name as the file name.
FOLDERS = {"cover": "covers", "paper": "papers", "card": "cards", "poster": "posters",
           "sticker": "stickers", "tape": "tapes", "seal": "seals", "gif": "gifs"}
WHOLE_NAME = {"tape", "seal", "gif"}

# What a placed copy of each contribution is like: its collider and how far it may scale.
PLACED = {"TEXTURE_CARD": ([2.72, 3.64], 0.6, 1.6), "MAIN_POSTER": ([3.96, 5.32], 0.7, 1.3),
          "DECORATE": ([2.6, 2.6], 0.6, 1.6), "STICKER": ([2.6, 2.6], 0.6, 1.6)}

# Where the stickers sit on a peel sheet, by how many there are.
SHEET_SLOTS = {2: [[-250, 100], [250, 100]],
               3: [[-250, 210], [250, 210], [0, -230]],
               4: [[-250, 230], [250, 230], [-250, -230], [250, -230]]}


def stem(name):
    return name.split("_", 1)[1]


def art(name):
    """The picture of a choice: "sticker_daisy" -> art/stickers/daisy.svg."""
    kind = name.split("_", 1)[0]
    file = name if kind in WHOLE_NAME else stem(name)
    if kind == "tape":
        file = "tape_" + stem(name)
    return f"art/{FOLDERS[kind]}/{file}.svg"


def tape_roll(name):
    return f"art/tapes/roll_{stem(name)}.svg"


def choice(name, locked):
    c = {"name": name, "thumbnail": art(name), "spr": art(name)}
    if name == locked:
        c["isFree"] = False
    return c


def choices(s):
    return [choice(n, s.get("locked")) for n in s["choices"]]


def pos(xy):
    return [xy[0], xy[1], 0]


def sprite(path, order=None, layer=GAMEPLAY):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": layer}
    if order is not None:
        c["sortingOrder"] = order
    return c


def obj(name, components=None, children=None, position=None, active=True, **extra):
    o = {"name": name}
    if position is not None:
        o["position"] = position
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def gestures(lo, hi):
    """Drag with one finger, pinch and twist with two."""
    return [{"type": "DragTranslate", "use": {"requireStartedOnObject": True}},
            {"type": "PinchScale", "use": {"requiredFingerCount": 2}, "clamp": True,
             "minScale": lo, "maxScale": hi},
            {"type": "TwistRotate", "use": {"requiredFingerCount": 2}}]


def movable(lo, hi, size, **fixed):
    item = {"type": "Item", "_isLock": True, "autoBack": False, "moveDistance": 12,
            "minScale": lo, "maxScale": hi}
    item.update(fixed)
    return [item, {"type": "BoxCollider2D", "size": size}] + gestures(lo, hi)


def still_item(move=12):
    return {"type": "Item", "_isLock": True, "autoBack": False, "canDrag": False,
            "canPinchAndZoom": False, "moveDistance": move}


def step_component(kind, s, insert, **fields):
    c = {"type": kind, "step": s["step"], "stepInsertType": insert}
    c.update(fields)
    return c


def image(path):
    return {"type": "Image", "sprite": path, "raycastTarget": False}


def canvas(children):
    return ui("Canvas", {}, [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
                              "sortingLayer": GAMEPLAY, "sortingOrder": 100}], children)


def hand():
    return ui("Hand", {"sizeDelta": [110, 124]}, [image("art/ui/hand.svg")], active=False)


# --- the single-choice steps: the cover and the paper ---------------------------------

def book_step(s, name, step, collider):
    s = dict(s, step=step)
    infos = choices(s)
    item = obj("Item", [sprite(infos[0]["spr"]), still_item(16),
                        {"type": "BoxCollider2D", "size": collider}], position=[0, 1.0, 0])
    return obj(name, [step_component("DoingStep", s, "SINGLE", item=f"Steps/{name}/Item",
                                     itemInfos=infos)], [item])


def cover(s):
    return book_step(s, "Cover", "BOOK_COVER", [7.0, 9.4])


def paper(s):
    return book_step(s, "Paper", "COLOR_PAPER", [6.8, 9.2])


# --- choose and place ----------------------------------------------------------------

def place(s):
    name = s["name"]
    infos = choices(s)
    size, lo, hi = PLACED[s["step"]]
    item = obj("Item", [sprite(infos[0]["spr"])] + movable(lo, hi, size), position=pos(s["at"]))
    return obj(name, [step_component("DoingStep", s, "MULTIPLE", item=f"Steps/{name}/Item",
                                     itemInfos=infos)], [item])


# --- tape ----------------------------------------------------------------------------

def tape(s):
    p = "Steps/Tape"
    infos = choices(s)
    for c in infos:
        c["thumbnail"] = tape_roll(c["name"])
        c["spr"] = {"path": art(c["name"]), "pivot": [0, 0.5]}
    first = s["choices"][0]
    strip = obj("Tape", [{"type": "SpriteRenderer", "sprite": infos[0]["spr"], "drawMode": "Tiled",
                          "size": [0, 1], "color": [1, 1, 1, 0.92], "sortingLayer": GAMEPLAY},
                         {"type": "Tape", "tapeRoll": f"{p}/Tape/Roll", "moveDistance": 14}],
                [obj("Roll", [sprite(tape_roll(first))], scale=0.8)], position=pos(s["at"]))
    return obj("Tape", [step_component("DoingStepTape", dict(s, step="TAPE"), "MULTIPLE",
                                       itemTape=f"{p}/Tape", itemInfos=infos,
                                       tapeRollList=[tape_roll(n) for n in s["choices"]])],
               [strip])


# --- seals ---------------------------------------------------------------------------

def seals(s):
    p = "Steps/Seals"
    skins = [stem(n) for n in s["choices"]]
    stamp = {"skeletonData": "anim/stamp.json"}
    seal = obj("Seal", [sprite(art(s["choices"][0])), still_item()], position=pos(s["at"]))
    tool = obj("Stamp", [{"type": "SkeletonAnimation", "skeletonData": "anim/stamp.json",
                          "initialSkinName": skins[0], "animationName": "idle", "loop": False,
                          "sortingLayerName": GAMEPLAY, "sortingOrder": 60},
                         {"type": "Item", "_isLock": True, "isSeal": True, "moveDistance": 12,
                          "canPinchAndZoom": False},
                         {"type": "BoxCollider2D", "size": [2.2, 2.6]},
                         gestures(0, 0)[0]], position=pos(s["at"]), active=False)
    return obj("Seals", [step_component("DoingStepSeals", dict(s, step="SEALS"), "MULTIPLE",
                                        item=f"{p}/Seal", itemWithAnimation=f"{p}/Stamp",
                                        animAction=dict(stamp, animationName="stamp"),
                                        animIdle=dict(stamp, animationName="idle"), skin=skins,
                                        itemInfos=choices(s))], [seal, tool])


# --- animated pictures ---------------------------------------------------------------

def gif(s):
    names = [f"Gif_{stem(n)}" for n in s["choices"]]
    pictures = [obj(g, [{"type": "SkeletonAnimation", "skeletonData": f"anim/{stem(n)}.json",
                         "animationName": "idle", "loop": True, "sortingLayerName": GAMEPLAY,
                         "sortingOrder": 20}] + movable(0.6, 1.5, [2.4, 2.4]),
                    position=pos(xy), active=False)
                for g, n, xy in zip(names, s["choices"], s["slots"])]
    return obj("Gif", [step_component("DoingStepGif", dict(s, step="GIF"), "MULTIPLE",
                                      listGif=[f"Steps/Gif/{g}" for g in names],
                                      itemInfos=choices(s))], pictures)


# --- tear ----------------------------------------------------------------------------

# Each side of a tear sheet: its rectangle, where the grab corner sits and how it turns,
# and the mirror of its strip.
TEAR_SIDES = [("Left", [130, 1040], [-435, 0], "v", [0, -470], [0, -470], 270, None),
              ("Top", [1000, 130], [0, 585], "h", [-450, 0], [-440, 0], 180, None),
              ("Right", [130, 1040], [435, 0], "v", [0, 470], [0, 470], 90, [-1, 1, 1]),
              ("Bottom", [1000, 130], [0, -585], "h", [450, 0], [440, 0], 0, [1, -1, 1])]


def tear_side(sheet, colour, side):
    name, size, at_, axis, under, grab, turn, mirror = side
    p = f"{sheet}/{name}"
    strip = ui("Strip", {"sizeDelta": size}, [image(f"art/cards/strip_{axis}_{colour}.svg")])
    back = ui("StripBack", {"sizeDelta": size}, [image(f"art/cards/strip_back_{axis}.svg")])
    if mirror:
        strip["scale"] = mirror
        back["scale"] = mirror
    corner = {"name": "redLines", "rect": {"sizeDelta": [110, 110], "anchoredPosition": grab},
              "rotation": turn, "components": [image(GRAB)]}
    return ui(name, {"sizeDelta": size, "anchoredPosition": at_},
              [{"type": "CurlBook", "firstFlippable": 1, "fronts": [f"{p}/Under", f"{p}/Strip"],
                "backs": [f"{p}/Under", f"{p}/StripBack"], "soundName": "Tear_paper",
                "interactable": False}],
              [ui("Under", {"sizeDelta": size},
                  children=[ui("Image", {"sizeDelta": [10, 10], "anchoredPosition": under})]),
               strip, back, corner])


def tear_sheet(i, card):
    sheet = f"Steps/Tear/Canvas/Sheet_{i}"
    colour = card.rsplit("_", 1)[1]
    sides = [tear_side(sheet, colour, side) for side in TEAR_SIDES]
    center = ui("Center", {"sizeDelta": [740, 1040]},
                [dict(image("art/ui/solid.svg"), color="#FFF6E9")],
                [ui("Card", {"sizeDelta": [690, 970]}, [image(art(card))])])
    return ui(f"Sheet_{i}", {"sizeDelta": [1000, 1300], "anchoredPosition": [0, -30]},
              [{"type": "Item", "_isLock": True, "autoBack": False, "canDrag": False,
                "canPinchAndZoom": False}], sides[:2] + [center] + sides[2:], active=False)


def tear(s):
    infos = choices(s)
    item = obj("Item", [sprite(infos[0]["spr"])] + movable(0.6, 1.6, [3.6, 5.1]),
               position=pos(s["at"]))
    sheets = [tear_sheet(i, n) for i, n in enumerate(s["choices"])]
    return obj("Tear", [step_component(
        "DoingStepTear", s, "MULTIPLE", item="Steps/Tear/Item", itemInfos=infos,
        itemCanvas=[f"Steps/Tear/Canvas/Sheet_{i}" for i in range(len(sheets))],
        hand="Steps/Tear/Canvas/Hand", listOffset=[[8, -56, 0]] * 4)],
        [item, canvas(sheets + [hand()])])


# --- peel ----------------------------------------------------------------------------

def sheet_sticker(i, name, shape, slot):
    p = f"Steps/Peel/Canvas/Sheet/Sticker_{i}/Sticker"
    return ui(f"Sticker_{i}", {"sizeDelta": [280, 280], "anchoredPosition": slot},
              [{"type": "Sticker"}],
              [ui("Enable", {"sizeDelta": [360, 360]}, [image("art/ui/glow.svg")]),
               ui("Disable", {"sizeDelta": [280, 280]},
                  [image(f"art/stickers/slot_{shape}.svg")]),
               ui("Sticker", {"sizeDelta": [280, 280]},
                  [{"type": "CurlBook", "fronts": [f"{p}/Front"], "backs": [f"{p}/Back"],
                    "soundName": "Peel_paper"}],
                  [ui("Front", {"sizeDelta": [280, 280]}, children=[
                      ui("RedPieces", {"sizeDelta": [296, 296]},
                         [image(f"art/stickers/guide_{shape}.svg")]),
                      ui("Image", {"sizeDelta": [280, 280]}, [image(art(name))])]),
                   ui("Back", {"sizeDelta": [280, 280]},
                      [image(f"art/stickers/back_{shape}.svg")]),
                   ui("redLines", {"sizeDelta": [110, 110], "anchoredPosition": [150, -150]},
                      [image(GRAB)])])])


def peel(s):
    infos = choices(s)
    slots = SHEET_SLOTS[len(s["choices"])]
    stickers = [sheet_sticker(i, n, shape, slot)
                for i, (n, shape, slot) in enumerate(zip(s["choices"], s["shapes"], slots))]
    size, lo, hi = PLACED["STICKER"]
    item = obj("Item", [sprite(infos[0]["spr"])] + movable(lo, hi, size), position=pos(s["at"]))
    sheet = ui("Sheet", {"sizeDelta": [1000, 1100], "anchoredPosition": [0, -40]},
               [image("art/stickers/sheet_backing.svg"),
                {"type": "Item", "_isLock": True, "autoBack": False, "canDrag": False,
                 "canPinchAndZoom": False}], stickers, active=False)
    return obj("Peel", [step_component(
        "DoingStepPeel", s, "MULTIPLE", item="Steps/Peel/Item", itemInfos=infos,
        peelCanvasGroup="Steps/Peel/Canvas/Sheet", hand="Steps/Peel/Canvas/Hand",
        offset=[8, -56, 0],
        listSticker=[f"Steps/Peel/Canvas/Sheet/Sticker_{i}" for i in range(len(stickers))])],
        [item, canvas([sheet, hand()])])


# --- cut -----------------------------------------------------------------------------

def slice_(s):
    infos = choices(s)
    at_ = pos(s["at"])
    item = obj("Item", [sprite(infos[0]["spr"]),
                        {"type": "Item", "_isLock": True, "autoBack": False, "moveDistance": 12,
                         "minScale": 0.6, "maxScale": 1.4, "canDrag": False,
                         "canPinchAndZoom": False},
                        {"type": "Sliceable"}, {"type": "MeshRenderer"},
                        {"type": "PolygonCollider2D"}] + gestures(0.6, 1.4), position=at_)
    guides = [obj(f"Guide_{i}", [sprite(f"art/posters/guide_{stem(stem(n))}.svg", 60)],
                  position=at_, active=False) for i, n in enumerate(s["choices"])]
    return obj("Slice", [step_component("DoingStepSlice", s, "MULTIPLE", item="Steps/Slice/Item",
                                        itemInfos=infos,
                                        guideList=[f"Steps/Slice/Guide_{i}"
                                                   for i in range(len(guides))])],
               [item] + guides)


BUILDERS = {"cover": cover, "paper": paper, "place": place, "tape": tape, "seals": seals,
            "gif": gif, "tear": tear, "peel": peel, "cut": slice_}


# --- the page ------------------------------------------------------------------------

def overlay(name, alpha, layer):
    return obj(name, [{"type": "SpriteRenderer", "sprite": "art/ui/solid.svg", "drawMode": "Sliced",
                       "size": [30, 40], "color": [0, 0, 0, alpha], "sortingLayer": layer}])


def level(name, recipe):
    steps = [BUILDERS[s["kind"]](s) for s in recipe["steps"]]
    book_cover = art(recipe["steps"][0]["choices"][0])
    return {
        "name": name,
        "components": [{"type": "Level", "stepDatas": [f"Steps/{s['name']}" for s in steps],
                        "bookInside": "Book/Inside", "bookOffsetX": -7.0, "fadePlay": "FadePlay", "posWinInside": "Win/Inside",
                        "posWinOutside": "Win/Outside"}],
        "children": [
            overlay("FadePlay", 0.5, GAMEPLAY),
            obj("Book", children=[obj("Inside", [sprite(book_cover, 1)], position=[0, 1.0, 0])]),
            obj("Steps", children=steps),
            obj("Win", children=[obj("Inside", position=[-2.6, 0, 0], rotation=3, scale=0.62),
                                 obj("Outside", position=[2.6, 0, 0], rotation=-4, scale=0.62)],
                position=[0, 1.4, 0]),
        ],
    }
