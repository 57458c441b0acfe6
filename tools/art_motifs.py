"""The little drawings the themed art is made of, each in a 200 x 200 box.

Flat shapes in the house palette with a light highlight; no outlines darker than the fill's
own shade. Every motif is drawn once here and reused by stickers, covers, seals, cut
pictures, tear cards and animated pictures.
"""
import math

INK = "#4A3F55"
CREAM = "#FFF6E9"
BLUSH = "#FFD1DC"
ROSE = "#FF7AA2"
PEACH = "#FFB38A"
BUTTER = "#FFE58F"
MINT = "#B8F2D0"
SAGE = "#8CC7A1"
SKY = "#A8D8FF"
LAVENDER = "#C9B6FF"
WOOD = "#D9A86C"
WOOD_DARK = "#B9834A"
WHITE = "#FFFFFF"


def shine(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{WHITE}" fill-opacity="0.5"/>'


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def leaf():
    return (f'<path d="M100 22 C150 50 165 120 100 178 C35 120 50 50 100 22 Z" fill="{PEACH}"/>'
            f'<path d="M100 40 V178 M100 90 L130 68 M100 120 L70 96 M100 146 L128 124" '
            f'stroke="{BUTTER}" stroke-width="6" stroke-linecap="round" fill="none"/>')


def acorn():
    return (f'<ellipse cx="100" cy="118" rx="48" ry="58" fill="{PEACH}"/>'
            f'<path d="M44 92 C44 54 156 54 156 92 Z" fill="{WOOD_DARK}"/>'
            f'<path d="M100 58 C100 40 108 30 120 26" stroke="{WOOD_DARK}" stroke-width="10" '
            f'stroke-linecap="round" fill="none"/>' + shine(82, 118, 12))


def snowflake():
    arms = "".join(f'<g transform="rotate({a} 100 100)"><path d="M100 100 V26 M100 52 L84 38 '
                   f'M100 52 L116 38 M100 76 L86 64 M100 76 L114 64" stroke="{SKY}" '
                   f'stroke-width="10" stroke-linecap="round" fill="none"/></g>'
                   for a in range(0, 360, 60))
    return arms + f'<circle cx="100" cy="100" r="14" fill="{LAVENDER}"/>'


def pine():
    return (f'<rect x="88" y="150" width="24" height="34" rx="6" fill="{WOOD_DARK}"/>'
            f'<polygon points="100,18 150,90 126,90 164,150 36,150 74,90 50,90" fill="{SAGE}"/>'
            f'<circle cx="84" cy="118" r="9" fill="{ROSE}"/><circle cx="120" cy="80" r="8" '
            f'fill="{BUTTER}"/><circle cx="124" cy="132" r="8" fill="{SKY}"/>'
            f'<polygon points="{star_points(100, 22, 18, 8)}" fill="{BUTTER}"/>')


def paw():
    toes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="17" ry="22" fill="{ROSE}"/>'
                   for x, y in ((54, 80), (84, 52), (116, 52), (146, 80)))
    return toes + (f'<path d="M100 96 C140 96 160 140 140 160 C124 174 76 174 60 160 '
                   f'C40 140 60 96 100 96 Z" fill="{ROSE}"/>' + shine(84, 122, 10))


def bone():
    c = "#F2D3AE"
    return (f'<g transform="rotate(-30 100 100)"><rect x="50" y="86" width="100" height="28" '
            f'rx="10" fill="{c}"/><circle cx="48" cy="84" r="20" fill="{c}"/>'
            f'<circle cx="48" cy="116" r="20" fill="{c}"/><circle cx="152" cy="84" r="20" '
            f'fill="{c}"/><circle cx="152" cy="116" r="20" fill="{c}"/>'
            f'<rect x="50" y="104" width="100" height="10" fill="{WOOD}" fill-opacity="0.3"/></g>')


