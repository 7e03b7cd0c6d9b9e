"""The terrain tileset, drawn procedurally: grass tops, earth, deep earth, stone platforms, and
overlay details (stones, bones, roots, gems, vines, water).

Each 32 x 32 tile sits in a 34 x 34 cell with its outer pixels repeated one pixel outwards, so
that linear filtering at the game's 2x scale never samples a neighbouring tile: margin 1,
spacing 2 in the TMX.
"""

import numpy as np
from PIL import Image

TILE = 32
MARGIN = 1
SPACING = 2
COLUMNS = 8
ROWS = 4

NAMES = (
    "grass_left", "grass_mid", "grass_right", "grass_single",
    "earth_left", "earth_mid", "earth_right", "earth_single",
    "stone_left", "stone_mid", "stone_right", "stone_single",
    "deep_left", "deep_mid", "deep_right", "grass_flowers",
    "stones", "bone", "roots", "gems",
    "vine", "vine_end", "water_top", "water",
    "grass_tuft", "earth_pebbles", "deep_single", "lamp",
)
GID = {name: i + 1 for i, name in enumerate(NAMES)}  # first gid 1

EARTH = np.array([132, 88, 52])
EARTH_DARK = np.array([96, 62, 38])
DEEP = np.array([86, 56, 40])
GRASS = np.array([92, 176, 64])
GRASS_DARK = np.array([54, 120, 44])
GRASS_LIGHT = np.array([150, 214, 96])
STONE = np.array([128, 132, 140])
STONE_DARK = np.array([82, 86, 96])
STONE_LIGHT = np.array([176, 180, 188])


def _noise(rng, base, amount):
    n = rng.integers(-amount, amount + 1, size=(TILE, TILE, 1))
    rgb = np.clip(base[None, None, :] + n, 0, 255)
    out = np.zeros((TILE, TILE, 4), dtype=np.int32)
    out[..., :3] = rgb
    out[..., 3] = 255
    return out


def _shade_edges(t, left, right, colour, width=3):
    for i in range(width):
        k = 0.55 + 0.15 * i
        if left:
            t[:, i, :3] = (t[:, i, :3] * k + colour * (1 - k)).astype(np.int32)
        if right:
            t[:, TILE - 1 - i, :3] = (t[:, TILE - 1 - i, :3] * k + colour * (1 - k)).astype(np.int32)


def _earth(rng, left, right, base=EARTH):
    t = _noise(rng, base, 10)
    for _ in range(10):  # small darker clods
        y, x = rng.integers(0, TILE - 3, size=2)
        t[y:y + 2, x:x + 3, :3] = (t[y:y + 2, x:x + 3, :3] * 0.8).astype(np.int32)
    _shade_edges(t, left, right, EARTH_DARK * 0.6)
    return t


def _grass(rng, left, right, extra=None):
    t = _earth(rng, left, right)
    heights = 7 + rng.integers(0, 4, size=TILE)
    for x in range(TILE):
        h = heights[x]
        t[:h, x, :3] = GRASS + rng.integers(-12, 13, size=3)
        t[h - 2:h, x, :3] = GRASS_DARK
        t[0, x, :3] = GRASS_LIGHT
    if left:
        t[:3, :2, 3] = 0
        t[0, 2, 3] = 0
    if right:
        t[:3, TILE - 2:, 3] = 0
        t[0, TILE - 3, 3] = 0
    if extra == "flowers":
        for x in (6, 15, 25):
            t[1:4, x, :3] = [240, 230, 90]
            t[2, x - 1:x + 2, :3] = [250, 250, 250]
    elif extra == "tuft":
        for x in range(10, 20, 2):
            t[1:5, x, :3] = GRASS_LIGHT
    return t


def _stone(rng, left, right):
    t = _noise(rng, STONE, 8)
    t[:3, :, :3] = STONE_LIGHT
    t[TILE - 3:, :, :3] = STONE_DARK
    for y in (11, 21):  # mortar lines between the courses
        t[y, :, :3] = STONE_DARK
    for x in (8 + rng.integers(0, 6), 20 + rng.integers(0, 6)):
        t[3:11, x, :3] = STONE_DARK
    if left:
        t[:, :2, :3] = STONE_DARK
        t[:2, :2, 3] = 0
        t[TILE - 2:, :2, 3] = 0
    if right:
        t[:, TILE - 2:, :3] = STONE_DARK
        t[:2, TILE - 2:, 3] = 0
        t[TILE - 2:, TILE - 2:, 3] = 0
    return t


def _blank():
    return np.zeros((TILE, TILE, 4), dtype=np.int32)


