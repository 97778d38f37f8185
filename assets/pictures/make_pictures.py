#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Vocanto developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes Vocanto's pictures as SVG files into the directory of this script.

    python3 assets/pictures/make_pictures.py

Everything is drawn here from shapes, with nothing but the standard library: the background tile,
the five picture buttons with their hover versions, the sixteen pictures of the mouse animation,
the program icon, and the icons of Vocanto's two file types (written to assets/icons/, since the
program itself does not show them). The SVG keeps to what Qt SVG renders (SVG 1.1 / Tiny shapes, paths, linear
and radial gradients, opacity, transforms): no text, no filters, no CSS, no clipping, no images.

The mouse animation is the one picture with rules to keep. The main window draws the whole scene
(mouse1.svg, 303 x 169) at the start of every loop and then, every 250 ms, one smaller patch on
top of it without clearing anything, each at a fixed offset. So every patch is a crop of the
scene with the mouse at its new place, and the crop must reach over the mouse of the frame before,
or that mouse would stay behind as a ghost. The script works these crops out and stops with an
error when one of them would not do.
"""

import math
import os
import random
import sys

OUT_DIR = os.path.dirname(os.path.abspath(__file__))
ICON_DIR = os.path.join(os.path.dirname(OUT_DIR), "icons")

# Outline colour shared by every drawing, so that all pictures look drawn by the same hand.
INK = "#4a3f55"


def num(v):
    """A coordinate as short text: at most two decimals, no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def svg(width, height, body, view=None):
    if view is None:
        view = (0, 0, width, height)
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{num(width)}" '
        f'height="{num(height)}" viewBox="{" ".join(num(v) for v in view)}">\n'
        f"{body}</svg>\n"
    )


