#!/usr/bin/env python3
"""Adds the game's screens to assets/scenes/main.json: the interface canvas (HUD, home,
level list, settings, language, rating and no-internet popups, toast, splash), the screen
router and the language set-up. The other objects of the scene are kept as they are."""
import json

from scene_kit import ASSETS, INK, at, image, stretch, text, ui

WHITE = "#FFFFFF"
CREAM = "#FFF6E9"
C = "Canvas"
MID = [0.5, 0.5]
TOP = [0.5, 1]
BOTTOM = [0.5, 0]
LANGUAGES = ["English", "Chinese", "French", "German", "Italian", "Japanese", "Korean", "Russian",
             "Spanish", "Vietnamese"]


def icon(name, size=72, pos=(0, 0), anchor=MID):
    return ui("Icon", at(anchor, list(pos), [size, size]),
              [image(f"art/ui/icons/{name}.svg", raycast=False)])


def round_button(name, colour, icon_name, anchor, pos, size=128, active=True):
    """A round button with a white icon; 128 units is 64 px at 540x960."""
    return ui(name, at(anchor, pos, [size, size]),
              [image(f"art/ui/round_{colour}.svg"), {"type": "Button"}],
              [icon(icon_name, int(size * 0.56), (0, 4))], active)


def label(key, size, color=WHITE, font="bold", fit=None, rect=None, align="MiddleCenter",
          wrap=False, upper=False):
    comps = [text("", size, color, align, font, wrap, fit or max(16, size // 2)),
             {"type": "LocalizationText", "localizationID": key, "isUpper": upper}]
    return ui("Label", rect or stretch(), comps)


def pill_button(name, colour, key, icon_name, anchor, pos, size, font=48):
    w, h = size
    kids = [label(key, font, rect=stretch(h * 0.95, 14, 36, 4), align="MiddleLeft" if icon_name else
                  "MiddleCenter")]
    if icon_name:
        kids.insert(0, icon(icon_name, int(h * 0.5), (h * 0.55, 4), [0, 0.5]))
    else:
        kids[0]["rect"] = stretch(30, 14, 30, 4)
        kids[0]["components"][0]["alignment"] = "MiddleCenter"
    return ui(name, at(anchor, pos, size),
              [image(f"art/ui/pill_{colour}.svg", [52, 0, 52, 0], "Sliced"), {"type": "Button"}], kids)


def panel(name, comps, children, active=True):
    """A screen or popup: a panel animation on a full-screen rectangle."""
    return ui(name, stretch(), comps, children, active)


def dim():
    return ui("Dim", stretch(), [image("art/ui/solid.svg", color="#4A3F5599")])


def card(size, pos=(0, 0), children=None):
    """A popup's card, centred in the room above the ad and shrunk to fit it."""
    return ui("Card", at(MID, list(pos), size),
              [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced"),
               {"type": "FitInParent", "margin": 70}], children)


def ad_room(children):
    """The screen above the banner or the medium rectangle."""
    return ui("Room", stretch(), [{"type": "AdRoom"}], children)


def title(key, y, width=700, size=64):
    r = at(TOP, [0, y], [width, 110])
    t = label(key, size, INK, fit=32, rect=r)
    t["name"] = "Title"
    return t


def popup_anim(navigation="Popup"):
    return {"type": "UIAnimation", "navigation": navigation, "animationIn": "FadeIn",
            "animationOut": "FadeOut", "timeAnimationIn": 0.25, "timeAnimationOut": 0.18}


# ---- HUD -----------------------------------------------------------------------------

def select_item_template():
    p = f"{C}/HUD/Tray/Scroll/Viewport/Content/SelectItem"
    return ui("SelectItem", {"sizeDelta": [210, 210]},
              [image("art/ui/slot.svg"), {"type": "Button"},
               {"type": "LayoutElement", "preferredWidth": 210, "preferredHeight": 210},
               {"type": "SelectItem", "button": p, "thumbnail": f"{p}/Thumb",
                "selected": f"{p}/Selected", "rewardVideo": f"{p}/Video"}],
              [ui("Thumb", at(MID, [0, 4], [160, 160]), [image(raycast=False)]),
               ui("Selected", stretch(), [image("art/ui/slot_selected.svg", raycast=False)],
                  active=False),
               ui("Video", at([1, 1], [-26, -26], [76, 76]),
                  [image("art/ui/badge_video.svg", raycast=False)], active=False)])


def hud():
    h = f"{C}/HUD"
    top = ui("TopBar", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "anchoredPosition": [0, -40], "sizeDelta": [0, 170]}, children=[
        round_button("Home", "peach", "home", [0, 0.5], [100, 0]),
        round_button("ListLevel", "mint", "list", [0, 0.5], [250, 0]),
        ui("LevelCaption", at(MID, [40, 0], [420, 100]),
           [text("", 56, INK, font="bold", fit=28)]),
        round_button("Setting", "lavender", "settings", [1, 0.5], [-100, 0]),
    ])
    hint = ui("HintText", at(TOP, [0, -300], [150, 40]),
              [image("art/ui/pill_peach.svg", [52, 0, 52, 0], "Sliced", raycast=False)],
              [ui("Text", stretch(40, 10, 40, 10), [text("", 40, WHITE, font="bold")])], active=False)
    # Between the undo and next buttons, under the page: never over the item just placed.
    zoom_words = label("PinchToZoom", 38, rect=stretch(120, 14, 30, 4), align="MiddleLeft")
    zoom_words["components"][1]["desktopID"] = "WheelToZoom"
    pinch = ui("PinchHint", at(BOTTOM, [0, 560], [640, 120]),
               [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
               [ui("Back", stretch(), [image("art/ui/pill_mint.svg", [52, 0, 52, 0], "Sliced",
                                             raycast=False)]),
                icon("pinch", 76, (70, 4), [0, 0.5]), zoom_words])
    tray = ui("Tray", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, 170], "sizeDelta": [-60, 290]},
              [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
              [ui("Back", stretch(), [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced",
                                            raycast=False)]),
               ui("Scroll", stretch(24, 24, 24, 34),
                  [image("art/ui/solid.svg", color="#FFFFFF00"),
                   {"type": "ScrollRect", "content": f"{h}/Tray/Scroll/Viewport/Content",
                    "viewport": f"{h}/Tray/Scroll/Viewport", "vertical": False,
                    "movementType": "Elastic"}],
                  [ui("Viewport", stretch(), children=[
                      ui("Content", {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                     "sizeDelta": [0, 0]},
                         [{"type": "HorizontalLayoutGroup", "spacing": 22,
                           "padding": [12, 12, 6, 6], "childAlignment": "MiddleLeft"},
                          {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                         [select_item_template()])])])])
    step = [round_button("UndoStep", "peach", "undo", [0, 0], [110, 560], active=False),
            round_button("NextStep", "rose", "next", [1, 0], [-110, 560], 150)]
    slice_panel = ui("Slice", at(BOTTOM, [0, 315], [600, 220]),
                     [{"type": "CanvasGroup", "alpha": 0, "interactable": False,
                       "blocksRaycasts": False}],
                     [ui("Back", stretch(), [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced",
                                                   raycast=False)]),
                      ui("Scissors", at(MID, [0, 0], [96, 96]),
                         [image("art/ui/icons/scissors.svg", color="#FF7AA2", raycast=False)]),
                      round_button("Restart", "peach", "redo", [0, 0.5], [110, 0], 140),
                      round_button("Confirm", "mint", "confirm", [1, 0.5], [-110, 0], 140)])
    counter = lambda name, icon_name, x: ui(name, at(MID, [x, -45], [330, 110]), children=[
        icon(icon_name, 96, (50, 0), [0, 0.5]),
        ui("Value", stretch(110, 0, 0, 0), [text("0", 60, INK, "MiddleLeft", "bold", fit=30)])])
    # The win card sits between the top bar and the finished page, the buttons under the
    # page: the whole page the player made stays in sight.
    win = ui("Win", at(TOP, [0, -365], [880, 290]),
             [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}],
             [ui("Back", stretch(), [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced",
                                           raycast=False)]),
              label("WellDone", 64, "#FF7AA2", rect=at(TOP, [0, -70], [760, 100])),
              counter("Hearts", "heart", -200), counter("Likes", "like", 200)])
    end = [pill_button("Next", "rose", "Next", "next", BOTTOM, [90, 300], [520, 160], 56),
           round_button("Replay", "peach", "redo", BOTTOM, [-300, 300], 150)]
    for b in end:
        b["active"] = False
    end.append(save_picture())
    inter = ui("Inter", stretch(), [image("art/ui/solid.svg", color=INK),
                                    {"type": "CanvasGroup", "alpha": 0}], active=False)
    comp = {"type": "UIIngame", "txtCurrentLevel": f"{h}/TopBar/LevelCaption",
            "btnHome": f"{h}/TopBar/Home", "btnListLevel": f"{h}/TopBar/ListLevel",
            "btnSetting": f"{h}/TopBar/Setting", "btnNext": f"{h}/Next",
            "btnReplay": f"{h}/Replay", "cvPopupWin": f"{h}/Win",
            "heartText": f"{h}/Win/Hearts/Value", "likeText": f"{h}/Win/Likes/Value",
            "cvPopupSelect": f"{h}/Tray", "tfSelect": f"{h}/Tray/Scroll/Viewport/Content",
            "pfSelectItem": f"{h}/Tray/Scroll/Viewport/Content/SelectItem",
            "btnNextStep": f"{h}/NextStep", "btnUndoStep": f"{h}/UndoStep",
            "srSelect": f"{h}/Tray/Scroll", "cvSlice": f"{h}/Slice",
            "btnRestartSlice": f"{h}/Slice/Restart", "btnConfirmSlice": f"{h}/Slice/Confirm",
            "cvPinchtoZoom": f"{h}/PinchHint", "txtQuestion": f"{h}/HintText/Text",
            "bgText": f"{h}/HintText", "cvInter": f"{h}/Inter"}
    return ui("HUD", stretch(), [comp],
              [top, hint, pinch, tray, *step, slice_panel, win, *end, inter])