def note():
    return (f'<path d="M78 150 V46 L150 30 V130" stroke="{LAVENDER}" stroke-width="14" '
            f'fill="none" stroke-linejoin="round"/>'
            f'<path d="M78 46 L150 30 V56 L78 72 Z" fill="{LAVENDER}"/>'
            f'<ellipse cx="62" cy="152" rx="26" ry="20" fill="{LAVENDER}"/>'
            f'<ellipse cx="134" cy="134" rx="26" ry="20" fill="{LAVENDER}"/>' + shine(54, 146, 7))


def pencil():
    return (f'<g transform="rotate(40 100 100)"><rect x="82" y="30" width="36" height="110" '
            f'fill="{BUTTER}"/><rect x="82" y="30" width="12" height="110" fill="{PEACH}" '
            f'fill-opacity="0.6"/><rect x="82" y="18" width="36" height="18" rx="6" '
            f'fill="{ROSE}"/><polygon points="82,140 118,140 100,178" fill="{WOOD}"/>'
            f'<polygon points="94,166 106,166 100,178" fill="{INK}"/></g>')


def apple():
    return (f'<path d="M100 64 C130 40 172 60 166 108 C160 156 128 176 100 162 C72 176 40 156 '
            f'34 108 C28 60 70 40 100 64 Z" fill="{ROSE}"/>'
            f'<path d="M100 66 C98 50 102 36 110 26" stroke="{WOOD_DARK}" stroke-width="8" '
            f'stroke-linecap="round" fill="none"/>'
            f'<path d="M108 44 C124 26 148 30 150 36 C138 52 120 52 108 44 Z" fill="{SAGE}"/>'
            + shine(66, 92, 12))


def croissant():
    parts = "".join(f'<ellipse cx="{100 + 62 * math.sin(math.radians(a)):.1f}" '
                    f'cy="{130 - 52 * math.cos(math.radians(a)):.1f}" rx="{rx}" ry="{ry}" '
                    f'fill="{fill}" transform="rotate({a} '
                    f'{100 + 62 * math.sin(math.radians(a)):.1f} '
                    f'{130 - 52 * math.cos(math.radians(a)):.1f})"/>'
                    for a, rx, ry, fill in ((-80, 16, 26, WOOD), (80, 16, 26, WOOD),
                                            (-42, 22, 34, PEACH), (42, 22, 34, PEACH),
                                            (0, 28, 40, PEACH)))
    return parts + (f'<path d="M84 96 C92 104 108 104 116 96" stroke="{WOOD}" stroke-width="5" '
                    f'fill="none" stroke-linecap="round"/>' + shine(92, 84, 7))


def cupcake():
    return (f'<polygon points="52,110 148,110 132,176 68,176" fill="{SKY}"/>'
            f'<path d="M66 116 L74 172 M100 116 V174 M134 116 L126 172" stroke="{WHITE}" '
            f'stroke-opacity="0.5" stroke-width="6"/>'
            f'<path d="M44 112 C36 80 64 58 84 66 C92 40 128 40 132 68 C156 62 168 92 156 112 Z" '
            f'fill="{BLUSH}"/><circle cx="104" cy="40" r="14" fill="{ROSE}"/>' + shine(82, 84, 9))


def tent():
    return (f'<polygon points="100,30 176,168 24,168" fill="{PEACH}"/>'
            f'<polygon points="100,30 176,168 100,168" fill="{WOOD}" fill-opacity="0.4"/>'
            f'<polygon points="100,92 126,168 74,168" fill="{INK}" fill-opacity="0.55"/>'
            f'<path d="M100 30 L90 16 M100 30 L112 16" stroke="{WOOD_DARK}" stroke-width="6" '
            f'stroke-linecap="round"/><rect x="14" y="166" width="172" height="10" rx="5" '
            f'fill="{SAGE}"/>')