def _disc(t, cx, cy, r, colour):
    yy, xx = np.mgrid[0:TILE, 0:TILE]
    mask = (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r
    t[mask, :3] = colour
    t[mask, 3] = 255


def _stones(rng):
    t = _blank()
    for cx, cy, r in ((9, 20, 5), (21, 12, 4), (24, 25, 3)):
        _disc(t, cx, cy, r, STONE_DARK)
        _disc(t, cx - 1, cy - 1, r - 1, STONE)
    return t


def _bone(rng):
    t = _blank()
    for x in range(8, 25):
        t[15:18, x, :3] = [232, 226, 206]
        t[15:18, x, 3] = 255
    for cx in (7, 25):
        _disc(t, cx, 14, 2, [232, 226, 206])
        _disc(t, cx, 18, 2, [232, 226, 206])
    return t


def _roots(rng):
    t = _blank()
    x = 14.0
    for y in range(0, TILE):
        x += rng.uniform(-1.0, 1.0)
        xi = int(x)
        t[y, xi:xi + 2, :3] = [70, 44, 26]
        t[y, xi:xi + 2, 3] = 255
        if y in (10, 20):
            for d in range(1, 7):
                t[min(y + d // 2, TILE - 1), min(xi + d, TILE - 1), :3] = [70, 44, 26]
                t[min(y + d // 2, TILE - 1), min(xi + d, TILE - 1), 3] = 255
    return t


def _gems(rng):
    t = _blank()
    for cx, cy, c in ((10, 12, [90, 200, 230]), (22, 20, [230, 90, 160]), (14, 25, [120, 230, 120])):
        for d in range(4):
            t[cy - d, cx - (3 - d):cx + (4 - d), :3] = c
            t[cy - d, cx - (3 - d):cx + (4 - d), 3] = 255
            t[cy + d, cx - (3 - d):cx + (4 - d), :3] = np.array(c) // 2 + 60
            t[cy + d, cx - (3 - d):cx + (4 - d), 3] = 255
    return t


def _vine(rng, end):
    t = _blank()
    for x0 in (7, 19, 27):
        length = TILE if not end else 10 + (x0 % 7) * 2
        x = float(x0)
        for y in range(length):
            x += np.sin(y / 4.0 + x0) * 0.5
            xi = int(x)
            t[y, xi:xi + 2, :3] = GRASS_DARK
            t[y, xi:xi + 2, 3] = 255
            if y % 6 == 3:
                t[y:y + 2, xi + 2:xi + 5, :3] = GRASS
                t[y:y + 2, xi + 2:xi + 5, 3] = 255
    return t


def _water(rng, top):
    t = _noise(rng, np.array([46, 104, 170]), 6)
    t[..., 3] = 220
    if top:
        for x in range(TILE):
            h = int(5 + 2 * np.sin(x / 5.0))
            t[:h, x, 3] = 0
            t[h:h + 2, x, :3] = [170, 210, 240]
    return t


def _lamp(rng):
    t = _blank()
    _disc(t, 16, 16, 9, [255, 220, 120])
    _disc(t, 16, 16, 5, [255, 250, 220])
    return t


def draw_tiles(seed=7):
    rng = np.random.default_rng(seed)
    d = {
        "grass_left": _grass(rng, True, False), "grass_mid": _grass(rng, False, False),
        "grass_right": _grass(rng, False, True), "grass_single": _grass(rng, True, True),
        "earth_left": _earth(rng, True, False), "earth_mid": _earth(rng, False, False),
        "earth_right": _earth(rng, False, True), "earth_single": _earth(rng, True, True),
        "stone_left": _stone(rng, True, False), "stone_mid": _stone(rng, False, False),
        "stone_right": _stone(rng, False, True), "stone_single": _stone(rng, True, True),
        "deep_left": _earth(rng, True, False, DEEP), "deep_mid": _earth(rng, False, False, DEEP),
        "deep_right": _earth(rng, False, True, DEEP), "grass_flowers": _grass(rng, False, False, "flowers"),
        "stones": _stones(rng), "bone": _bone(rng), "roots": _roots(rng), "gems": _gems(rng),
        "vine": _vine(rng, False), "vine_end": _vine(rng, True), "water_top": _water(rng, True),
        "water": _water(rng, False), "grass_tuft": _grass(rng, False, False, "tuft"),
        "earth_pebbles": _earth(rng, False, False), "deep_single": _earth(rng, True, True, DEEP),
        "lamp": _lamp(rng),
    }
    _disc(d["earth_pebbles"], 8, 22, 2, STONE)
    _disc(d["earth_pebbles"], 23, 9, 2, STONE_LIGHT)
    return [np.clip(d[n], 0, 255).astype(np.uint8) for n in NAMES]


def image_size():
    step = TILE + SPACING
    return (2 * MARGIN + COLUMNS * step - SPACING, 2 * MARGIN + ROWS * step - SPACING)


def build_image(seed=7):
    """The tileset image: tiles in rows of COLUMNS, each extruded by one pixel into its border."""
    w, h = image_size()
    sheet = np.zeros((h, w, 4), dtype=np.uint8)
    for i, tile in enumerate(draw_tiles(seed)):
        x = MARGIN + (i % COLUMNS) * (TILE + SPACING)
        y = MARGIN + (i // COLUMNS) * (TILE + SPACING)
        padded = np.pad(tile, ((1, 1), (1, 1), (0, 0)), mode="edge")
        sheet[y - 1:y + TILE + 1, x - 1:x + TILE + 1] = padded
    return Image.fromarray(sheet, "RGBA")