def save_picture():
    """The win popup's "Save picture": a round button with its caption, shown by its holder
    once the finished page is kept."""
    h = f"{C}/HUD/SavePictureSpot"
    save = round_button("SavePicture", "mint", "confirm", MID, [0, 0], 150)
    save["children"].append(label("SavePicture", 28, INK, rect=at(MID, [0, -105], [220, 50])))
    return ui("SavePictureSpot", at(BOTTOM, [420, 300], [150, 150]),
              [{"type": "SavePictureButton", "button": f"{h}/SavePicture"}],
              [save])


# ---- Home and level list ---------------------------------------------------------------

def desk():
    return ui("Desk", stretch(), [image("art/desk/wood.svg", kind="Tiled")])


def cover_and_title(y_cover, y_title):
    return [ui("Cover", at(MID, [0, y_cover], [600, 800]),
               [image("art/covers/rose.svg", raycast=False)]),
            ui("Ribbon", at(MID, [0, y_title], [760, 178]),
               [image("art/ui/title_ribbon.svg", raycast=False)],
               [ui("Name", stretch(60, 30, 60, 10), [text("Pagecraft", 84, WHITE, font="bold")])])]


def home():
    p = f"{C}/Home"
    kids = [desk(), *cover_and_title(180, 640),
            label("Tagline", 44, INK, font="bold", fit=24,
                  rect=at(MID, [0, -340], [920, 90])),
            pill_button("Play", "rose", "Play", "play", MID, [0, -500], [600, 180], 68),
            pill_button("ListLevel", "mint", "Levels", "list", MID, [-230, -720], [430, 140], 46),
            pill_button("MyPages", "peach", "MyPages", "book", MID, [230, -720], [430, 140], 46),
            round_button("Setting", "lavender", "settings", [1, 1], [-100, -100])]
    # The home screen's pieces sit on a stage that shrinks to fit above the banner, so a
    # wide window keeps every button in sight.
    stage = ui("Stage", at(MID, [0, 0], [1080, 1640]), [{"type": "FitInParent"}], kids[1:])
    s = f"{p}/Room/Stage"
    return panel("Home", [popup_anim("Screen"), {"type": "CanvasGroup"},
                          {"type": "UIHome", "btnPlay": f"{s}/Play", "btnListLevel": f"{s}/ListLevel",
                           "btnMyPages": f"{s}/MyPages", "btnSetting": f"{s}/Setting"}],
                 [kids[0], ad_room([stage])])