def write(name, text, directory=OUT_DIR):
    with open(os.path.join(directory, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# --------------------------------------------------------------------------------------------
# Colours


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c))) for c in (r, g, b))


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return hexc(*(x + (y - x) * t for x, y in zip(a, b)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


class Defs:
    """Collects gradients for one file and hands out their ids."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.items = []

    def _id(self):
        return f"{self.prefix}{len(self.items)}"

    def linear(self, x1, y1, x2, y2, stops):
        gid = self._id()
        body = "".join(
            f'<stop offset="{num(o)}" stop-color="{c}"'
            + (f' stop-opacity="{num(a)}"' if a != 1 else "")
            + "/>"
            for o, c, a in stops
        )
        self.items.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" '
            f'y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">{body}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops, transform=None):
        gid = self._id()
        body = "".join(
            f'<stop offset="{num(o)}" stop-color="{c}"'
            + (f' stop-opacity="{num(a)}"' if a != 1 else "")
            + "/>"
            for o, c, a in stops
        )
        extra = f' gradientTransform="{transform}"' if transform else ""
        self.items.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" '
            f'cy="{num(cy)}" r="{num(r)}"{extra}>{body}</radialGradient>'
        )
        return f"url(#{gid})"

    def vertical(self, y1, y2, c1, c2):
        """From colour c1 at y1 down to c2 at y2."""
        return self.linear(0, y1, 0, y2, [(0, c1, 1), (1, c2, 1)])

    def render(self):
        if not self.items:
            return ""
        return "<defs>\n" + "\n".join(self.items) + "\n</defs>\n"


def stroke(width=2, colour=INK):
    return (
        f'stroke="{colour}" stroke-width="{num(width)}" stroke-linejoin="round" '
        f'stroke-linecap="round"'
    )


def soft_ellipse(defs, cx, cy, rx, ry, colour, alpha, middle=0.55):
    """An ellipse that fades out to its edge: shadows and glows without filters. `middle` is the
    share of the full opacity left halfway out; a glow keeps more of it than a shadow."""
    fill = defs.radial(
        0, 0, 1, [(0, colour, alpha), (0.55, colour, alpha * middle), (1, colour, 0)],
        transform=f"matrix({num(rx)} 0 0 {num(ry)} {num(cx)} {num(cy)})",
    )
    return (
        f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" '
        f'fill="{fill}"/>\n'
    )


# --------------------------------------------------------------------------------------------
# Background tile: light linen, 120 x 100, seamless because every thread runs across the whole
# tile and every fleck that crosses an edge is drawn again on the other side.

TILE_W, TILE_H = 120, 100


def background():
    rnd = random.Random(20240917)
    base = "#f3eedf"
    thread = "#b8a98a"
    parts = [f'<rect x="0" y="0" width="{TILE_W}" height="{TILE_H}" fill="{base}"/>\n']
    # Threads one pixel wide on whole pixels, so they stay crisp when laid edge to edge.
    for y in range(0, TILE_H, 2):
        a = rnd.uniform(0.05, 0.16)
        parts.append(
            f'<rect x="0" y="{y}" width="{TILE_W}" height="1" fill="{thread}" '
            f'fill-opacity="{num(a)}"/>\n'
        )
    for x in range(1, TILE_W, 2):
        a = rnd.uniform(0.04, 0.13)
        parts.append(
            f'<rect x="{x}" y="0" width="1" height="{TILE_H}" fill="{thread}" '
            f'fill-opacity="{num(a)}"/>\n'
        )
    # Slubs: short thicker bits of thread, some light, some dark, wrapped around the edges.
    for _ in range(26):
        horizontal = rnd.random() < 0.6
        length = rnd.randint(5, 14)
        if horizontal:
            x, y = rnd.randint(0, TILE_W - 1), rnd.randrange(0, TILE_H, 2)
            w, h = length, 1
        else:
            x, y = rnd.randrange(1, TILE_W, 2), rnd.randint(0, TILE_H - 1)
            w, h = 1, length
        light = rnd.random() < 0.45
        colour = "#ffffff" if light else "#9c8b6b"
        a = rnd.uniform(0.25, 0.45) if light else rnd.uniform(0.08, 0.16)
        for ox in (-TILE_W, 0, TILE_W):
            for oy in (-TILE_H, 0, TILE_H):
                xx, yy = x + ox, y + oy
                if xx + w <= 0 or yy + h <= 0 or xx >= TILE_W or yy >= TILE_H:
                    continue
                parts.append(
                    f'<rect x="{xx}" y="{yy}" width="{w}" height="{h}" fill="{colour}" '
                    f'fill-opacity="{num(a)}"/>\n'
                )
    write("background.svg", svg(TILE_W, TILE_H, "".join(parts)))


# --------------------------------------------------------------------------------------------
# Picture buttons: 100 x 92, centred in their 120 x 100 cell (cell x 10..110, y 4..96). Each
# motif is drawn in a 100 x 57 design box and scaled by 1.12 into picture y 1..65 (cell y 5..69);
# below that the picture is transparent, because the program writes the button's caption into
# cell y 70..85 when the mouse is over the button.

BTN_W, BTN_H = 100, 92
MOTIF_SCALE = 1.12
MOTIF_TOP = 1


def button_user(d, c):
    skin = c("#f6cda6")
    shirt = c("#5a9ad8")
    hair = c("#8a5a3a")
    o = []
    o.append(
        f'<path d="M26,55 C26,42 35,35.5 50,35.5 C65,35.5 74,42 74,55 Z" '
        f'fill="{d.vertical(35, 55, lighten(shirt, 0.15), darken(shirt, 0.12))}" '
        f'{stroke()}/>\n'
    )
    o.append(f'<path d="M43,36.2 L50,44 L57,36.2 Z" fill="{c("#ffffff")}" {stroke(1.5)}/>\n')
    o.append(f'<path d="M46,31 L46,37 L54,37 L54,31 Z" fill="{skin}" {stroke(1.5)}/>\n')
    o.append(
        f'<circle cx="50" cy="20.5" r="13.5" '
        f'fill="{d.radial(46, 16, 16, [(0, lighten(skin, 0.25), 1), (1, skin, 1)])}" '
        f'{stroke()}/>\n'
    )
    o.append(
        f'<path d="M36.8,19.5 C36.5,10.5 43,6.5 50.5,6.8 C58.5,7 64,12 63.4,19.5 '
        f'C60,15.2 54.5,13.8 49,14.8 C44.8,15.5 40,17.2 36.8,19.5 Z" fill="{hair}" '
        f'{stroke(1.6)}/>\n'
    )
    o.append(f'<circle cx="44.8" cy="22" r="1.6" fill="{INK}"/>\n')
    o.append(f'<circle cx="55.2" cy="22" r="1.6" fill="{INK}"/>\n')
    o.append(f'<circle cx="41.5" cy="26.3" r="2.4" fill="{c("#f29a9a")}" fill-opacity="0.55"/>\n')
    o.append(f'<circle cx="58.5" cy="26.3" r="2.4" fill="{c("#f29a9a")}" fill-opacity="0.55"/>\n')
    o.append(f'<path d="M45,27 Q50,31.5 55,27" fill="none" {stroke(1.6)}/>\n')
    o.append(
        f'<path d="M31,47 C32,42 36,39.5 41,38.5" fill="none" stroke="#ffffff" '
        f'stroke-opacity="0.45" stroke-width="2.2" stroke-linecap="round"/>\n'
    )
    return "".join(o)


def button_enter(d, c):
    paper = c("#fffdf4")
    o = ['<g transform="rotate(-6 45 32)">\n']
    o.append(
        f'<rect x="18" y="13" width="54" height="38" rx="3" '
        f'fill="{d.vertical(13, 51, paper, c("#f3ecd6"))}" {stroke()}/>\n'
    )
    o.append(f'<path d="M22,21 L68,21" stroke="{c("#e26a5e")}" stroke-width="1.4"/>\n')
    for y in (28.5, 35.5, 42.5):
        o.append(f'<path d="M22,{y} L68,{y}" stroke="{c("#8fb6e0")}" stroke-width="1"/>\n')
    # Handwriting on the first line, as far as the pencil has got.
    o.append(
        f'<path d="M24,27 c1.5,-3 2.5,-3 3,0 c0.6,2.5 2,2.5 3,-0.5 c1,-3 2.4,-3 3,0 '
        f'c0.7,2.6 2.2,2.4 3.2,-0.4 c0.8,-2.4 2.2,-2.6 3,0 c0.6,2 1.8,2.2 2.8,0.6" fill="none" '
        f'stroke="{c("#3a5f9e")}" stroke-width="1.3" stroke-linecap="round" '
        f'stroke-linejoin="round"/>\n'
    )
    o.append(
        f'<path d="M24,34 c1.2,-2.6 2.4,-2.6 3,0 c0.6,2.2 1.8,2.2 2.6,-0.2 c0.8,-2.4 2,-2.4 2.8,0" '
        f'fill="none" stroke="{c("#3a5f9e")}" stroke-width="1.3" stroke-linecap="round" '
        f'stroke-linejoin="round"/>\n'
    )
    o.append("</g>\n")
    # The pencil, drawn along the x axis from its tip and turned into place.
    wood = c("#f1c98f")
    yellow = c("#f7c234")
    o.append('<g transform="translate(53 36.5) rotate(-48)">\n')
    o.append(f'<path d="M0,0 L10,-4.6 L10,4.6 Z" fill="{wood}" {stroke(1.5)}/>\n')
    o.append(f'<path d="M0,0 L3.4,-1.6 L3.4,1.6 Z" fill="{INK}"/>\n')
    body = d.linear(0, -4.6, 0, 4.6, [(0, lighten(yellow, 0.3), 1), (0.5, yellow, 1),
                                       (1, darken(yellow, 0.15), 1)])
    o.append(f'<path d="M10,-4.6 L33,-4.6 L33,4.6 L10,4.6 Z" fill="{body}" {stroke(1.5)}/>\n')
    o.append(f'<path d="M10,-1.5 L33,-1.5 M10,1.5 L33,1.5" stroke="{darken(yellow, 0.2)}" '
             f'stroke-width="0.8"/>\n')
    o.append(f'<path d="M33,-4.6 L37,-4.6 L37,4.6 L33,4.6 Z" fill="{c("#c9ccd6")}" '
             f'{stroke(1.5)}/>\n')
    o.append(
        f'<path d="M37,-4.6 L40,-4.6 C42.5,-4.6 43,-2.5 43,0 C43,2.5 42.5,4.6 40,4.6 '
        f'L37,4.6 Z" fill="{c("#f0a0b0")}" {stroke(1.5)}/>\n'
    )
    o.append("</g>\n")
    return "".join(o)


def button_learn(d, c):
    cover = c("#47a878")
    page = c("#fffdf4")
    o = []
    o.append(
        f'<path d="M50,31 C40,26 26,25.5 13,28.5 L13,54 C26,51 40,51.5 50,56 '
        f'C60,51.5 74,51 87,54 L87,28.5 C74,25.5 60,26 50,31 Z" '
        f'fill="{d.vertical(26, 56, lighten(cover, 0.1), darken(cover, 0.15))}" '
        f'{stroke()}/>\n'
    )
    left = "M50,28 C41,23 29,22.5 17.5,25 L17.5,50.5 C29,48 41,48.5 50,53 Z"
    right = "M50,28 C59,23 71,22.5 82.5,25 L82.5,50.5 C71,48 59,48.5 50,53 Z"
    for outline, outer in ((left, 17), (right, 83)):
        fill = d.linear(outer, 0, 50, 0, [(0, page, 1), (1, c("#ece3c8"), 1)])
        o.append(f'<path d="{outline}" fill="{fill}" {stroke(1.6)}/>\n')
    line = c("#a9b8cc")
    for i in range(4):
        y = 31 + i * 4.6
        o.append(f'<path d="M22,{num(y)} C30,{num(y - 1.6)} 38,{num(y - 1.2)} 45.5,{num(y + 1.6)}" '
                 f'fill="none" stroke="{line}" stroke-width="1.1" stroke-linecap="round"/>\n')
        o.append(f'<path d="M78,{num(y)} C70,{num(y - 1.6)} 62,{num(y - 1.2)} 54.5,{num(y + 1.6)}" '
                 f'fill="none" stroke="{line}" stroke-width="1.1" stroke-linecap="round"/>\n')
    o.append(f'<path d="M56,50 L56,56.6 L58.5,54.6 L61,56.6 L61,49.2 Z" fill="{c("#e0584f")}" '
             f'{stroke(1.2)}/>\n')
    # The lightbulb of a bright idea above the book.
    glass = c("#ffe066")
    o.append(f'<path d="M44.3,10.5 L39,8.8 M55.7,10.5 L61,8.8 M44.8,4.4 L41,1.5 M55.2,4.4 L59,1.5" '
             f'stroke="{c("#f2a93b")}" stroke-width="1.6" stroke-linecap="round"/>\n')
    lit = d.radial(48.5, 7, 9, [(0, "#ffffff", 1), (0.35, lighten(glass, 0.4), 1), (1, glass, 1)])
    o.append(
        f'<path d="M50,1.8 C54.6,1.8 57.6,5.2 57.6,9.2 C57.6,12.3 55.4,13.8 54.4,16 '
        f'L45.6,16 C44.6,13.8 42.4,12.3 42.4,9.2 C42.4,5.2 45.4,1.8 50,1.8 Z" fill="{lit}" '
        f'{stroke(1.5)}/>\n'
    )
    o.append(f'<path d="M45.8,16 L54.2,16 L54.2,20.6 C54.2,22 52.8,23 51.5,23 L48.5,23 '
             f'C47.2,23 45.8,22 45.8,20.6 Z" fill="{c("#b7bcc9")}" {stroke(1.4)}/>\n')
    o.append(f'<path d="M45.8,18.4 L54.2,18.4" stroke="{INK}" stroke-width="0.9"/>\n')
    return "".join(o)


def button_training(d, c):
    red = c("#e0584f")
    white = c("#fffdf4")
    cx, cy = 45, 30
    o = []
    rings = [(25.5, red), (20, white), (14.5, red), (9, white), (4.2, c("#f7c234"))]
    for i, (r, col) in enumerate(rings):
        fill = d.radial(cx - r * 0.3, cy - r * 0.35, r * 1.3,
                        [(0, lighten(col, 0.25), 1), (1, darken(col, 0.06), 1)])
        width = 2 if i == 0 else 1.1
        o.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {stroke(width)}/>\n')
    o.append(f'<path d="M{cx - 17},{cy - 13} A21,21 0 0 1 {cx + 2},{cy - 21.5}" fill="none" '
             f'stroke="#ffffff" stroke-opacity="0.55" stroke-width="2.2" '
             f'stroke-linecap="round"/>\n')
    # The arrow in the bull's eye, flying in from the upper right.
    ang = math.atan2(-22, 36)
    o.append(f'<g transform="translate({num(cx)} {num(cy)}) rotate({num(math.degrees(ang))})">\n')
    length = math.hypot(36, 22)
    o.append(f'<path d="M1,0 L{num(length)},0" stroke="{INK}" stroke-width="4.4" '
             f'stroke-linecap="round"/>\n')
    o.append(f'<path d="M1,0 L{num(length)},0" stroke="{c("#a9764a")}" stroke-width="2.2" '
             f'stroke-linecap="round"/>\n')
    fl = c("#4f8fd6")
    for s in (-1, 1):
        o.append(
            f'<path d="M{num(length - 11)},0 L{num(length - 4)},{num(7 * s)} '
            f'L{num(length + 2)},{num(7 * s)} L{num(length - 4)},0 Z" fill="{fl}" {stroke(1.4)}/>\n'
        )
    o.append("</g>\n")
    return "".join(o)


def button_statistic(d, c):
    o = []
    o.append(
        f'<rect x="17" y="8" width="68" height="46" rx="4" fill="{c("#fffdf4")}" '
        f'fill-opacity="0.9" {stroke(1.6)}/>\n'
    )
    for y in (18, 28, 38):
        o.append(f'<path d="M22,{y} L80,{y}" stroke="{c("#c9d3e0")}" stroke-width="1" '
                 f'stroke-dasharray="2 2"/>\n')
    bars = [(24, 14, "#5a9ad8"), (37, 22, "#47a878"), (50, 30, "#f2a93b"), (63, 39, "#e0584f")]
    base = 48
    for x, h, col in bars:
        col = c(col)
        top = base - h
        fill = d.linear(x, 0, x + 11, 0, [(0, lighten(col, 0.25), 1), (1, darken(col, 0.1), 1)])
        o.append(
            f'<path d="M{x},{base} L{x},{top + 2.5} Q{x},{top} {x + 2.5},{top} '
            f'L{x + 8.5},{top} Q{x + 11},{top} {x + 11},{top + 2.5} L{x + 11},{base} Z" '
            f'fill="{fill}" {stroke(1.5)}/>\n'
        )
        o.append(f'<path d="M{x + 2.6},{base - 1.5} L{x + 2.6},{top + 3}" stroke="#ffffff" '
                 f'stroke-opacity="0.5" stroke-width="1.6" stroke-linecap="round"/>\n')
    o.append(f'<path d="M21,48 L81,48" {stroke(2)}/>\n')
    return "".join(o)


BUTTONS = [button_user, button_enter, button_learn, button_training, button_statistic]


def button_picture(motif, hover):
    d = Defs("g")
    if hover:
        def c(col):
            return lighten(col, 0.18)
    else:
        def c(col):
            return col
    parts = []
    if hover:
        # A warm glow behind the motif, the motif lifted a little and its shadow left behind.
        parts.append(soft_ellipse(d, 50, 29, 44, 28, "#ffe680", 1, middle=0.9))
        parts.append(soft_ellipse(d, 50, 53.5, 27, 3.2, "#000000", 0.16))
        parts.append(f'<g transform="translate(0 -2.5)">\n{motif(d, c)}</g>\n')
    else:
        parts.append(soft_ellipse(d, 50, 54, 32, 3, "#000000", 0.26))
        parts.append(motif(d, c))
    place = (f"translate(50 {num(MOTIF_TOP)}) scale({num(MOTIF_SCALE)}) translate(-50 0)")
    body = f'<g transform="{place}">\n' + "".join(parts) + "</g>\n"
    return svg(BTN_W, BTN_H, d.render() + body)


def buttons():
    for i, motif in enumerate(BUTTONS, start=1):
        write(f"button{i}.svg", button_picture(motif, hover=False))
        write(f"obutton{i}.svg", button_picture(motif, hover=True))


# --------------------------------------------------------------------------------------------
# The mouse animation: a desk seen from the front and above, with a stack of books, a little pile
# of vocabulary cards and the odds and ends of a learner's desk; a mouse runs a figure of eight
# around the books and the cards and is back at its start after sixteen frames.

SCENE_W, SCENE_H = 303, 169

# Where the main window draws animation picture k + 1 for frame counter k, relative to the whole
# scene's place (120 + 24, 150 + 2): the window's offset table minus (24, 2).
WINDOW_OFFSETS = [
    (24, 2), (196, 4), (223, 18), (265, 48), (221, 67), (193, 109), (142, 52), (135, 38),
    (102, 21), (21, 21), (10, 38), (10, 51), (46, 73), (54, 84), (112, 47), (134, 10),
]
PATCH_ORIGINS = [(dx - 24, dy - 2) for dx, dy in WINDOW_OFFSETS]

# The mouse is drawn facing right in a 32 x 18 box and scaled into a 36 x 21 box; MOUSE_AT holds
# the top-left corner of that box in each frame.
MOUSE_SCALE = 1.125
MOUSE_W, MOUSE_H = 36, 21
MOUSE_AT = [
    (178, 8), (206, 22), (246, 50), (248, 74), (208, 112), (174, 112), (128, 80), (116, 42),
    (82, 24), (32, 40), (6, 58), (26, 78), (54, 92), (94, 90), (120, 56), (138, 12),
]
# Room left around the mouse box for antialiasing, so that no faint edge of an old mouse stays.
MOUSE_MARGIN = 2


def desk(d):
    o = []
    wood = d.linear(0, 0, 0, SCENE_H, [(0, "#e2c08c", 1), (1, "#eed5a8", 1)])
    o.append(f'<rect x="0" y="0" width="{SCENE_W}" height="{SCENE_H}" fill="{wood}"/>\n')
    rnd = random.Random(7)
    for i in range(15):
        y = 6 + i * 11 + rnd.uniform(-2.5, 2.5)
        pts = []
        x = 4.0
        while x < SCENE_W - 4:
            pts.append((x, y + math.sin(x / rnd.uniform(22, 40) + i) * rnd.uniform(0.6, 1.8)))
            x += 12
        pts.append((SCENE_W - 4, y))
        dpath = "M" + " L".join(f"{num(px)},{num(py)}" for px, py in pts)
        alpha, width = rnd.uniform(0.12, 0.24), rnd.uniform(0.6, 1.3)
        o.append(f'<path d="{dpath}" fill="none" stroke="#b98b52" stroke-opacity="{num(alpha)}" '
                 f'stroke-width="{num(width)}"/>\n')
    # The desk's edge: a darker rim and a light bevel just inside it.
    o.append(f'<rect x="1" y="1" width="{SCENE_W - 2}" height="{SCENE_H - 2}" fill="none" '
             f'stroke="#a97f4a" stroke-width="2"/>\n')
    o.append(f'<rect x="2.5" y="2.5" width="{SCENE_W - 5}" height="{SCENE_H - 5}" fill="none" '
             f'stroke="#ffffff" stroke-opacity="0.35" stroke-width="1"/>\n')
    return "".join(o)


def book(d, x, y, w, depth, thick, cover, band):
    """A closed book lying flat, its spine towards the viewer; (x, y) is its back-left corner."""
    o = []
    fy = y + depth  # where the top cover meets the spine
    # Top cover, with the page edges showing along its back.
    o.append(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(depth)}" rx="2" '
             f'fill="#fbf6e6" {stroke(1.4)}/>\n')
    fill = d.vertical(y, fy, lighten(cover, 0.14), cover)
    o.append(f'<rect x="{num(x)}" y="{num(y + 2.2)}" width="{num(w - 2.2)}" '
             f'height="{num(depth - 2.2)}" rx="2" fill="{fill}" {stroke(1.4)}/>\n')
    o.append(f'<rect x="{num(x + 7)}" y="{num(y + depth * 0.3)}" width="{num(w - 16)}" '
             f'height="{num(depth * 0.34)}" rx="1.5" fill="{band}" {stroke(1)}/>\n')
    o.append(f'<path d="M{num(x + 13)},{num(y + depth * 0.47)} L{num(x + w - 15)},'
             f'{num(y + depth * 0.47)}" stroke="{darken(band, 0.45)}" stroke-width="1.3" '
             f'stroke-dasharray="6 2 9 2" stroke-linecap="round"/>\n')
    # The spine: rounded, in the cover's colour, with two gilt bands.
    spine = darken(cover, 0.12)
    fill = d.vertical(fy, fy + thick, lighten(spine, 0.2), darken(spine, 0.15))
    o.append(f'<rect x="{num(x)}" y="{num(fy)}" width="{num(w)}" height="{num(thick)}" '
             f'rx="{num(thick * 0.35)}" fill="{fill}" {stroke(1.4)}/>\n')
    for bx in (x + 8, x + w - 11):
        o.append(f'<rect x="{num(bx)}" y="{num(fy + 1.5)}" width="3" height="{num(thick - 3)}" '
                 f'fill="{band}"/>\n')
    o.append(f'<path d="M{num(x + w * 0.35)},{num(fy + thick / 2)} L{num(x + w * 0.65)},'
             f'{num(fy + thick / 2)}" stroke="{band}" stroke-width="1.6" '
             f'stroke-linecap="round"/>\n')
    return "".join(o)


def scene_objects(d):
    o = []
    # Shadows first, so that nothing stands on a shadow of something else.
    o.append(soft_ellipse(d, 203, 101, 44, 7, "#6b4a22", 0.35))
    o.append(soft_ellipse(d, 88, 84, 30, 6, "#6b4a22", 0.28))
    o.append(soft_ellipse(d, 272, 157, 23, 5.5, "#6b4a22", 0.35))
    # Stack of two books with a wedge of cheese on top: what the mouse is after.
    o.append(book(d, 166, 58, 72, 30, 12, "#4f86c6", "#f4e7c5"))
    o.append(book(d, 171, 48, 62, 28, 10, "#d65f55", "#f7d774"))
    o.append(
        f'<path d="M179,55 L197,44.5 L200,51 L200,58 L179,58 Z" fill="#f7d154" {stroke(1.3)}/>\n'
        f'<path d="M179,55 L197,44.5 L200,51 Z" fill="#fbe58a" {stroke(1.3)}/>\n'
        f'<circle cx="186" cy="55.8" r="1.4" fill="#d9a92c"/>'
        f'<circle cx="193.5" cy="54" r="1.8" fill="#d9a92c"/>'
        f'<circle cx="196.5" cy="57" r="1" fill="#d9a92c"/>\n'
    )
    # A little pile of vocabulary cards with a pencil on it.
    cards = ((-9, -3, 1, "#fbe8a6"), (5, 2, -1, "#cfe4f7"), (-2, 0, 0, "#fffdf4"))
    for ang, dx, dy, colour in cards:
        cx, cy = 87 + dx, 74 + dy
        o.append(f'<g transform="rotate({ang} {cx} {cy})">'
                 f'<rect x="{cx - 23}" y="{cy - 10}" width="46" height="20" rx="1.5" '
                 f'fill="{colour}" {stroke(1.2)}/>')
        if colour == "#fffdf4":
            o.append(f'<path d="M{cx - 19},{cy - 5} L{cx + 19},{cy - 5}" stroke="#e26a5e" '
                     f'stroke-width="0.9"/>')
            for ly in (0, 4.5):
                o.append(f'<path d="M{cx - 19},{cy + ly} L{cx + 19},{cy + ly}" stroke="#9dbfe3" '
                         f'stroke-width="0.7"/>')
            o.append(f'<path d="M{cx - 17},{cy - 1.2} c1.2,-2 2,-2 2.5,0 c0.5,1.8 1.6,1.8 2.3,-0.2 '
                     f'c0.7,-2 1.7,-2 2.3,0 c0.6,1.6 1.6,1.6 2.2,0 M{cx - 5},{cy - 1.2} '
                     f'c1,-2 1.9,-2 2.4,0 c0.5,1.7 1.5,1.7 2.2,-0.1" fill="none" stroke="#3a5f9e" '
                     f'stroke-width="0.9" stroke-linecap="round"/>')
        o.append("</g>\n")
    o.append(pencil(d, 70, 86, 108, 69, 4.2))
    # Eraser, top left.
    o.append(soft_ellipse(d, 33, 25, 17, 3, "#6b4a22", 0.3))
    o.append(f'<path d="M15,13 L45,13 L47,16 L47,23 L17,23 L15,20 Z" fill="#c94f7a" '
             f'{stroke(1.3)}/>\n'
             f'<path d="M15,13 L45,13 L47,16 L17,16 Z" fill="#f08fb0" {stroke(1.3)}/>\n'
             f'<path d="M26,13 L28,16 L28,23 M36,13 L38,16 L38,23" fill="none" '
             f'stroke="#3f78c0" stroke-width="2.2"/>\n')
    # Sticky note, top right.
    o.append(f'<g transform="rotate(6 272 23)">'
             f'<rect x="254" y="7" width="36" height="32" fill="#fff27a" {stroke(1.2)}/>'
             f'<path d="M254,7 L290,7 L290,12 L254,12 Z" fill="#f5e35a"/>'
             f'<path d="M259,20 c2,-3 3,-3 4,0 c1,3 3,3 4,0 c1,-3 3,-3 4,0 M259,28 L282,28 '
             f'M259,33 L275,33" fill="none" stroke="#7a6a4a" stroke-width="1.1" '
             f'stroke-linecap="round"/></g>\n')
    # Mug of tea, bottom right; mx is the middle of the mug.
    mug, mx = "#5fae8c", 270
    handle = f"M{mx + 12},124 C{mx + 25},124 {mx + 25},146 {mx + 10},146"
    o.append(f'<path d="{handle}" fill="none" stroke="{INK}" stroke-width="5.4" '
             f'stroke-linecap="round"/><path d="{handle}" fill="none" stroke="{mug}" '
             f'stroke-width="2.6" stroke-linecap="round"/>\n')
    fill = d.linear(mx - 19, 0, mx + 19, 0, [(0, lighten(mug, 0.2), 1), (0.4, mug, 1),
                                             (1, darken(mug, 0.2), 1)])
    o.append(f'<path d="M{mx - 19},117 L{mx - 19},152 C{mx - 19},159 {mx + 19},159 {mx + 19},152 '
             f'L{mx + 19},117 Z" fill="{fill}" {stroke(1.5)}/>\n')
    o.append(f'<ellipse cx="{mx}" cy="117" rx="19" ry="5.5" fill="{lighten(mug, 0.15)}" '
             f'{stroke(1.5)}/>\n<ellipse cx="{mx}" cy="117.8" rx="15.5" ry="3.8" fill="#b0743c"/>\n'
             f'<ellipse cx="{mx - 4}" cy="116.8" rx="6" ry="1.2" fill="#ffffff" '
             f'fill-opacity="0.3"/>\n')
    o.append(f'<path d="M{mx - 13},130 L{mx - 13},148" stroke="#ffffff" stroke-opacity="0.35" '
             f'stroke-width="3" stroke-linecap="round"/>\n')
    # Ruler along the front edge.
    o.append(soft_ellipse(d, 166, 153, 74, 3.2, "#6b4a22", 0.25))
    o.append(f'<rect x="96" y="140" width="140" height="12" rx="1.5" '
             f'fill="{d.vertical(140, 152, "#f8e7b0", "#e9cf82")}" {stroke(1.3)}/>\n')
    ticks = []
    for i in range(27):
        x = 101 + i * 5
        h = 5 if i % 2 == 0 else 3
        ticks.append(f"M{x},140.8 L{x},{num(140.8 + h)}")
    o.append(f'<path d="{" ".join(ticks)}" stroke="{INK}" stroke-width="0.8"/>\n')
    # Pencil, bottom left.
    o.append(soft_ellipse(d, 46, 147, 36, 3.5, "#6b4a22", 0.25))
    o.append(pencil(d, 14, 154, 78, 134, 6))
    return "".join(o)


def pencil(d, x1, y1, x2, y2, width):
    """A pencil with its tip at (x1, y1) and its eraser end at (x2, y2)."""
    length = math.hypot(x2 - x1, y2 - y1)
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    h = width / 2
    tip = width * 1.6
    body_end = length - width * 1.3
    o = [f'<g transform="translate({num(x1)} {num(y1)}) rotate({num(ang)})">']
    o.append(f'<path d="M0,0 L{num(tip)},{num(-h)} L{num(tip)},{num(h)} Z" fill="#f1c98f" '
             f'{stroke(1)}/>')
    o.append(f'<path d="M0,0 L{num(tip * 0.35)},{num(-h * 0.35)} L{num(tip * 0.35)},'
             f'{num(h * 0.35)} Z" fill="{INK}"/>')
    fill = d.linear(0, -h, 0, h, [(0, "#fbe08a", 1), (0.5, "#f4bd2c", 1), (1, "#dca322", 1)])
    o.append(f'<rect x="{num(tip)}" y="{num(-h)}" width="{num(body_end - tip)}" '
             f'height="{num(width)}" fill="{fill}" {stroke(1)}/>')
    o.append(f'<rect x="{num(body_end)}" y="{num(-h)}" width="{num(width * 0.5)}" '
             f'height="{num(width)}" fill="#c9ccd6" {stroke(1)}/>')
    o.append(f'<rect x="{num(body_end + width * 0.5)}" y="{num(-h)}" width="{num(width * 0.8)}" '
             f'height="{num(width)}" rx="{num(h * 0.6)}" fill="#f0a0b0" {stroke(1)}/>')
    o.append("</g>\n")
    return "".join(o)


def mouse(d, x, y, facing_right, step):
    """The mouse in its box at (x, y); `step` 0 or 1 picks the legs and the tail."""
    sc = num(MOUSE_SCALE)
    if facing_right:
        place = f"translate({num(x)} {num(y)}) scale({sc})"
    else:
        place = f"translate({num(x + MOUSE_W)} {num(y)}) scale(-{sc} {sc})"
    fur = d.linear(0, 4, 0, 17, [(0, "#c3c1cc", 1), (1, "#8e8c9c", 1)])
    pink = "#eea3ae"
    tail = ("M7,12.5 C2.5,12.5 0.8,8.5 2.6,6 C3.6,4.6 2.4,3.2 0.9,3.8" if step == 0 else
            "M7,12.5 C3,13.5 0.5,11.5 1.2,8.5 C1.7,6.4 0.5,5.2 0.9,4")
    feet = ((9.5, 16.3), (21.5, 16.3)) if step == 0 else ((12.5, 16.3), (18.5, 16.3))
    o = [f'<g transform="{place}">']
    o.append(soft_ellipse(d, 16, 16.6, 12.5, 1.4, "#4a3418", 0.3))
    o.append(f'<path d="{tail}" fill="none" stroke="{INK}" stroke-width="2.2" '
             f'stroke-linecap="round"/><path d="{tail}" fill="none" stroke="{pink}" '
             f'stroke-width="1.1" stroke-linecap="round"/>')
    for fx, fy in feet:
        o.append(f'<ellipse cx="{fx}" cy="{fy}" rx="2.3" ry="1.1" fill="{pink}" {stroke(0.8)}/>')
    o.append(f'<ellipse cx="15" cy="10.5" rx="10" ry="5.8" fill="{fur}" {stroke(1)}/>')
    o.append(f'<path d="M19,6 C22,3.5 27,5 31.5,9.8 C28,13 22,14 19,12.5 Z" fill="{fur}" '
             f'{stroke(1)}/>')
    o.append(f'<path d="M12,6.3 C15,5.3 19,5.6 21,7.4" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.5" stroke-width="1.2" stroke-linecap="round"/>')
    o.append(f'<circle cx="21.5" cy="4.3" r="3.8" fill="#b3b1bd" {stroke(1)}/>')
    o.append(f'<circle cx="21.7" cy="4.5" r="2.2" fill="{pink}"/>')
    o.append(f'<circle cx="26.2" cy="8.2" r="1.15" fill="{INK}"/>'
             f'<circle cx="26.6" cy="7.8" r="0.4" fill="#ffffff"/>')
    o.append(f'<circle cx="31.2" cy="9.8" r="1.1" fill="#d46a7c"/>')
    o.append(f'<path d="M28.8,10.6 L31.8,9.2 M28.8,11.2 L31.8,12.4" stroke="#6d6878" '
             f'stroke-width="0.45" stroke-linecap="round"/>')
    o.append("</g>\n")
    return "".join(o)


def facing(k):
    """The mouse looks the way it has come, or the way it goes on when it has just turned."""
    n = len(MOUSE_AT)
    came = MOUSE_AT[k][0] - MOUSE_AT[k - 1][0]
    if abs(came) >= 6:
        return came > 0
    return MOUSE_AT[(k + 1) % n][0] - MOUSE_AT[k][0] > 0


def mouse_box(k):
    x, y = MOUSE_AT[k]
    m = MOUSE_MARGIN
    return (x - m, y - m, x + MOUSE_W + m, y + MOUSE_H + m)


def check_mouse_path():
    """Works out each patch's size and checks that the patches leave no trace of an old mouse.

    Patch k starts where the window puts it and reaches right and down as far as it must to
    cover the mouse of frame k and the mouse of frame k - 1. The whole scene is opaque and has
    straight edges on whole pixels, so laying the scene or a crop of it over itself again changes
    no pixel. Three of the window's offsets (frames 10 to 12) put a patch's left edge a little
    left of the scene; that strip lies outside the scene, is transparent and leaves the window's
    background as it is.
    """
    problems = []
    sizes = [(SCENE_W, SCENE_H)]
    for k in range(16):
        left, top, right, bottom = mouse_box(k)
        if left < 0 or top < 0 or right > SCENE_W or bottom > SCENE_H:
            problems.append(f"frame {k + 1}: the mouse at {MOUSE_AT[k]} leaves the scene")
    for k in range(1, 16):
        px, py = PATCH_ORIGINS[k]
        for j, what in ((k, "its own mouse"), (k - 1, "the mouse of the frame before")):
            left, top, _, _ = mouse_box(j)
            if left < px or top < py:
                problems.append(f"mouse{k + 1}.svg, placed at {PATCH_ORIGINS[k]}, cannot reach "
                                f"{what} at {MOUSE_AT[j]}")
        right = max(mouse_box(k)[2], mouse_box(k - 1)[2])
        bottom = max(mouse_box(k)[3], mouse_box(k - 1)[3])
        if py < 0 or right > SCENE_W or bottom > SCENE_H:
            problems.append(f"mouse{k + 1}.svg reaches out of the scene")
        sizes.append((right - px, bottom - py))
    if problems:
        sys.exit("make_pictures.py: the mouse animation does not work:\n  " + "\n  ".join(problems))
    return sizes


def mouse_frames():
    sizes = check_mouse_path()
    for k in range(16):
        d = Defs("m")
        body = desk(d) + scene_objects(d) + mouse(d, *MOUSE_AT[k], facing(k), k % 2)
        if k == 0:
            text = svg(SCENE_W, SCENE_H, d.render() + body)
        else:
            px, py = PATCH_ORIGINS[k]
            w, h = sizes[k]
            text = svg(w, h, d.render() + body, view=(px, py, w, h))
        write(f"mouse{k + 1}.svg", text)
    return sizes


# --------------------------------------------------------------------------------------------
# Program icon: the mouse of the animation peeping over a vocabulary card. Big simple shapes, so
# that it still reads as ears above a card at 16 x 16 pixels.


def icon():
    d = Defs("i")
    o = []
    o.append(f'<rect x="8" y="8" width="240" height="240" rx="52" '
             f'fill="{d.linear(0, 8, 0, 248, [(0, "#6fb3ee", 1), (1, "#2f6fb8", 1)])}"/>\n')
    o.append(f'<rect x="8" y="8" width="240" height="240" rx="52" fill="none" stroke="#1f4f8a" '
             f'stroke-width="6"/>\n')
    o.append(f'<path d="M40,30 C80,20 176,20 216,30 C200,60 56,60 40,30 Z" fill="#ffffff" '
             f'fill-opacity="0.18"/>\n')
    fur = d.linear(0, 40, 0, 170, [(0, "#d2d0da", 1), (1, "#9896a6", 1)])
    pink = "#f2a3b1"
    # Ears, head and paws; the card covers the lower half of the head.
    for cx in (76, 180):
        o.append(f'<circle cx="{cx}" cy="76" r="40" fill="{fur}" stroke="{INK}" '
                 f'stroke-width="8"/>\n')
        o.append(f'<circle cx="{cx}" cy="78" r="24" fill="{pink}"/>\n')
    o.append(f'<ellipse cx="128" cy="132" rx="62" ry="54" fill="{fur}" stroke="{INK}" '
             f'stroke-width="8"/>\n')
    o.append(f'<circle cx="104" cy="122" r="11" fill="{INK}"/><circle cx="152" cy="122" r="11" '
             f'fill="{INK}"/>\n')
    o.append(f'<circle cx="108" cy="117" r="4" fill="#ffffff"/><circle cx="156" cy="117" r="4" '
             f'fill="#ffffff"/>\n')
    o.append(f'<ellipse cx="128" cy="146" rx="11" ry="8" fill="#d9667a" stroke="{INK}" '
             f'stroke-width="4"/>\n')
    o.append(f'<g transform="rotate(-4 128 190)">'
             f'<rect x="36" y="150" width="184" height="86" rx="10" '
             f'fill="{d.linear(0, 150, 0, 236, [(0, "#ffffff", 1), (1, "#f1ead2", 1)])}" '
             f'stroke="{INK}" stroke-width="8"/>'
             f'<path d="M52,174 L204,174" stroke="#e0584f" stroke-width="7"/>'
             f'<path d="M52,198 L204,198 M52,218 L160,218" stroke="#8fb6e0" stroke-width="6" '
             f'stroke-linecap="round"/>'
             f'</g>\n')
    # Paws holding the card's edge.
    for cx in (88, 168):
        o.append(f'<ellipse cx="{cx}" cy="{152 - (cx - 128) * 0.07:.1f}" rx="15" ry="11" '
                 f'fill="{pink}" stroke="{INK}" stroke-width="6"/>\n')
    write("icon.svg", svg(256, 256, d.render() + "".join(o)))


# --------------------------------------------------------------------------------------------
# File type icons: a sheet of paper with a folded corner, as file managers show documents, holding
# the vocabulary card of the program icon: two cards for a card file, a book for a dictionary.


def sheet(d):
    paper = d.linear(0, 16, 0, 240, [(0, "#ffffff", 1), (1, "#ece6d2", 1)])
    return (f'<path d="M44,12 L170,12 L212,54 L212,244 L44,244 Z" fill="{paper}" stroke="{INK}" '
            f'stroke-width="8" stroke-linejoin="round"/>\n'
            f'<path d="M170,12 L170,54 L212,54 Z" fill="#d6cfb8" stroke="{INK}" stroke-width="8" '
            f'stroke-linejoin="round"/>\n')


def card(d, x, y, w, h, angle):
    face = d.linear(0, y, 0, y + h, [(0, "#ffffff", 1), (1, "#f1ead2", 1)])
    cx, cy = x + w / 2, y + h / 2
    return (f'<g transform="rotate({num(angle)} {num(cx)} {num(cy)})">'
            f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" rx="8" '
            f'fill="{face}" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M{num(x + 12)},{num(y + 20)} L{num(x + w - 12)},{num(y + 20)}" '
            f'stroke="#e0584f" stroke-width="6"/>'
            f'<path d="M{num(x + 12)},{num(y + 40)} L{num(x + w - 12)},{num(y + 40)} '
            f'M{num(x + 12)},{num(y + 58)} L{num(x + w * 0.62)},{num(y + 58)}" stroke="#8fb6e0" '
            f'stroke-width="6" stroke-linecap="round"/></g>\n')


def file_icons():
    d = Defs("c")
    body = sheet(d) + card(d, 64, 84, 128, 76, 8) + card(d, 60, 130, 128, 76, -5)
    write("application-x-vocanto-cards.svg", svg(256, 256, d.render() + body), ICON_DIR)

    d = Defs("d")
    cover = d.linear(0, 70, 0, 226, [(0, "#4f8fd6", 1), (1, "#2f6fb8", 1)])
    body = sheet(d)
    # The book's pages under the cover, then the cover with its spine and a card as its label.
    body += (f'<rect x="78" y="82" width="110" height="150" rx="6" fill="#f7f2e2" stroke="{INK}" '
             f'stroke-width="7"/>\n')
    body += (f'<rect x="66" y="70" width="112" height="150" rx="8" fill="{cover}" stroke="{INK}" '
             f'stroke-width="8"/>\n')
    body += f'<path d="M88,74 L88,216" stroke="#1f4f8a" stroke-width="7"/>\n'
    body += card(d, 96, 98, 70, 72, 0).replace('stroke-width="7"', 'stroke-width="5"')
    write("application-x-vocanto-dictionary.svg", svg(256, 256, d.render() + body), ICON_DIR)


def main():
    background()
    buttons()
    sizes = mouse_frames()
    icon()
    os.makedirs(ICON_DIR, exist_ok=True)
    file_icons()
    for k, (w, h) in enumerate(sizes):
        x, y = PATCH_ORIGINS[k]
        print(f"mouse{k + 1}.svg: {w} x {h} at scene ({x}, {y})")


if __name__ == "__main__":
    main()