def campfire():
    return (f'<g transform="rotate(18 100 160)"><rect x="40" y="150" width="120" height="22" '
            f'rx="11" fill="{WOOD_DARK}"/></g><g transform="rotate(-18 100 160)"><rect x="40" '
            f'y="150" width="120" height="22" rx="11" fill="{WOOD}"/></g>'
            f'<path d="M100 30 C140 70 150 110 130 140 C120 154 80 154 70 140 C50 110 70 84 84 70 '
            f'C88 90 96 96 100 96 C96 70 96 50 100 30 Z" fill="{PEACH}"/>'
            f'<path d="M100 84 C120 104 122 124 112 138 C106 146 94 146 88 138 C80 124 88 104 100 '
            f'84 Z" fill="{BUTTER}"/>')


def strawberry():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="5" fill="{BUTTER}"/>'
                    for x, y in ((80, 90), (112, 88), (96, 112), (70, 118), (124, 116),
                                 (88, 138), (110, 140), (100, 160)))
    return (f'<path d="M100 176 C60 150 36 110 46 78 C56 54 144 54 154 78 C164 110 140 150 100 '
            f'176 Z" fill="{ROSE}"/>' + seeds +
            f'<polygon points="{star_points(100, 62, 34, 14, 5, 90)}" fill="{SAGE}"/>')


def lemon():
    return (f'<ellipse cx="100" cy="104" rx="70" ry="54" fill="{BUTTER}" '
            f'transform="rotate(-20 100 104)"/>'
            f'<ellipse cx="100" cy="104" rx="50" ry="36" fill="{WHITE}" fill-opacity="0.25" '
            f'transform="rotate(-20 100 104)"/>'
            f'<path d="M150 62 C160 44 176 40 184 42 C180 60 166 68 150 62 Z" fill="{SAGE}"/>'
            + shine(74, 94, 12))


def fish():
    return (f'<path d="M40 100 C70 50 140 50 160 100 C140 150 70 150 40 100 Z" fill="{SKY}"/>'
            f'<polygon points="150,100 188,70 184,130" fill="{LAVENDER}"/>'
            f'<path d="M96 70 C104 86 104 114 96 130" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="6" fill="none"/><circle cx="66" cy="94" r="8" fill="{INK}"/>'
            f'<circle cx="64" cy="92" r="3" fill="{WHITE}"/>')


def shell():
    ribs = "".join(f'<path d="M100 170 L{100 + 70 * math.cos(math.radians(a)):.0f} '
                   f'{150 - 110 * math.sin(math.radians(a)):.0f}" stroke="{ROSE}" '
                   f'stroke-opacity="0.45" stroke-width="5"/>' for a in range(30, 160, 25))
    return (f'<path d="M100 170 L30 100 C40 40 160 40 170 100 Z" fill="{BLUSH}"/>' + ribs +
            f'<rect x="82" y="164" width="36" height="16" rx="8" fill="{PEACH}"/>')


def rocket():
    return (f'<path d="M100 20 C140 50 146 110 128 150 H72 C54 110 60 50 100 20 Z" '
            f'fill="{CREAM}"/><circle cx="100" cy="84" r="18" fill="{SKY}"/>'
            f'<circle cx="100" cy="84" r="18" fill="none" stroke="{LAVENDER}" stroke-width="6"/>'
            f'<polygon points="72,112 44,156 72,150" fill="{ROSE}"/>'
            f'<polygon points="128,112 156,156 128,150" fill="{ROSE}"/>'
            f'<path d="M82 150 C84 170 94 182 100 186 C106 182 116 170 118 150 Z" '
            f'fill="{PEACH}"/>')


def planet():
    return (f'<circle cx="100" cy="100" r="52" fill="{LAVENDER}"/>'
            f'<path d="M60 84 C80 92 120 92 146 82" stroke="{WHITE}" stroke-opacity="0.35" '
            f'stroke-width="10" fill="none"/>'
            f'<ellipse cx="100" cy="104" rx="86" ry="22" fill="none" stroke="{BUTTER}" '
            f'stroke-width="10" transform="rotate(-16 100 104)"/>' + shine(82, 78, 10))