def level_cell():
    p = f"{C}/ListLevel/Room/Grid/Viewport/Content/UILevel"
    return ui("UILevel", {"sizeDelta": [300, 420]},
              [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced"), {"type": "Button"},
               {"type": "UILevel", "img": f"{p}/Thumb", "text": f"{p}/Caption",
                "iconLock": f"{p}/LockIcon", "imgLock": f"{p}/LockVeil", "btn": p,
                "myPageMark": f"{p}/MyPageMark"}],
              [ui("Thumb", at(TOP, [0, -170], [236, 300]), [image(raycast=False)]),
               # On a finished level's own page: a small heart in the thumbnail's corner.
               ui("MyPageMark", at(TOP, [98, -42], [80, 80]),
                  [image("art/ui/my_page_mark.svg", raycast=False)], active=False),
               ui("LockVeil", at(TOP, [0, -170], [236, 300]),
                  [image("art/ui/lock_veil.svg", raycast=False)]),
               ui("LockIcon", at(TOP, [0, -170], [120, 120]),
                  [image("art/ui/round_lavender.svg", raycast=False)],
                  [icon("lock", 70, (0, 4))]),
               ui("Caption", at(BOTTOM, [0, 58], [270, 70]),
                  [text("", 40, INK, font="bold", fit=22)])], active=False)


