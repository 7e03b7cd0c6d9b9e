"""The coin: a still face ("scn_01_coin") and seven frames of a half turn ("scn_01_coin_1".."_7").

Both faces look alike, so half a turn loops seamlessly. The width follows |cos| of the turn
angle; the rim shows as the coin narrows.
"""
import math

from common import Canvas, shade

SIZE = 64
GOLD = (252, 196, 52)
GOLD_DARK = (206, 128, 26)
GOLD_LIGHT = (255, 238, 140)


def star_pts(cx, cy, r_out, r_in, sx=1.0, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a) * sx, cy + r * math.sin(a)))
    return pts


def draw_coin(angle):
    c = Canvas(SIZE, SIZE)
    cx, cy, r = 32.0, 32.0, 27.0
    sx = abs(math.cos(angle))
    rim = 4.5 * math.sin(angle)  # visible edge thickness, side follows the turn
    w = max(r * sx, 1.2)
    if abs(rim) > 0.3:
        c.ellipse(cx - rim * 0.5, cy, w + abs(rim) * 0.5, r, GOLD_DARK)
        c.ellipse(cx + rim * 0.5, cy, w, r, GOLD, outline=1.4)
        cx += rim * 0.5
    else:
        c.ellipse(cx, cy, w, r, GOLD)
    if sx > 0.15:
        c.ellipse(cx, cy, w * 0.78, r * 0.78, shade(GOLD, 0.9), outline=1.3, ink=GOLD_DARK)
        c.poly(star_pts(cx, cy + 1, 15, 6.5, sx), GOLD_LIGHT, outline=1.6, ink=GOLD_DARK)
        # Glint sweeping across the face as it turns.
        gx = cx - w * 0.45 + w * 0.2 * math.sin(angle)
        c.ellipse(gx, cy - r * 0.45, max(w * 0.13, 0.8), r * 0.2, (255, 255, 235), outline=0)
    else:
        c.line([(cx, cy - r + 3), (cx, cy + r - 3)], GOLD_LIGHT, 1.4)
    return c.result()


def frames():
    out = {"scn_01_coin": draw_coin(0.0)}
    for i in range(1, 8):
        out["scn_01_coin_%d" % i] = draw_coin(math.pi * (i - 1) / 7)
    return out
