"""Level-select art: the sand background (1136 x 640, shown at scale 1), the parchment station
in an open and a locked form, the padlock and the footprints between stations."""
import math

import numpy as np
from PIL import Image, ImageFilter

from common import Canvas, INK, shade
from pickups import star_pts

W, H = 1136, 640
SAND = np.array([238, 210, 152], dtype=np.float32)

# Station and footprint centres of the level-select layout (y up), and the home button: the
# scattered shells keep clear of them.
STATIONS = [(150, 552), (370, 552), (590, 552), (810, 552), (955, 404), (735, 404), (515, 404), (295, 404),
            (75, 404), (75, 255), (295, 255), (515, 255), (735, 255), (955, 255), (955, 107), (735, 107),
            (515, 107), (295, 107), (75, 107), (1061, 565)]


def smooth_noise(rng, w, h, cell, amp):
    small = rng.standard_normal((h // cell + 2, w // cell + 2)).astype(np.float32)
    img = Image.fromarray(((small * 40) + 128).clip(0, 255).astype(np.uint8))
    img = img.resize((w + 2 * cell, h + 2 * cell), Image.BICUBIC).crop((cell, cell, w + cell, h + cell))
    return (np.asarray(img, dtype=np.float32) - 128) / 40 * amp


def sand_texture(rng):
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    warp = smooth_noise(rng, W, H, 64, 18)
    ripple = np.sin((x * 0.35 + y + warp) / 9.0) ** 8 * 10 - 5
    broad = smooth_noise(rng, W, H, 160, 10)
    grain = rng.standard_normal((H, W)).astype(np.float32) * 5
    vign = ((x / W - 0.5) ** 2 + (y / H - 0.5) ** 2) * 90
    light = (ripple * 0.6 + broad + grain - vign)[..., None]
    rgb = SAND[None, None, :] + light * np.array([1.0, 0.95, 0.8], dtype=np.float32)
    return Image.fromarray(rgb.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")


def shell(r, rng):
    c = Canvas(int(r * 2 + 6), int(r * 2 + 6))
    cx = cy = r + 3
    col = tuple(int(v) for v in rng.choice([(250, 214, 200), (248, 236, 220), (240, 190, 160)]))
    fan = [(cx, cy + r * 0.9)] + c.arc_pts(cx, cy + r * 0.3, r, r * 1.05, 200, 340, 14)
    c.poly(fan, col, outline=1.4)
    for k in range(5):
        a = math.radians(212 + k * 29)
        c.line([(cx, cy + r * 0.8), (cx + r * 0.9 * math.cos(a), cy + r * 0.3 + r * 0.95 * math.sin(a))],
               shade(col, 0.8), 1.2)
    return c.result()


def pebble(r, rng):
    c = Canvas(int(r * 2 + 6), int(r * 2 + 6))
    g = int(rng.integers(120, 170))
    c.ellipse(r + 3, r + 3, r, r * 0.75, (g, g - 6, g - 14), outline=1.4)
    c.ellipse(r + 1.5, r + 1.5, r * 0.4, r * 0.25, (g + 40, g + 36, g + 30), outline=0)
    return c.result()


def starfish(r):
    c = Canvas(int(r * 2 + 6), int(r * 2 + 6))
    c.poly(star_pts(r + 3, r + 3, r, r * 0.45, rot=-72), (236, 112, 80), outline=1.5)
    c.circle(r + 3, r + 3, r * 0.18, (250, 170, 120), outline=0)
    return c.result()


def draw_sand():
    rng = np.random.default_rng(1136)
    img = sand_texture(rng)
    placed = 0
    tries = 0
    while placed < 34 and tries < 2000:
        tries += 1
        x, y = float(rng.uniform(10, W - 10)), float(rng.uniform(10, H - 10))
        if any(abs(x - sx) < 100 and abs((H - y) - sy) < 70 for sx, sy in STATIONS):
            continue
        kind = rng.random()
        if kind < 0.45:
            deco = pebble(float(rng.uniform(3, 7)), rng)
        elif kind < 0.85:
            deco = shell(float(rng.uniform(6, 10)), rng)
        else:
            deco = starfish(float(rng.uniform(9, 13)))
        deco = deco.rotate(float(rng.uniform(0, 360)), resample=Image.BICUBIC, expand=True)
        shadow = Image.new("RGBA", deco.size, (90, 60, 30, 0))
        shadow.putalpha(deco.getchannel("A").point(lambda v: v // 3).filter(ImageFilter.GaussianBlur(1.5)))
        img.alpha_composite(shadow, (int(x) + 1, int(y) + 2))
        img.alpha_composite(deco, (int(x), int(y)))
        placed += 1
    return img


PARCH = (246, 228, 184)


def draw_station(locked):
    c = Canvas(150, 110)
    paper = shade(PARCH, 0.7) if locked else PARCH
    edge = [(20, 9), (75, 13), (130, 9), (130, 101), (75, 97), (20, 101)]
    c.poly(edge, paper, outline=2.4)
    c.poly([(20, 9), (75, 13), (130, 9), (130, 20), (75, 24), (20, 20)], shade(paper, 0.94), outline=0)
    ink = shade(paper, 0.62)
    # A dotted route and an X in the corners; the middle stays clear for the level number.
    for k in range(7):
        t = k / 6
        c.circle(30 + 22 * t, 86 - 10 * math.sin(t * 3), 1.3, ink, outline=0)
    xc = (118, 26) if not locked else (118, 26)
    c.line([(xc[0] - 5, xc[1] - 5), (xc[0] + 5, xc[1] + 5)], (204, 60, 48) if not locked else ink, 2.6)
    c.line([(xc[0] - 5, xc[1] + 5), (xc[0] + 5, xc[1] - 5)], (204, 60, 48) if not locked else ink, 2.6)
    c.poly([(30, 22), (33, 30), (30, 28), (27, 30)], ink, outline=0)  # compass needle
    for x in (13, 137):
        roll = shade(paper, 0.85)
        c.capsule((x, 8), (x, 102), 8.5, roll)
        c.capsule((x - 2, 10), (x - 2, 100), 2.5, shade(paper, 1.08), outline=0)
    if locked:
        for a, b in (((40, 30), (52, 46)), ((52, 46), (48, 60)), ((100, 70), (110, 84))):
            c.line([a, b], shade(paper, 0.55), 1.6)
    return c.result()


def draw_lock():
    c = Canvas(48, 56)
    iron = (120, 124, 138)
    arc = c.arc_pts(24, 24, 13, 15, 180, 360, 20)
    c.line(arc + [(37, 30)], INK, 10.5)
    c.line([(11, 30)] + arc + [(37, 30)], iron, 6)
    c.line([(12.5, 26)] + c.arc_pts(24, 24, 11.5, 13.5, 185, 250, 8), (190, 196, 210), 1.6)
    c.poly([(5, 26), (43, 26), (43, 51), (5, 51)], (236, 178, 48), outline=2.4)
    c.poly([(5, 26), (43, 26), (43, 31), (5, 31)], (252, 214, 110), outline=0)
    c.circle(24, 36.5, 4.2, INK, outline=0)
    c.poly([(21.5, 37), (26.5, 37), (28, 46), (20, 46)], INK, outline=0)
    return c.result()


def draw_pedos():
    c = Canvas(30, 50)
    col = (140, 98, 58, 185)
    for fx, fy, s in ((9, 33, 1.0), (21, 15, 1.0)):
        c.ellipse(fx, fy, 4.6 * s, 8.5 * s, col, outline=0)
        c.ellipse(fx, fy + 9, 3.6, 3.8, col, outline=0)
        for k, (dx, dy, r) in enumerate(((-4.2, -9.5, 1.7), (-1.6, -11.2, 1.8), (1.2, -11.5, 1.8),
                                         (3.8, -10.5, 1.6), (5.6, -8.4, 1.4))):
            c.circle(fx + dx, fy + dy, r, col, outline=0)
    return c.result()


def frames():
    return {
        "sand.png": draw_sand(),
        "map.png": draw_station(False),
        "map_locked.png": draw_station(True),
        "lock.png": draw_lock(),
        "pedos.png": draw_pedos(),
    }