def list_level():
    p = f"{C}/ListLevel"
    header = ui("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -40], "sizeDelta": [0, 170]}, children=[
        round_button("Back", "peach", "back", [0, 0.5], [100, 0]),
        label("Levels", 66, INK, fit=32, rect=at(MID, [0, 0], [640, 110])),
        round_button("Setting", "lavender", "settings", [1, 0.5], [-100, 0])])
    grid = ui("Grid", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [30, 20],
                       "offsetMax": [-30, -230]},
              [image("art/ui/solid.svg", color="#FFFFFF00"),
               {"type": "ScrollRect", "content": f"{p}/Room/Grid/Viewport/Content",
                "viewport": f"{p}/Room/Grid/Viewport", "horizontal": False, "movementType": "Clamped"},
               {"type": "GridView", "cellSize": [300, 420], "spacing": [30, 36], "columns": 3,
                "centred": True, "paddingTop": 30, "paddingBottom": 60}],
              [ui("Viewport", stretch(), children=[
                  ui("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "sizeDelta": [0, 0]}, children=[level_cell()])])])
    back = ui("Paper", stretch(), [image("art/ui/solid.svg", color=CREAM)])
    return panel("ListLevel", [popup_anim("Screen"), {"type": "CanvasGroup"},
                               {"type": "UIListLevel", "btnBack": f"{p}/Header/Back",
                                "btnSetting": f"{p}/Header/Setting", "levelGrid": f"{p}/Room/Grid"}],
                 [back, header, ad_room([grid])])


def my_pages():
    """My pages: the kept pages as a journal on the desk, the page's level and date under
    it, "Save picture"; a line in their place until the first win."""
    p = f"{C}/MyPages"
    s = f"{p}/Room/Stage"
    header = ui("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, -40], "sizeDelta": [0, 170]}, children=[
        round_button("Back", "peach", "back", [0, 0.5], [100, 0]),
        ui("Title", at(MID, [0, 0], [640, 110]),
           [image("art/ui/pill_peach.svg", [52, 0, 52, 0], "Sliced", raycast=False)],
           [label("MyPages", 60, fit=30, rect=stretch(40, 8, 40, 4))])])
    book = ui("Book", at(MID, [0, 90], [800, 1036]),
              [image("art/ui/solid.svg", color="#FFFFFF00"),
               {"type": "JournalBook", "turnSeconds": 0.45, "fallBackSeconds": 0.3}])
    save = pill_button("SavePicture", "mint", "SavePicture", "confirm", MID, [0, -680],
                       [560, 140], 46)
    parts = ui("Page", stretch(), children=[
        ui("Shadow", at(MID, [10, 78], [840, 1076]),
           [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced", color="#4A3F5528",
                  raycast=False)]),
        book,
        ui("Level", at(MID, [0, -510], [800, 80]), [text("", 50, WHITE, font="bold", fit=26)]),
        ui("Date", at(MID, [0, -575], [800, 56]), [text("", 38, CREAM, font="regular", fit=20)]),
        save])
    empty = ui("Empty", at(MID, [0, 0], [820, 360]),
               [image("art/ui/card.svg", [60, 60, 60, 60], "Sliced", raycast=False)],
               [icon("book", 120, (0, 90)),
                label("MyPagesEmpty", 46, INK, font="bold", fit=24, wrap=True,
                      rect=stretch(60, 30, 60, 170))])
    # Under the header, the journal sits on a stage that shrinks to fit above the banner.
    stage = ui("Stage", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                         "anchoredPosition": [0, -110], "sizeDelta": [1080, 1500]},
               [{"type": "FitInParent"}], [parts, empty])
    return panel("MyPages", [popup_anim("Screen"), {"type": "CanvasGroup"},
                             {"type": "UIMyPages", "btnBack": f"{p}/Header/Back",
                              "btnSavePicture": f"{s}/Page/SavePicture",
                              "book": f"{s}/Page/Book", "txtLevel": f"{s}/Page/Level",
                              "txtDate": f"{s}/Page/Date", "emptyLine": f"{s}/Empty",
                              "pageParts": f"{s}/Page"}],
                 [desk(), header, ad_room([stage])])


# ---- Popups -----------------------------------------------------------------------------

def switch_row(name, key, icon_name, colour, y, kind="UIToggle"):
    p = f"{C}/Setting/Room/Card/{name}"
    return ui(name, at(TOP, [0, y], [740, 140]), children=[
        round_button("Icon", colour, icon_name, [0, 0.5], [70, 0], 112),
        label(key, 46, INK, rect=stretch(150, 0, 200, 0), align="MiddleLeft", fit=24),
        # 180x110 to touch (55 px high at 540x960), the switch drawn 160x88 inside.
        ui(name, at([1, 0.5], [-90, 0], [180, 110]),
           [image("art/ui/solid.svg", color="#FFFFFF00"), {"type": "Toggle", "isOn": True},
            {"type": kind, "toggleOn": f"{p}/{name}/On", "toggleOff": f"{p}/{name}/Off"}],
           [ui("On", stretch(10, 11, 10, 11), [image("art/ui/switch_on.svg", raycast=False)]),
            ui("Off", stretch(10, 11, 10, 11), [image("art/ui/switch_off.svg", raycast=False)],
               active=False)])])


def close_button(y=-20):
    return round_button("Close", "peach", "close", [1, 1], [-20, y], 120)


def setting():
    p = f"{C}/Setting"
    lang = ui("Language", at(TOP, [0, -760], [740, 150]),
              [image("art/ui/lang_button.svg", [40, 0, 40, 0], "Sliced"), {"type": "Button"}],
              [ui("Flag", at([0, 0.5], [90, 4], [120, 80]), [image(raycast=False)]),
               label("Language", 46, INK, rect=stretch(180, 0, 110, 0), align="MiddleLeft",
                     fit=24),
               ui("Arrow", at([1, 0.5], [-60, 4], [64, 64]),
                  [image("art/ui/icons/next.svg", color="#FF7AA2", raycast=False)])])
    c = card([860, 1120], (0, 40), [
        title("Settings", -90),
        switch_row("Sound", "Sound", "sound", "rose", -250),
        switch_row("Music", "Music", "music", "mint", -410),
        switch_row("Vibration", "Vibration", "vibration", "lavender", -570, "UIVibrate"),
        lang,
        ui("Version", at(BOTTOM, [0, 70], [600, 60]), [text("", 34, "#4A3F5599")]),
        close_button()])
    return panel("Setting", [popup_anim(), {"type": "CanvasGroup"},
                             {"type": "UISetting", "btnBack": f"{p}/Room/Card/Close",
                              "btnLanguage": f"{p}/Room/Card/Language",
                              "txtAppVersion": f"{p}/Room/Card/Version",
                              "languageObj": f"{C}/PopupLanguage/Room/Card/Group/Entry",
                              "currentLanguageImg": f"{p}/Room/Card/Language/Flag"}],
                 [dim(), ad_room([c])])


def language_popup():
    p = f"{C}/PopupLanguage"
    e = f"{p}/Room/Card/Group/Entry"
    entry = ui("Entry", {"sizeDelta": [380, 120]},
               [image("art/ui/lang_button.svg", [40, 0, 40, 0], "Sliced"), {"type": "Button"},
                {"type": "LanguageObj", "btn": e, "txt": f"{e}/Name", "flag": f"{e}/Flag",
                 "notSelected": {"path": "art/ui/lang_button.svg", "border": [40, 0, 40, 0]},
                 "selected": {"path": "art/ui/lang_button_selected.svg", "border": [40, 0, 40, 0]},
                 "listLanguage": [{"language": n, "spr": f"art/ui/flags/{n}.svg"}
                                  for n in LANGUAGES]}],
               [ui("Flag", at([0, 0.5], [70, 4], [96, 64]), [image(raycast=False)]),
                ui("Name", stretch(132, 8, 16, 4),
                   [text("", 36, INK, "MiddleLeft", "bold", wrap=True, fit=18)])])
    group = ui("Group", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                         "anchoredPosition": [0, -190], "sizeDelta": [800, 720]},
               [{"type": "GridLayoutGroup", "cellSize": [385, 120], "spacing": [30, 24],
                 "constraint": "FixedColumnCount", "constraintCount": 2}], [entry])
    c = card([900, 1000], (0, 0), [title("Language", -90), group, close_button()])
    return panel("PopupLanguage", [popup_anim(), {"type": "CanvasGroup"},
                                   {"type": "UIPopupLanguage", "btnBack": f"{p}/Room/Card/Close",
                                    "entryTemplate": e, "languageGroup": f"{p}/Room/Card/Group"}],
                 [dim(), ad_room([c])])


