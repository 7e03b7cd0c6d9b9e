"""Plain images: backgrounds, HUD and menu buttons, hearts, stars, the checkpoint stone, the
gesture hint and the camp pieces of the menu.

Outlines are drawn so that they show about OUTLINE points wide on screen: an image shown at
scale k gets OUTLINE / k pixels. Backgrounds have no outlines.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import Canvas, INK, OUTLINE, blank, save_png, shade
from pickups import star_pts
from runner import HAIR, PANTS, SCARF, SHIRT, SKIN, BOOT

WOOD = (184, 118, 60)
CREAM = (255, 242, 204)

# The menu shows map3 at scale 2, so a camp piece h pixels high centred at menu height c reaches
# down to c - h points. The camp's grass is at 192 points; the river's water covers 0..64.
MENU_GRASS = 192
MENU_CENTRES = {"campPlayer.png": 285, "bonfire.png": 270, "signal.png": 310}


def periodic(x, period, terms, seed):
    """Smooth periodic function of x: the sum of a few sines whose periods divide `period`,
    so strips built from it tile without a seam."""
    rng = np.random.default_rng(seed)
    out = np.zeros_like(x, dtype=np.float64)
    for k, amp in terms:
        out += amp * np.sin(2 * np.pi * k * x / period + rng.uniform(0, 2 * np.pi))
    return out


def vgradient(h, stops):
    ys = np.arange(h, dtype=np.float64)
    pos = [p for p, _ in stops]
    return np.stack([np.interp(ys, pos, [c[i] for _, c in stops]) for i in range(3)], axis=1)


# ---- backgrounds ----------------------------------------------------------------------------

def game_sky():
    w, h = 1024, 512
    grad = vgradient(h, [(0, (58, 118, 204)), (160, (92, 160, 228)), (330, (150, 204, 240)),
                         (440, (236, 226, 206)), (512, (255, 210, 160))])
    rgb = np.repeat(grad[:, None, :], w, axis=1)
    x = np.arange(w)
    # Thin high wisps, periodic across the width.
    for row, seed in ((190, 1), (250, 2), (300, 3)):
        band = np.clip(periodic(x, w, [(2, 1.0), (3, 0.6), (5, 0.4)], seed), 0, None)
        ys = np.arange(h)[:, None]
        thick = 6 + 5 * band[None, :]
        a = np.exp(-((ys - row - 8 * np.sin(2 * np.pi * x / w * 3 + seed)[None, :]) / thick) ** 2) * band[None, :] * 0.22
        rgb = rgb * (1 - a[..., None]) + 255 * a[..., None]
    return Image.fromarray(np.clip(rgb, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def puff_cloud(d, cx, cy, size, w, color, shadow):
    """A cumulus made of overlapping circles, drawn again one period to each side (wrap)."""
    rng = np.random.default_rng(int(cx * 7 + cy))
    blobs = [(cx + dx * size, cy - abs(dy) * size, r * size)
             for dx, dy, r in [(0, 0.2, 1.0), (-0.9, -0.1, 0.7), (0.95, -0.05, 0.75), (-0.4, 0.55, 0.8),
                               (0.45, 0.6, 0.7), (-1.6, -0.35, 0.45), (1.6, -0.3, 0.5)]]
    blobs += [(cx + rng.uniform(-1.2, 1.2) * size, cy - rng.uniform(0, 0.5) * size, rng.uniform(0.35, 0.6) * size)
              for _ in range(3)]
    for off in (-w, 0, w):
        for bx, by, r in blobs:
            d.ellipse((bx + off - r, by - r + r * 0.18, bx + off + r, by + r + r * 0.18), fill=shadow)
        for bx, by, r in blobs:
            d.ellipse((bx + off - r, by - r, bx + off + r, by + r * 0.92), fill=color)


def game_land_cloud():
    w, h = 1024, 512
    ss = 2
    img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for i, cx in enumerate(np.linspace(40, w - 60, 7)):
        puff_cloud(d, cx * ss, (178 + 14 * math.sin(i * 2.1)) * ss, (30 + 8 * (i % 3)) * ss, w * ss,
                   (255, 250, 244, 255), (214, 220, 236, 255))
    img = img.reduce(ss)
    x = np.arange(w)
    ys = np.arange(h)[:, None]
    layers = [
        (200 + periodic(x, w, [(1, 16), (3, 10), (7, 4)], 11), (130, 170, 190), (168, 196, 206)),
        (262 + periodic(x, w, [(2, 18), (4, 8), (9, 3)], 12), (104, 162, 110), (78, 130, 88)),
        (318 + periodic(x, w, [(3, 14), (5, 7), (11, 2)], 13), (96, 178, 84), (58, 120, 60)),
    ]
    arr = np.asarray(img).astype(np.float64)
    for ridge, top, bottom in layers:
        grad = vgradient(h, [(0, top), (ridge.min(), top), (h, bottom)])
        mask = np.clip(ys - ridge[None, :] + 1.0, 0, 1)  # anti-aliased ridge line
        col = np.repeat(grad[:, None, :], w, axis=1)
        arr[..., :3] = arr[..., :3] * (1 - mask[..., None]) + col * mask[..., None]
        arr[..., 3] = np.maximum(arr[..., 3], mask * 255)
    out = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
    # Round trees along the middle ridge, wrapped like the clouds.
    t = Canvas(w, h, ss=2)
    mid = layers[1][0]
    for k in range(16):
        tx = (k * 64 + 23 * math.sin(k * 1.7)) % w
        ty = mid[int(tx)] + 4
        r = 10 + 4 * ((k * 5) % 3)
        for off in (-w, 0, w):
            t.capsule((tx + off, ty), (tx + off, ty - r), 2.2, (92, 64, 44), outline=0)
            t.circle(tx + off, ty - r - r * 0.6, r, (70, 134, 76), outline=0)
            t.circle(tx + off - r * 0.3, ty - r - r * 0.85, r * 0.45, (98, 160, 96), outline=0)
    trees = t.result()
    front = out.crop((0, 0, w, h))
    front.alpha_composite(trees)
    # Redraw the front ridge over the tree trunks so the trees stand behind it.
    ridge, top, bottom = layers[2]
    grad = vgradient(h, [(0, top), (ridge.min(), top), (h, bottom)])
    mask = np.clip(ys - ridge[None, :] + 1.0, 0, 1)
    arr = np.asarray(front).astype(np.float64)
    col = np.repeat(grad[:, None, :], w, axis=1)
    arr[..., :3] = arr[..., :3] * (1 - mask[..., None]) + col * mask[..., None]
    arr[..., 3] = np.maximum(arr[..., 3], mask * 255)
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")


def clouds():
    w, h, ss = 1024, 128, 2
    img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for cx, cy, size in ((110, 70, 26), (380, 58, 32), (640, 76, 22), (870, 62, 30)):
        puff_cloud(d, cx * ss, cy * ss, size * ss, w * ss, (255, 255, 255, 235), (208, 220, 240, 220))
    return img.reduce(ss)


# ---- HUD and buttons ------------------------------------------------------------------------

def wooden_button(size, icon, shown_at=1.0):
    o = OUTLINE / shown_at
    c = Canvas(size, size)
    u = size / 64.0  # drawing units of a 64-pixel button
    cx = cy = size / 2
    c.circle(cx, cy + 1.5 * u, 29 * u - o, shade(WOOD, 0.55), outline=o)
    c.circle(cx, cy, 29 * u - o, WOOD, outline=o)
    c.circle(cx, cy, 23 * u, shade(WOOD, 0.86), outline=o * 0.6, ink=shade(WOOD, 0.6))
    for r in (9, 15, 19):
        c.line(c.arc_pts(cx + 2 * u, cy + 1 * u, r * u, r * u * 0.92, 200, 330, 12), shade(WOOD, 0.72), 0.9 * u)
    c.line(c.arc_pts(cx, cy, 26.5 * u, 26.5 * u, 200, 290, 12), shade(WOOD, 1.25), 1.6 * u)
    if icon == "pause":
        for dx in (-6.5, 6.5):
            c.poly([(cx + (dx - 3.6) * u, cy - 11 * u), (cx + (dx + 3.6) * u, cy - 11 * u),
                    (cx + (dx + 3.6) * u, cy + 11 * u), (cx + (dx - 3.6) * u, cy + 11 * u)], CREAM, outline=o)
    elif icon == "play":
        c.poly([(cx - 8 * u, cy - 12 * u), (cx + 12 * u, cy), (cx - 8 * u, cy + 12 * u)], CREAM, outline=o)
    elif icon == "home":
        c.poly([(cx, cy - 14 * u), (cx + 14 * u, cy - 1 * u), (cx + 9.5 * u, cy - 1 * u), (cx + 9.5 * u, cy + 12 * u),
                (cx + 3 * u, cy + 12 * u), (cx + 3 * u, cy + 4 * u), (cx - 3 * u, cy + 4 * u), (cx - 3 * u, cy + 12 * u),
                (cx - 9.5 * u, cy + 12 * u), (cx - 9.5 * u, cy - 1 * u), (cx - 14 * u, cy - 1 * u)], CREAM, outline=o)
    return c.result()


def heart(size=48):
    c = Canvas(size, size)
    u = size / 48
    pts = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((24 * u + x * 1.3 * u, 22 * u - y * 1.3 * u))
    c.poly(pts, (232, 48, 70))
    c.ellipse(15 * u, 14 * u, 5 * u, 3.6 * u, (255, 170, 180), outline=0)
    return c.result()


def star(size=256):
    k = size / 64.0  # the star shows at a quarter of its size
    c = Canvas(size, size, ss=2)
    cx = cy = size / 2
    c.poly(star_pts(cx, cy + 2 * k, 29 * k, 13 * k), (206, 128, 26), outline=OUTLINE * k)
    c.poly(star_pts(cx, cy, 29 * k, 13 * k), (255, 206, 56), outline=OUTLINE * k)
    c.poly(star_pts(cx, cy, 18 * k, 8 * k), (255, 232, 120), outline=0)
    c.ellipse(cx - 7 * k, cy - 9 * k, 3.5 * k, 5.5 * k, (255, 252, 230), outline=0)
    return c.result()


def giant_stone():
    k = 2.0  # shown at half size
    c = Canvas(256, 256, ss=2)
    o = OUTLINE * k
    stone = (138, 146, 160)
    body = [(62, 255.5), (56, 200), (66, 120), (84, 52), (110, 22), (140, 16), (166, 34), (186, 90),
            (198, 170), (200, 255.5)]
    c.poly(body, stone, outline=o)
    c.poly([(140, 16), (166, 34), (186, 90), (198, 170), (200, 255.5), (160, 255.5), (168, 170), (160, 90),
            (146, 40)], shade(stone, 0.8), outline=0)
    c.poly([(84, 56), (108, 26), (122, 22), (100, 60), (86, 110)], shade(stone, 1.22), outline=0)
    # Carved rune glowing: the checkpoint reads as a magic waypoint.
    glow = Image.new("RGBA", (256, 256), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    rune = [(128, 76), (128, 168), (104, 146), (128, 124), (152, 146)]
    gd.line(rune[:2], fill=(90, 240, 255, 255), width=22)
    gd.line(rune[2:5], fill=(90, 240, 255, 255), width=22, joint="curve")
    glow = glow.filter(ImageFilter.GaussianBlur(10))
    c.line(rune[:2], (40, 70, 90), 12)
    c.line(rune[2:5], (40, 70, 90), 12)
    c.line(rune[:2], (150, 250, 255), 6)
    c.line(rune[2:5], (150, 250, 255), 6)
    c.circle(128, 56, 9, (150, 250, 255), outline=3, ink=(40, 70, 90))
    for mx, my, r in ((76, 236, 18), (100, 248, 14), (180, 240, 16), (190, 210, 10), (70, 196, 9)):
        c.ellipse(mx, my, r, r * 0.6, (98, 156, 70), outline=0)
    for gx in (52, 64, 196, 208, 120, 140):
        c.poly([(gx - 5, 255.5), (gx - 1, 226), (gx + 2, 244), (gx + 5, 232), (gx + 7, 255.5)], (86, 158, 64), outline=o * 0.6)
    out = c.result()
    halo = blank(256, 256)
    halo.alpha_composite(glow)
    halo.putalpha(halo.getchannel("A").point(lambda v: v * 3 // 5))
    mask = out.getchannel("A")
    res = out.copy()
    res.alpha_composite(Image.composite(halo, blank(256, 256), mask))
    return res


def hand(c, x, y, s, pressed):
    """A hand seen from the side, index finger pointing down at (x, y)."""
    o = 1.8
    down = 2 if pressed else 0
    tip = (x, y + down)
    c.capsule((x, y - 18 * s + down), tip, 4.2 * s, SKIN, outline=o)
    c.ellipse(x + 7 * s, y - 26 * s + down, 11 * s, 9 * s, SKIN, outline=o)
    for k in range(3):
        c.capsule((x + (3 + k * 5) * s, y - 20 * s + down), (x + (4 + k * 5) * s, y - 15 * s + down), 3.2 * s,
                  shade(SKIN, 0.94), outline=o)
    c.capsule((x + 12 * s, y - 36 * s + down), (x + 14 * s, y - 44 * s + down), 8 * s, SHIRT, outline=o)


def arrow_arc(c, x0, x1, base, height, color):
    pts = [(x0 + (x1 - x0) * t, base - height * 4 * t * (1 - t)) for t in (k / 20 for k in range(21))]
    for i in range(0, 20, 2):
        c.line([pts[i], pts[i + 1]], color, 3.2)
    ex, ey = pts[-1]
    px, py = pts[-3]
    a = math.atan2(ey - py, ex - px)
    left = (ex - 8 * math.cos(a - 0.5), ey - 8 * math.sin(a - 0.5))
    right = (ex - 8 * math.cos(a + 0.5), ey - 8 * math.sin(a + 0.5))
    c.poly([(ex + 2 * math.cos(a), ey + 2 * math.sin(a)), left, right], color, outline=1.4)


def gestures():
    w, h = 320, 90
    c = Canvas(w, h)
    panel = Image.new("RGBA", (w * c.ss, h * c.ss), (0, 0, 0, 0))
    ImageDraw.Draw(panel).rounded_rectangle((2 * c.ss, 2 * c.ss, (w - 2) * c.ss, (h - 2) * c.ss), 18 * c.ss,
                                            fill=(44, 28, 44, 150), outline=(255, 242, 204, 200), width=2 * c.ss)
    c.img.alpha_composite(panel)
    c.line([(160, 14), (160, 76)], (255, 242, 204, 120), 1.5)
    # Tap: quick press, small hop.
    for r in (7, 12):
        c.ellipse(36, 70, r, r * 0.35, (255, 242, 204), outline=0)
        c.ellipse(36, 70, r - 1.6, r * 0.35 - 1.2, (95, 76, 88), outline=0)
    hand(c, 36, 66, 1.0, True)
    arrow_arc(c, 76, 140, 72, 26, (255, 214, 90))
    c.circle(76, 72, 4, (255, 214, 90), outline=1.4)
    # Hold: a ring fills while the finger stays down, big jump.
    c.line(c.arc_pts(196, 66, 15, 15, 0, 360, 30), (255, 242, 204, 110), 3)
    c.line(c.arc_pts(196, 66, 15, 15, -90, 200, 30), (255, 214, 90), 3.4)
    hand(c, 196, 66, 1.0, True)
    arrow_arc(c, 232, 306, 76, 58, (255, 214, 90))
    c.circle(232, 76, 4, (255, 214, 90), outline=1.4)
    return c.result()


# ---- camp pieces of the menu (shown at scale 2) ---------------------------------------------

MENU = 2.0
O2 = OUTLINE / MENU


def camp_player():
    c = Canvas(60, 64)
    log = (132, 84, 48)
    c.capsule((6, 56), (40, 56), 6, log, outline=O2)
    c.ellipse(40, 56, 3.5, 6, shade(log, 1.3), outline=O2)
    c.capsule((26, 47), (40, 47), 4.2, shade(PANTS, 0.8), outline=O2)  # far leg
    c.capsule((40, 47), (42, 59), 3.6, shade(PANTS, 0.8), outline=O2)
    c.capsule((39, 61), (47, 61), 2.8, shade(BOOT, 0.8), outline=O2)
    c.poly([(10, 30), (14, 28), (8, 36)], SCARF, outline=O2)
    c.poly([(17, 48), (17, 26), (23, 22), (30, 26), (30, 48)], SHIRT, outline=O2)
    c.capsule((22, 48), (36, 49), 4.4, PANTS, outline=O2)  # near leg
    c.capsule((36, 49), (37, 60), 3.8, PANTS, outline=O2)
    c.capsule((35, 61.5), (43, 61.5), 3.0, BOOT, outline=O2)
    c.capsule((17, 27), (25, 25), 3.0, SCARF, outline=O2)
    c.circle(24, 15, 9.5, SKIN, outline=O2)
    c.poly([(14, 10), (12, 18), (17, 15), (17, 22), (21, 17), (26, 9), (33, 10), (30, 4), (21, 4), (15, 6)], HAIR, outline=O2)
    c.ellipse(29, 15, 1.2, 1.8, INK, outline=0)
    c.line([(28, 19.5), (31, 19.2)], INK, 0.8)
    c.capsule((26, 30), (34, 38), 2.6, SKIN, outline=O2)  # arm to the fire
    c.capsule((34, 38), (42, 34), 2.4, SKIN, outline=O2)
    c.circle(43, 33.5, 3, SKIN, outline=O2)
    return c.result()


def standing(img, name, foot=MENU_GRASS):
    """The piece on a canvas padded at the top so that in the menu its bottom row meets `foot`."""
    h = MENU_CENTRES[name] - foot
    out = blank(img.width, h)
    out.paste(img, (0, h - img.height))
    return out


def bonfire():
    c = Canvas(48, 26)
    c.ellipse(24, 20, 20, 4.5, (70, 50, 40), outline=0)
    for k, x in enumerate((6, 13, 21, 28, 35, 42)):
        g = 130 + (k * 23) % 40
        c.ellipse(x, 20 + (k % 2), 4.4, 3.4, (g, g - 4, g - 12), outline=O2)
    c.capsule((10, 19), (36, 11), 3.0, (120, 70, 40), outline=O2)
    c.capsule((38, 19), (12, 11), 3.0, (98, 56, 32), outline=O2)
    c.ellipse(24, 14, 6, 3, (255, 150, 50), outline=0)
    c.ellipse(24, 14, 3, 1.6, (255, 224, 120), outline=0)
    return c.result()


def signal():
    """A signpost planted in the river: the post runs down behind the water (the menu draws it
    behind the map) and the boards stay below the title."""
    foot = 48
    h = MENU_CENTRES["signal.png"] - foot
    top = h - 100  # boards 200 down to 144 points above the foot: above the banks, below the title
    c = Canvas(44, h)
    wood = (170, 110, 58)
    c.capsule((22, top - 4), (22, h + 4), 3.2, shade(wood, 0.8), outline=O2)
    c.poly([(6, top), (34, top), (40, top + 6), (34, top + 12), (6, top + 12)], wood, outline=O2)
    b = top + 16
    c.poly([(38, b), (10, b), (4, b + 6), (10, b + 12), (38, b + 12)], shade(wood, 0.9), outline=O2)
    for y in (top + 4, top + 8):
        c.line([(10, y), (30, y)], shade(wood, 0.7), 0.8)
    for y in (b + 4, b + 8):
        c.line([(13, y), (34, y)], shade(wood, 0.65), 0.8)
    return c.result()


def kayik():
    c = Canvas(112, 32)
    wood = (164, 96, 50)
    c.capsule((20, 4), (66, 24), 1.6, (200, 160, 110), outline=O2)  # oar
    c.ellipse(66, 25, 5, 2.4, (200, 160, 110), outline=O2)
    hull = [(2, 8), (110, 8), (98, 27), (86, 31), (24, 31), (12, 27)]
    c.poly(hull, wood, outline=O2)
    c.poly([(2, 8), (110, 8), (108, 12), (4, 12)], shade(wood, 1.25), outline=O2)
    for y in (18, 24):
        c.line([(12, y), (100, y)], shade(wood, 0.72), 0.8)
    c.poly([(12, 27), (98, 27), (86, 31), (24, 31)], shade(wood, 0.7), outline=0)
    return c.result()


def main():
    save_png(game_sky(), "textures/gameSky.png")
    save_png(game_land_cloud(), "textures/gameLandCloud.png")
    save_png(clouds(), "textures/clouds.png")
    save_png(heart(), "heart.png")
    save_png(wooden_button(64, "pause"), "wooden_pause.png")
    save_png(wooden_button(64, "play"), "wooden_play.png")
    save_png(wooden_button(64, "home"), "wooden_home.png")
    save_png(wooden_button(80, "play", MENU), "wooden_play_main.png")
    save_png(wooden_button(128, "home", 0.5), "wooden_home_level.png")
    save_png(wooden_button(128, "play", 0.5), "wooden_play_level.png")
    save_png(star(), "star.png")
    save_png(giant_stone(), "giant_stone.png")
    save_png(gestures(), "gestures.png")
    save_png(standing(camp_player(), "campPlayer.png"), "campPlayer.png")
    save_png(standing(bonfire(), "bonfire.png"), "bonfire.png")
    save_png(signal(), "signal.png")
    save_png(kayik(), "kayik.png")


if __name__ == "__main__":
    main()