def butterfly():
    return (f'<ellipse cx="62" cy="76" rx="40" ry="46" fill="{LAVENDER}" '
            f'transform="rotate(-20 62 76)"/><ellipse cx="138" cy="76" rx="40" ry="46" '
            f'fill="{LAVENDER}" transform="rotate(20 138 76)"/>'
            f'<ellipse cx="70" cy="138" rx="28" ry="32" fill="{BLUSH}"/>'
            f'<ellipse cx="130" cy="138" rx="28" ry="32" fill="{BLUSH}"/>'
            f'<circle cx="62" cy="76" r="12" fill="{WHITE}" fill-opacity="0.6"/>'
            f'<circle cx="138" cy="76" r="12" fill="{WHITE}" fill-opacity="0.6"/>'
            f'<rect x="92" y="56" width="16" height="110" rx="8" fill="{INK}" fill-opacity="0.8"/>'
            f'<path d="M96 58 L80 30 M104 58 L120 30" stroke="{INK}" stroke-opacity="0.8" '
            f'stroke-width="5" stroke-linecap="round"/>')


def teapot():
    return (f'<path d="M150 92 C178 92 182 128 150 134" stroke="{SAGE}" stroke-width="12" '
            f'fill="none"/><path d="M50 108 L22 78 L30 72 L62 98 Z" fill="{SAGE}"/>'
            f'<ellipse cx="100" cy="118" rx="58" ry="52" fill="{MINT}"/>'
            f'<rect x="58" y="160" width="84" height="12" rx="6" fill="{SAGE}"/>'
            f'<path d="M66 78 C80 58 120 58 134 78 Z" fill="{SAGE}"/>'
            f'<circle cx="100" cy="58" r="10" fill="{ROSE}"/>'
            f'<circle cx="100" cy="122" r="16" fill="{BLUSH}"/>' + shine(74, 104, 10))


def book():
    return (f'<path d="M100 50 C80 38 46 36 26 44 V160 C46 152 80 154 100 166 Z" fill="{SKY}"/>'
            f'<path d="M100 50 C120 38 154 36 174 44 V160 C154 152 120 154 100 166 Z" '
            f'fill="{LAVENDER}"/><path d="M42 70 C60 66 76 68 88 74 M42 94 C60 90 76 92 88 98 '
            f'M112 74 C124 68 140 66 158 70 M112 98 C124 92 140 90 158 94" stroke="{WHITE}" '
            f'stroke-opacity="0.6" stroke-width="6" stroke-linecap="round" fill="none"/>'
            f'<path d="M100 50 V166" stroke="{INK}" stroke-opacity="0.3" stroke-width="4"/>')


def mushroom():
    return (f'<path d="M78 104 H122 L128 170 C112 178 88 178 72 170 Z" fill="{CREAM}"/>'
            f'<path d="M24 110 C24 40 176 40 176 110 Z" fill="{ROSE}"/>'
            f'<circle cx="70" cy="78" r="12" fill="{WHITE}"/><circle cx="118" cy="66" r="10" '
            f'fill="{WHITE}"/><circle cx="146" cy="94" r="9" fill="{WHITE}"/>'
            f'<circle cx="96" cy="96" r="7" fill="{WHITE}"/>')


def kite():
    return (f'<polygon points="100,20 152,84 100,150 48,84" fill="{BUTTER}"/>'
            f'<polygon points="100,20 152,84 100,84" fill="{ROSE}"/>'
            f'<polygon points="100,84 100,150 48,84" fill="{ROSE}"/>'
            f'<path d="M100 150 C90 166 116 172 104 188" stroke="{LAVENDER}" stroke-width="5" '
            f'fill="none" stroke-linecap="round"/><path d="M92 164 L84 156 L86 170 Z M110 178 '
            f'L120 172 L116 186 Z" fill="{SKY}"/>')