def rate_popup():
    p = f"{C}/PopupRate"
    stars = [ui(f"Star{i}", at(MID, [(i - 3) * 150, -80], [136, 136]),
                [image("art/ui/icons/star_empty.svg"), {"type": "Button"}]) for i in range(1, 6)]
    body = label("RateBody", 42, INK, font="regular", fit=24, wrap=True,
                 rect=at(TOP, [0, -250], [720, 140]))
    c = card([860, 700], (0, 60), [title("RateTitle", -100, 720, 58), body, *stars,
                                   close_button()])
    return panel("PopupRate", [popup_anim(), {"type": "CanvasGroup"},
                               {"type": "UIPopupRate",
                                "stars": [f"{p}/Room/Card/Star{i}" for i in range(1, 6)],
                                "starButtons": [f"{p}/Room/Card/Star{i}" for i in range(1, 6)],
                                "btnClose": f"{p}/Room/Card/Close",
                                "spr": ["art/ui/icons/star_empty.svg", "art/ui/icons/star_full.svg"],
                                "inAppReviewClient": "Engagement"}],
                 [dim(), ad_room([c])])


def internet_popup():
    p = f"{C}/PopupInternet"
    body = label("NoInternetBody", 42, INK, font="regular", fit=24, wrap=True,
                 rect=at(TOP, [0, -300], [720, 170]))
    c = card([860, 720], (0, 60), [
        title("NoInternetTitle", -100, 720, 58),
        ui("Badge", at(TOP, [0, -180], [0, 0])),
        body,
        pill_button("Retry", "mint", "Retry", "redo", BOTTOM, [0, 120], [600, 150], 50)])
    return panel("PopupInternet", [popup_anim(), {"type": "CanvasGroup"},
                                   {"type": "UIPopupInternet", "btnRetry": f"{p}/Room/Card/Retry"}],
                 [dim(), ad_room([c])])


