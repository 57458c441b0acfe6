#!/usr/bin/env python3
"""Writes assets/scenes/gallery.json: every kind of drawing the engine does, on one page."""

from scene_kit import button, image, stretch, text, ui, write


def sprite(name, path, pos, layer="Gameplay", order=0, rot=None, scale=None, **fields):
    comp = {"type": "SpriteRenderer", "sprite": path, "sortingLayer": layer, "sortingOrder": order}
    comp.update(fields)
    o = {"name": name, "position": pos, "components": [comp]}
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    return o


LINES = [
    ("English", "Hello! Decorate your journal page."),
    ("Español", "¡Hola! Decora tu página del diario."),
    ("Français", "Bonjour ! Décore ta page de journal."),
    ("Deutsch", "Hallo! Gestalte deine Tagebuchseite."),
    ("Português", "Olá! Decore a página do seu diário."),
    ("Русский", "Привет! Укрась страницу дневника."),
    ("Tiếng Việt", "Xin chào! Trang trí trang nhật ký."),
    ("中文", "你好！装饰你的手账页面。"),
    ("日本語", "こんにちは！日記のページを飾ろう。"),
    ("한국어", "안녕하세요! 다이어리를 꾸며 보세요."),
]
ROW_TINTS = ["#FFD1DC", "#FFE58F", "#B8F2D0", "#A8D8FF", "#C9B6FF"]

rows = [ui(f"Row{i}", {}, [image("art/ui/panel.svg", [30, 30, 30, 30], "Sliced", ROW_TINTS[i % 5]),
                           {"type": "LayoutElement", "preferredHeight": 84}],
           [ui("Label", stretch(28, 6, 20, 0), [text(f"{lang} · {line}", 34, align="MiddleLeft")])])
        for i, (lang, line) in enumerate(LINES)]

# The game fits its camera to 7.5 units of half-height on a 9:16 screen; the desk is laid
# out in 100 px units of the 1080x1920 reference, so it sits under a root scaled to match.
DESIGN_SCALE = 7.5 / 9.6

camera = {"name": "Main Camera", "position": [0, 0, -10],
          "components": [{"type": "Camera", "orthographicSize": 7.5, "backgroundColor": "#D9A86C"}]}

world = [
    sprite("Desk", "art/desk/wood.svg", [0, 0], "Default", -100, drawMode="Tiled", size=[10.8, 19.2]),
    sprite("Card", {"path": "art/ui/panel.svg", "border": 40}, [0, 5.9], "Default", 0,
           drawMode="Sliced", size=[9.8, 5.6]),
    sprite("Tape", "art/desk/tape_stripes.svg", [0, 8.55], "Gameplay", 20,
           drawMode="Tiled", size=[10.2, 0.72]),
    sprite("Star", "art/desk/star_sticker.svg", [-3.1, 5.4], rot=18),
    sprite("Heart", "art/desk/heart_sticker.svg", [0, 5.3], flipX=True, rot=-8),
    sprite("Leaf", "art/desk/leaf_sticker.svg", [3.1, 5.4], rot=-30, flipY=True),
    sprite("Note", "art/desk/paper_card.svg", [-2.7, 1.6], "Default", 1, rot=6, scale=1.6),
    {"name": "Stack", "position": [0.6, 1.7],
     "components": [{"type": "SortingGroup", "sortingLayer": "Gameplay", "sortingOrder": 2}],
     "children": [sprite("Top", "art/desk/star_sticker.svg", [-0.7, 0], order=50, scale=0.8),
                  sprite("Under", "art/desk/heart_sticker.svg", [0.7, -0.2], order=-50, scale=0.8)]},
    sprite("Loose", "art/desk/leaf_sticker.svg", [3.4, 1.6], order=10, rot=60, scale=0.8),
]

controls = ui("Controls", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 880],
                           "sizeDelta": [1000, 110]}, children=[
    ui("Toggle", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [60, 0],
                  "sizeDelta": [96, 96]},
       [image("art/ui/toggle_box.svg"),
        {"type": "Toggle", "isOn": True, "graphic": "Canvas/Controls/Toggle/Check"}],
       [ui("Check", stretch(), [image("art/ui/check.svg", raycast=False)])]),
    ui("ToggleLabel", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "anchoredPosition": [230, 0],
                       "sizeDelta": [220, 80]}, [text("Sound", 40, align="MiddleLeft")]),
    ui("Slider", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [-260, 0],
                  "sizeDelta": [480, 88]},
       [{"type": "Slider", "value": 0.6, "fillRect": "Canvas/Controls/Slider/FillArea/Fill",
         "handleRect": "Canvas/Controls/Slider/HandleArea/Handle"}],
       [ui("Track", {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 40]},
           [image("art/ui/slider_track.svg", [20, 0, 20, 0], "Sliced")]),
        ui("FillArea", {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 40]},
           children=[ui("Fill", {"sizeDelta": [0, 0]},
                        [image("art/ui/slider_fill.svg", [20, 0, 20, 0], "Sliced", raycast=False)])]),
        ui("HandleArea", stretch(44, 0, 44, 0),
           children=[ui("Handle", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "sizeDelta": [88, 88]},
                        [image("art/ui/slider_handle.svg")])])]),
])

canvas = {
    "name": "Canvas", "rect": {},
    "components": [{"type": "Canvas"},
                   {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                    "matchWidthOrHeight": 0.5},
                   {"type": "UIManager"}],
    "children": [
        ui("Title", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -250],
                     "sizeDelta": [900, 80]}, [text("Sticker desk", 56, font="bold")]),
        ui("Buttons", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 1020],
                       "sizeDelta": [1000, 110]},
           [{"type": "HorizontalLayoutGroup", "spacing": 30, "childAlignment": "MiddleCenter"}],
           [button("Play", "rose", "Play"), button("Shop", "peach", "Shop"),
            button("Settings", "mint", "Settings")]),
        controls,
        # A notice that slides in from the top edge when the scene starts. Panels rest at
        # their holder's origin, so the holder places it.
        ui("NoticeHolder", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                            "anchoredPosition": [0, -655], "sizeDelta": [760, 96]},
           children=[ui("Notice", stretch(),
                        [image("art/ui/pill_peach.svg", [48, 0, 48, 0], "Sliced", raycast=False),
                         {"type": "UIAnimation", "navigation": "Menu", "animationAtStart": True,
                          "animationIn": "SlideIn", "startPos": "TopScreenEdge",
                          "timeAnimationIn": 0.6, "animationOut": "SlideOut",
                          "endPos": "TopScreenEdge", "timeAnimationOut": 0.4}],
                        [ui("Label", stretch(0, 8, 0, 0),
                            [text("Welcome back! Your page is waiting.", 38, "#FFFFFF",
                                  font="bold")])])]),
        ui("Scroll", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 420],
                      "sizeDelta": [1000, 700]},
           [image("art/ui/panel.svg", [40, 40, 40, 40], "Sliced"),
            {"type": "ScrollRect", "content": "Canvas/Scroll/Viewport/Content",
             "viewport": "Canvas/Scroll/Viewport", "horizontal": False}],
           [ui("Viewport", stretch(24, 28, 24, 24), children=[
               ui("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                              "sizeDelta": [0, 0]},
                  [{"type": "VerticalLayoutGroup", "spacing": 12, "padding": [8, 8, 8, 8],
                    "childControlWidth": True, "childControlHeight": True,
                    "childForceExpandWidth": True},
                   {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                  rows)])]),
    ],
}

scene = {"name": "Gallery",
         "children": [camera, {"name": "World", "scale": DESIGN_SCALE, "children": world}, canvas, {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]}
write("gallery.json", scene)
