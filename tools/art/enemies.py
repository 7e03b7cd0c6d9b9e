"""Hazards and the chaser, six frames each, every frame standing on its canvas's bottom row.

31-*: a camp fire that flickers (48 x 64). 16-*: a bear trap whose jaws twitch (64 x 48).
32-*: a bed of iron spikes with a glint running along (64 x 48). 33-*: the shadow ogre that
chases the runner, walking, drawn facing left because the game mirrors it (140 x 164).
"""
import math

import numpy as np

from common import Canvas, mix, shade

N = 6


# ---- fire -----------------------------------------------------------------------------------

def flame(c, cx, base, height, width, phase, col, seed):
    rng = np.random.default_rng(seed)
    wob = rng.uniform(0, 2 * math.pi, 3)
    left, right = [], []
    for k in range(13):
        s = k / 12  # 0 at the base, 1 at the tip
        half = width * (math.sin(math.pi * min(1.0, 0.25 + s * 0.9)) ** 0.8) * (1 - s) ** 0.6 * 0.5
        sway = (math.sin(phase + wob[0] + s * 3.0) * 3.2 + math.sin(2 * phase + wob[1] + s * 5.0) * 1.4) * s
        y = base - height * s
        left.append((cx + sway - half, y))
        right.append((cx + sway + half, y))
    c.poly(left + right[::-1], col, outline=2.0 if col is not None and seed == 0 else 0)


def draw_fire(i):
    c = Canvas(48, 64)
    ph = 2 * math.pi * i / N
    # Logs crossed under the flame.
    c.capsule((7, 58), (38, 61.5), 3.8, (120, 70, 40))
    c.capsule((12, 61.5), (42, 57), 3.8, (98, 56, 32))
    h = 50 + 4 * math.sin(ph) + 2 * math.sin(2 * ph + 1)
    flame(c, 24, 60, h, 38, ph, (226, 60, 28), 0)
    flame(c, 24, 60, h * 0.72, 27, ph + 1.3, (250, 140, 32), 1)
    flame(c, 24, 60, h * 0.45, 16, ph + 2.1, (255, 226, 110), 2)
    # Sparks rising through the cycle.
    for k in range(3):
        t = (i / N + k / 3) % 1.0
        x = 24 + 12 * math.sin(2 * math.pi * (t + k * 0.37)) * t + (k - 1) * 6
        y = 46 - 40 * t
        if y > 3:
            c.circle(x, y, 1.8 * (1 - t) + 0.6, (255, 210, 90), outline=0)
    c.capsule((14, 60.5), (33, 60.5), 3.0, (255, 120, 40), outline=0)
    return c.result()


# ---- bear trap ------------------------------------------------------------------------------

IRON = (140, 146, 160)


def jaw(c, hinge, tilt, side, col):
    """One jaw: a curved iron band rising from the hinge, teeth on its inner edge. side -1 is
    the left jaw, +1 the right one; tilt is its lean away from vertical in degrees."""
    a = math.radians(tilt) * side
    ca, sa = math.cos(a), math.sin(a)

    def tr(x, y):  # local frame: up is -y, inner side is -x*side
        x *= side
        return (hinge[0] + x * ca - y * sa, hinge[1] + x * sa + y * ca)

    outer = [tr(3 + 9 * math.sin(math.pi * t), -31 * t) for t in (k / 10 for k in range(11))]
    inner = [tr(-2 + 7 * math.sin(math.pi * t), -31 * t) for t in (k / 10 for k in range(10, -1, -1))]
    c.poly(outer + inner, col)
    for k in range(5):
        t0, t1 = 0.12 + k * 0.17, 0.12 + k * 0.17 + 0.13
        tm = (t0 + t1) / 2
        p0 = tr(-1 + 7 * math.sin(math.pi * t0), -31 * t0)
        p1 = tr(-1 + 7 * math.sin(math.pi * t1), -31 * t1)
        tip = tr(-9 + 7 * math.sin(math.pi * tm), -31 * tm)
        c.poly([p0, tip, p1], (236, 240, 246), outline=1.3)


def draw_trap(i):
    c = Canvas(64, 48)
    ph = 2 * math.pi * i / N
    tilt = 8 + 20 * (0.5 + 0.5 * math.cos(ph)) ** 0.7  # jaws twitch toward shut, then spring open
    c.ellipse(32, 43, 29, 4.5, (86, 64, 46))  # dirt mound
    c.poly([(12, 40), (52, 40), (49, 45), (15, 45)], shade(IRON, 0.7), outline=1.5)  # base plate
    c.ellipse(32, 39.5, 7, 3, (200, 60, 40), outline=1.5)  # trigger pan
    jaw(c, (24, 41), tilt, -1, IRON)
    jaw(c, (40, 41), tilt, 1, shade(IRON, 0.85))
    c.circle(24, 41, 3.4, (96, 100, 112))
    c.circle(40, 41, 3.4, (96, 100, 112))
    return c.result()


# ---- spikes ---------------------------------------------------------------------------------