def candy():
    return (f'<polygon points="56,100 22,72 22,128" fill="{SKY}"/>'
            f'<polygon points="144,100 178,72 178,128" fill="{SKY}"/>'
            f'<circle cx="100" cy="100" r="48" fill="{ROSE}"/>'
            f'<path d="M70 70 C92 86 92 114 70 130 M100 52 C124 76 124 124 100 148 M130 70 '
            f'C150 90 150 110 130 130" stroke="{WHITE}" stroke-opacity="0.55" stroke-width="8" '
            f'fill="none"/>')


def lollipop():
    return (f'<rect x="94" y="110" width="12" height="80" rx="6" fill="{CREAM}"/>'
            f'<circle cx="100" cy="78" r="56" fill="{BUTTER}"/>'
            f'<path d="M100 78 m-8 0 a8 8 0 1 1 16 0 a20 20 0 1 1 -40 0 a32 32 0 1 1 64 0 '
            f'a44 44 0 1 1 -88 0" stroke="{ROSE}" stroke-width="9" fill="none"/>')


def anchor():
    return (f'<circle cx="100" cy="40" r="16" fill="none" stroke="{SKY}" stroke-width="10"/>'
            f'<rect x="92" y="54" width="16" height="118" rx="8" fill="{SKY}"/>'
            f'<rect x="62" y="76" width="76" height="14" rx="7" fill="{SKY}"/>'
            f'<path d="M36 120 C40 160 76 176 100 176 C124 176 160 160 164 120" '
            f'stroke="{SKY}" stroke-width="14" fill="none" stroke-linecap="round"/>'
            f'<polygon points="26,126 46,108 52,134" fill="{SKY}"/>'
            f'<polygon points="174,126 154,108 148,134" fill="{SKY}"/>')


def boat():
    return (f'<path d="M26 128 H174 L150 168 H50 Z" fill="{PEACH}"/>'
            f'<rect x="96" y="28" width="8" height="100" fill="{WOOD_DARK}"/>'
            f'<polygon points="108,34 166,118 108,118" fill="{CREAM}"/>'
            f'<polygon points="92,48 92,118 46,118" fill="{SKY}"/>'
            f'<path d="M20 178 C40 168 60 188 80 178 C100 168 120 188 140 178 C160 168 170 184 '
            f'184 178" stroke="{SKY}" stroke-width="6" fill="none" stroke-linecap="round"/>')


def bee():
    return (f'<ellipse cx="72" cy="64" rx="26" ry="34" fill="{SKY}" fill-opacity="0.7" '
            f'transform="rotate(-30 72 64)"/><ellipse cx="128" cy="64" rx="26" ry="34" '
            f'fill="{SKY}" fill-opacity="0.7" transform="rotate(30 128 64)"/>'
            f'<ellipse cx="100" cy="116" rx="58" ry="46" fill="{BUTTER}"/>'
            f'<path d="M84 74 V158 M116 74 V158" stroke="{INK}" stroke-opacity="0.75" '
            f'stroke-width="14"/><circle cx="52" cy="108" r="6" fill="{INK}"/>'
            f'<polygon points="156,116 176,110 160,126" fill="{INK}" fill-opacity="0.75"/>')


def snowman():
    return (f'<circle cx="100" cy="138" r="46" fill="#EAF5FF"/>'
            f'<circle cx="100" cy="72" r="32" fill="#EAF5FF"/>'
            f'<path d="M62 158 C80 176 120 176 138 158" stroke="{SKY}" stroke-width="8" '
            f'fill="none" stroke-linecap="round"/>'
            f'<rect x="70" y="96" width="60" height="14" rx="7" fill="{ROSE}"/>'
            f'<rect x="112" y="100" width="14" height="36" rx="7" fill="{ROSE}"/>'
            f'<polygon points="100,74 130,80 100,84" fill="{PEACH}"/>'
            f'<circle cx="90" cy="64" r="4" fill="{INK}"/><circle cx="110" cy="64" r="4" '
            f'fill="{INK}"/><path d="M70 44 H130 L120 30 H80 Z" fill="{INK}" fill-opacity="0.75"/>')