def toast():
    p = f"{C}/Toast"
    strip = ui("Strip", at(TOP, [0, 0], [940, 200], [0.5, 1]),
               [image("art/ui/pill_peach.svg", [52, 0, 52, 0], "Sliced"), {"type": "Button"},
                {"type": "CanvasGroup"}],
               [ui("Row", stretch(40, 10, 40, 6),
                   [{"type": "HorizontalLayoutGroup", "spacing": 20,
                     "childAlignment": "MiddleCenter"}],
                   [ui("Icon", {"sizeDelta": [84, 84]},
                       [image("art/ui/icons/star_full.svg", raycast=False),
                        {"type": "LayoutElement", "preferredWidth": 84, "preferredHeight": 84}]),
                    ui("Message", {"sizeDelta": [720, 176]},
                       [text("", 38, WHITE, "MiddleLeft", "bold", fit=22),
                        {"type": "LayoutElement", "preferredWidth": 720, "preferredHeight": 176}])])],
               active=False)
    # The toast's root fills the screen but for a margin above and below, so the strip
    # slides to just under the top bar.
    return ui("Toast", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -460]},
              [{"type": "UIToast", "mainTransform": p, "contentTransform": f"{p}/Strip",
                "contentStartPos": f"{p}/StartPos", "contents": f"{p}/Strip",
                "horizontalLayoutGroup": f"{p}/Strip/Row", "closeButton": f"{p}/Strip",
                "message": f"{p}/Strip/Row/Message", "deActive": f"{p}/Blocker",
                "iconImage": f"{p}/Strip/Row/Icon",
                "iconLoading": "art/ui/icons/settings.svg",
                "iconNotification": "art/ui/icons/star_full.svg",
                "iconError": "art/ui/icons/close.svg", "iconUnlock": "art/ui/icons/lock.svg",
                "iconTip": "art/ui/icons/heart.svg", "soundNotification": "Button"}],
              [ui("Blocker", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 460]},
                  [image("art/ui/solid.svg", color="#4A3F5555")], active=False),
               ui("StartPos", at(TOP, [0, 400], [10, 10])), strip])