def draw_spikes(i):
    c = Canvas(64, 48)
    c.poly([(2, 36), (62, 36), (62, 46), (2, 46)], (120, 74, 44))
    for x in (8, 24, 40, 56):
        c.circle(x, 41, 1.4, (70, 44, 30), outline=0)
    glint = 4 + 56 * i / (N - 1)
    for k in range(7):
        x = 6 + k * 8.67
        h = 30 + 3 * math.sin(2 * math.pi * (i / N + k * 0.29))
        tip = (x, 36 - h)
        c.poly([(x - 4.6, 37), tip, (x + 4.6, 37)], (160, 166, 182), outline=1.8)
        c.poly([(x, 37), tip, (x + 4.1, 37)], (110, 114, 132), outline=0)
        bright = max(0.0, 1 - abs(x - glint) / 10)
        c.poly([tip, (x - 1.4, 36 - h * 0.55), (x - 0.2, 36 - h * 0.55)],
               mix((210, 80, 70), (255, 255, 255), bright), outline=0)
    return c.result()


# ---- chaser ---------------------------------------------------------------------------------

OGRE = (96, 58, 130)
OGRE_DARK = (66, 38, 96)
HORN = (232, 220, 190)
EYE = (255, 226, 60)


def draw_ogre(i):
    W, H = 140, 164
    c = Canvas(W, H)
    ph = 2 * math.pi * i / N
    bob = 3 * abs(math.sin(ph))
    hip = (84, 104 - bob)
    ground = H - 1

    def leg(phase, col):
        swing = 26 * math.sin(phase)
        lift = max(0.0, math.cos(phase)) * 12  # lifted while swinging forward (to the left)
        foot = (hip[0] - swing, ground - 7 - lift)
        knee = ((hip[0] + foot[0]) / 2 - 8, (hip[1] + foot[1]) / 2 + 2)
        c.capsule(hip, knee, 13, col)
        c.capsule(knee, foot, 11, col)
        c.poly([(foot[0] + 12, foot[1] - 8), (foot[0] - 16, foot[1] - 6), (foot[0] - 20, foot[1] + 6),
                (foot[0] + 12, foot[1] + 6)], shade(col, 0.85))
        for k in range(3):
            c.poly([(foot[0] - 18, foot[1] - 3 + k * 4), (foot[0] - 25, foot[1] + k * 4),
                    (foot[0] - 17, foot[1] + 2 + k * 4)], HORN, outline=1.2)

    def arm(phase, col, front):
        sh = (hip[0] - 12, hip[1] - 50)
        reach = 8 * math.sin(phase)
        elbow = (sh[0] - 20 + reach, sh[1] + 22)
        hand = (elbow[0] - 17 + reach * 0.5, elbow[1] + 4 - 6 * front)
        c.capsule(sh, elbow, 12, col)
        c.capsule(elbow, hand, 10, col)
        for k in range(3):
            a = math.radians(150 + k * 30)
            tip = (hand[0] + 17 * math.cos(a), hand[1] + 17 * math.sin(a))
            c.poly([(hand[0] - 4, hand[1] - 4 + k * 3), tip, (hand[0] + 1, hand[1] + k * 3)], HORN, outline=1.3)
        c.circle(hand[0], hand[1], 10, col)

    arm(ph + math.pi, OGRE_DARK, 0)
    leg(ph + math.pi, OGRE_DARK)
    # Hunched body with a lighter belly.
    cx, cy = hip[0] - 2, hip[1] - 34
    c.ellipse(cx, cy, 38, 44, OGRE)
    c.ellipse(cx - 12, cy + 12, 20, 24, (150, 112, 176), outline=0)
    for k in range(4):
        c.line([(cx + 28 - k * 4, cy - 30 + k * 16), (cx + 36 - k * 4, cy - 34 + k * 16)], OGRE_DARK, 2.2)
    leg(ph, OGRE)
    # Head thrust forward (left), horns, glowing eyes, teeth.
    hx, hy = cx - 30, cy - 31 + bob * 0.5
    c.poly([(hx + 12, hy - 14), (hx + 29, hy - 30), (hx + 24, hy - 10)], HORN)
    c.ellipse(hx, hy, 26, 22, OGRE)
    c.poly([(hx - 4, hy - 14), (hx + 2, hy - 33), (hx + 10, hy - 14)], HORN)
    c.poly([(hx - 20, hy - 12), (hx - 2, hy - 5), (hx - 20, hy - 2)], OGRE_DARK, outline=0)
    c.ellipse(hx - 12, hy - 5, 6.5, 5, EYE, outline=1.6)
    c.ellipse(hx - 14, hy - 5, 2.2, 3.5, (200, 30, 30), outline=0)
    c.poly([(hx - 24, hy + 6), (hx + 4, hy + 8), (hx - 2, hy + 17), (hx - 20, hy + 16)], (60, 20, 40), outline=1.6)
    for k in range(4):
        x = hx - 21 + k * 6
        c.poly([(x, hy + 6.5), (x + 4, hy + 6.8), (x + 2, hy + 11)], (250, 250, 240), outline=0)
    arm(ph, OGRE, 1)
    return c.result()


def frames():
    out = {}
    for i in range(N):
        out["31-%d" % (i + 1)] = draw_fire(i)
        out["16-%d" % (i + 1)] = draw_trap(i)
        out["32-%d" % (i + 1)] = draw_spikes(i)
        out["33-%d" % (i + 1)] = draw_ogre(i)
    return out