def cactus():
    return (f'<polygon points="56,140 144,140 132,186 68,186" fill="{PEACH}"/>'
            f'<rect x="50" y="132" width="100" height="16" rx="6" fill="{WOOD}"/>'
            f'<rect x="82" y="36" width="36" height="100" rx="18" fill="{SAGE}"/>'
            f'<path d="M82 96 H64 C56 96 52 90 52 82 V64" stroke="{SAGE}" stroke-width="20" '
            f'fill="none" stroke-linecap="round"/><path d="M118 80 H134 C142 80 146 74 146 66 '
            f'V54" stroke="{SAGE}" stroke-width="20" fill="none" stroke-linecap="round"/>'
            f'<circle cx="100" cy="34" r="9" fill="{ROSE}"/>')


def candle():
    return (f'<rect x="72" y="70" width="56" height="106" rx="10" fill="{BLUSH}"/>'
            f'<rect x="72" y="70" width="18" height="106" rx="9" fill="{WHITE}" '
            f'fill-opacity="0.4"/><path d="M100 20 C118 40 116 58 100 64 C84 58 82 40 100 20 Z" '
            f'fill="{PEACH}"/><path d="M100 36 C108 46 106 56 100 58 C94 56 92 46 100 36 Z" '
            f'fill="{BUTTER}"/><ellipse cx="100" cy="178" rx="48" ry="10" fill="{WOOD}"/>')


def ice_cream():
    return (f'<polygon points="64,104 136,104 100,186" fill="{WOOD}"/>'
            f'<path d="M76 112 L118 150 M124 112 L88 150" stroke="{WOOD_DARK}" '
            f'stroke-opacity="0.5" stroke-width="5"/>'
            f'<circle cx="78" cy="92" r="30" fill="{MINT}"/><circle cx="122" cy="92" r="30" '
            f'fill="{BLUSH}"/><circle cx="100" cy="60" r="32" fill="{BUTTER}"/>'
            f'<circle cx="104" cy="26" r="10" fill="{ROSE}"/>' + shine(90, 50, 8))


def watermelon():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="4" ry="7" fill="{INK}"/>'
                    for x, y in ((70, 96), (100, 104), (130, 96), (86, 76), (116, 76)))
    return (f'<path d="M20 60 H180 C180 120 140 160 100 160 C60 160 20 120 20 60 Z" '
            f'fill="{SAGE}"/><path d="M32 60 H168 C168 112 136 146 100 146 C64 146 32 112 32 60 '
            f'Z" fill="{ROSE}"/>' + seeds)


def umbrella():
    return (f'<path d="M100 96 V164 C100 180 76 180 76 164" stroke="{INK}" stroke-opacity="0.7" '
            f'stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="M20 100 C20 30 180 30 180 100 C166 88 148 88 140 100 C128 88 112 88 100 '
            f'100 C88 88 72 88 60 100 C52 88 34 88 20 100 Z" fill="{SKY}"/>'
            f'<path d="M60 100 C64 60 80 40 100 34 C120 40 136 60 140 100" fill="{LAVENDER}" '
            f'fill-opacity="0.7"/>')


def cloud():
    return (f'<path d="M46 140 C20 140 20 100 48 98 C46 64 96 56 106 84 C120 62 160 72 154 104 '
            f'C182 106 180 140 154 140 Z" fill="{SKY}"/>'
            f'<path d="M60 120 C60 100 84 96 92 108" stroke="{WHITE}" stroke-opacity="0.6" '
            f'stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="M46 140 H154" stroke="{LAVENDER}" stroke-width="6" stroke-linecap="round"/>'
            + "".join(f'<path d="M{x} 156 L{x - 6} 174" stroke="{SKY}" stroke-width="8" '
                      f'stroke-linecap="round"/>' for x in (70, 100, 130)))