def splash():
    p = f"{C}/Splash"
    bar = ui("Progress", at(MID, [0, -560], [700, 56]),
             [{"type": "Slider", "value": 0, "interactable": False,
               "fillRect": f"{p}/Progress/FillArea/Fill"}],
             [ui("Track", stretch(), [image("art/ui/slider_track.svg", [20, 0, 20, 0], "Sliced")]),
              ui("FillArea", stretch(), children=[
                  ui("Fill", {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
                     [image("art/ui/slider_fill.svg", [20, 0, 20, 0], "Sliced", raycast=False)])])])
    loading = label("Loading", 44, WHITE, rect=at(MID, [0, -650], [700, 80]), fit=24)
    return ui("Splash", stretch(), [image("art/ui/solid.svg", color=INK),
                                    {"type": "UISplash", "sld": f"{p}/Progress",
                                     "warning": f"{p}/Warning"}],
              [desk(), *cover_and_title(180, 640), bar, loading, ui("Warning", at(MID, [0, 0], [0, 0]))])


def canvas():
    return ui(C, {}, [{"type": "Canvas"},
                      {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                       "matchWidthOrHeight": 0.5},
                      {"type": "UIManager"}],
              [hud(), home(), list_level(), my_pages(), setting(), language_popup(), rate_popup(),
               internet_popup(), toast(), splash()])


def router():
    return {"name": "GameUI", "components": [
        {"type": "GameUIManager", "UIListLevel": f"{C}/ListLevel", "UISetting": f"{C}/Setting",
         "UIPopupRate": f"{C}/PopupRate", "UIPopupInternet": f"{C}/PopupInternet",
         "UIPopupLanguage": f"{C}/PopupLanguage", "UISplash": f"{C}/Splash",
         "UIHome": f"{C}/Home", "UIMyPages": f"{C}/MyPages"}]}


def wire_audio(children):
    """The sound, music and vibration managers listen to the settings switches."""
    switch = f"{C}/Setting/Room/Card/{{0}}/{{0}}"
    fields = {"SoundManager": ("soundToggle", "Sound"), "MusicManager": ("musicToggle", "Music"),
              "VibrateManager": ("vibrateToggle", "Vibration")}
    audio = next((c for c in children if c.get("name") == "Audio"), None)
    if audio is None:
        audio = {"name": "Audio", "components": [{"type": t} for t in fields]}
        children.append(audio)
    for comp in audio["components"]:
        if comp["type"] in fields:
            field, name = fields[comp["type"]]
            comp[field] = switch.format(name)


def localization():
    return {"name": "Localization", "components": [{"type": "LocalizationSetup"}]}


MINE = {"Localization", C, "GameUI"}
path = ASSETS / "scenes" / "main.json"
scene = json.loads(path.read_text(encoding="utf-8"))
scene["children"] = [c for c in scene["children"] if c.get("name") not in MINE]
scene["children"] += [localization(), canvas(), router()]
wire_audio(scene["children"])
path.write_text(json.dumps(scene, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
