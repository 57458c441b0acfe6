"""Builders for the JSON scenes: interface objects, rectangles, texts, images and buttons."""
import json
import pathlib

INK = "#4A3F55"
ASSETS = pathlib.Path(__file__).resolve().parent.parent / "assets"


def ui(name, rect, comps=None, children=None, active=True):
    o = {"name": name, "rect": rect}
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def stretch(l=0, b=0, r=0, t=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [l, b], "offsetMax": [-r, -t]}


def at(anchor, pos, size, pivot=None):
    """A rectangle of `size` whose pivot sits `pos` from the anchor point (fractions)."""
    r = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def text(s, size=40, color=INK, align="MiddleCenter", font="regular", wrap=False, fit=None):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align,
         "font": font, "wrap": wrap, "raycastTarget": False}
    if fit:
        c["minFontSize"] = fit
    return c


def image(path=None, border=None, kind="Simple", color=None, raycast=True):
    c = {"type": "Image"}
    if path:
        c["sprite"] = {"path": path, "border": border} if border else path
    if kind != "Simple":
        c["imageType"] = kind
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    return c


def button(name, colour, label):
    return ui(name, {"sizeDelta": [300, 104]},
              [image(f"art/ui/pill_{colour}.svg", [52, 0, 52, 0], "Sliced"), {"type": "Button"}],
              [ui("Label", stretch(0, 10, 0, 0), [text(label, 40, "#FFFFFF", font="bold")])])


def write(name, scene):
    out = ASSETS / "scenes" / name
    out.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