def gift():
    return (f'<rect x="36" y="86" width="128" height="90" rx="10" fill="{LAVENDER}"/>'
            f'<rect x="28" y="66" width="144" height="32" rx="8" fill="{LAVENDER}"/>'
            f'<rect x="90" y="66" width="20" height="110" fill="{ROSE}"/>'
            f'<path d="M100 66 C80 30 50 40 62 62 Z M100 66 C120 30 150 40 138 62 Z" '
            f'fill="{ROSE}"/><rect x="28" y="66" width="144" height="10" rx="5" fill="{WHITE}" '
            f'fill-opacity="0.35"/>')


def balloon():
    return (f'<path d="M100 146 C70 130 52 100 56 72 C60 40 140 40 144 72 C148 100 130 130 100 '
            f'146 Z" fill="{ROSE}"/><polygon points="92,152 108,152 100,142" fill="{ROSE}"/>'
            f'<path d="M100 152 C90 166 110 174 100 190" stroke="{INK}" stroke-opacity="0.5" '
            f'stroke-width="4" fill="none"/>' + shine(80, 72, 12))


def heart_shape(cx=100, cy=100, s=1.0, fill=ROSE):
    return (f'<path transform="translate({cx} {cy}) scale({s})" d="M0 60 C-70 10 -60 -60 0 -30 '
            f'C60 -60 70 10 0 60 Z" fill="{fill}"/>')


def heart():
    return heart_shape(100, 104, 1.2) + shine(70, 78, 10)


def star():
    return (f'<polygon points="{star_points(100, 104, 80, 34)}" fill="{BUTTER}"/>'
            + shine(88, 84, 9))


def moon():
    return (f'<path d="M120 24 C70 30 44 78 58 124 C72 166 124 182 160 160 C118 158 88 126 92 '
            f'86 C94 56 108 36 120 24 Z" fill="{BUTTER}"/>'
            f'<circle cx="150" cy="60" r="6" fill="{LAVENDER}"/>'
            f'<circle cx="166" cy="100" r="4" fill="{LAVENDER}"/>')


def mitten():
    return (f'<path d="M60 176 V84 C60 40 140 40 140 84 V176 Z" fill="{ROSE}"/>'
            f'<path d="M60 110 C36 110 30 80 48 70 C58 66 64 74 64 84" fill="{ROSE}"/>'
            f'<rect x="54" y="150" width="92" height="30" rx="8" fill="{CREAM}"/>'
            f'<path d="M72 96 H128 M72 120 H128" stroke="{WHITE}" stroke-opacity="0.5" '
            f'stroke-width="6" stroke-dasharray="8 8"/>')


def cherry_blossom():
    petals = "".join(f'<ellipse cx="100" cy="62" rx="26" ry="36" fill="{BLUSH}" '
                     f'transform="rotate({a} 100 100)"/>' for a in range(0, 360, 72))
    return petals + (f'<circle cx="100" cy="100" r="18" fill="{ROSE}"/>'
                     f'<circle cx="100" cy="100" r="8" fill="{BUTTER}"/>')


def sun():
    rays = "".join(f'<rect x="94" y="14" width="12" height="30" rx="6" fill="{PEACH}" '
                   f'transform="rotate({a} 100 100)"/>' for a in range(0, 360, 45))
    return rays + f'<circle cx="100" cy="100" r="48" fill="{BUTTER}"/>' + shine(84, 84, 10)


MOTIFS = {f.__name__: f for f in (
    leaf, acorn, snowflake, pine, paw, bone, note, pencil, apple, croissant, cupcake, tent,
    campfire, strawberry, lemon, fish, shell, rocket, planet, butterfly, teapot, book,
    mushroom, kite, candy, lollipop, anchor, boat, bee, snowman, cactus, candle, ice_cream,
    watermelon, umbrella, cloud, gift, balloon, heart, star, moon, mitten, cherry_blossom, sun)}


def motif(name, cx, cy, size):
    """The motif `name` drawn `size` wide with its centre at (cx, cy)."""
    s = size / 200
    return (f'<g transform="translate({cx - 100 * s:.1f} {cy - 100 * s:.1f}) scale({s:.3f})">'
            f'{MOTIFS[name]()}</g>')
