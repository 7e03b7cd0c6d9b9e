"""The runner: 36 frames of one run cycle and a jump frame, facing right, feet on the bottom row.

The cycle is posed by forward kinematics from a few key poses per leg (contact, mid stance,
toe-off, back kick, swing, reach); the other leg runs half a cycle later and the arms swing
against the legs. The sprite is shown at 0.7 and its centre sits 30 points above the physics
circle's centre, so a 176-pixel canvas puts the soles exactly on the circle's bottom.
"""
import math

from common import Canvas, INK, shade

W, H = 128, 176
GROUND = H - 0.5
FRAMES = 36

SKIN = (246, 196, 150)
HAIR = (120, 62, 34)
SHIRT = (34, 168, 170)
PANTS = (48, 60, 120)
BOOT = (122, 70, 38)
SCARF = (226, 58, 52)
BELT = (70, 40, 30)

THIGH, SHIN, FOOT = 30.0, 29.0, 15.0
TORSO = 38.0
UPPER_ARM, FOREARM = 21.0, 19.0

# Leg key poses: (cycle fraction, thigh angle, knee bend, foot angle), angles in degrees,
# thigh measured from straight down with forward positive, foot with toe-up positive.
LEG_KEYS = [
    (0.00, 30, 14, 8),
    (0.15, 4, 40, 0),
    (0.35, -32, 18, -38),
    (0.55, -18, 112, -30),
    (0.75, 38, 100, -18),
    (0.90, 44, 36, 6),
]


def interp_keys(keys, u):
    """Periodic smooth interpolation (Catmull-Rom) of key tuples at cycle fraction u."""
    u %= 1.0
    n = len(keys)
    for i in range(n):
        t0 = keys[i][0]
        t1 = keys[(i + 1) % n][0] + (1.0 if i + 1 == n else 0.0)
        if t0 <= u < t1 or (i + 1 == n and u >= t0):
            s = (u - t0) / (t1 - t0)
            break
    p0, p1, p2, p3 = (keys[(i + k) % n] for k in (-1, 0, 1, 2))
    out = []
    for j in range(1, len(p1)):
        a, b, c, d = p0[j], p1[j], p2[j], p3[j]
        out.append(0.5 * ((2 * b) + (-a + c) * s + (2 * a - 5 * b + 4 * c - d) * s * s +
                          (-a + 3 * b - 3 * c + d) * s ** 3))
    return out


def rad(a):
    return math.radians(a)


def leg_points(hip, thigh, knee, foot):
    hx, hy = hip
    kx, ky = hx + THIGH * math.sin(rad(thigh)), hy + THIGH * math.cos(rad(thigh))
    s = thigh - knee
    ax, ay = kx + SHIN * math.sin(rad(s)), ky + SHIN * math.cos(rad(s))
    tx, ty = ax + FOOT * math.cos(rad(foot)), ay - FOOT * math.sin(rad(foot))
    return (kx, ky), (ax, ay), (tx, ty)


def arm_points(shoulder, upper, elbow):
    sx, sy = shoulder
    ex, ey = sx + UPPER_ARM * math.sin(rad(upper)), sy + UPPER_ARM * math.cos(rad(upper))
    f = upper + elbow
    hx, hy = ex + FOREARM * math.sin(rad(f)), ey + FOREARM * math.cos(rad(f))
    return (ex, ey), (hx, hy)


def run_pose(u):
    near = interp_keys(LEG_KEYS, u)
    far = interp_keys(LEG_KEYS, u + 0.5)
    swing = math.cos(2 * math.pi * (u - 0.08))
    lift = 0.0
    for a, b in ((0.35, 0.5), (0.85, 1.0)):
        if a <= u < b:
            lift = 5.0 * math.sin(math.pi * (u - a) / (b - a))
    return {
        "near_leg": near, "far_leg": far,
        "near_arm": (-48 * swing, 92 - 10 * swing), "far_arm": (48 * swing, 92 + 10 * swing),
        "lean": 13.0, "lift": lift, "wave": 2 * u, "scarf_lift": 0.0,
    }


def jump_pose():
    return {
        "near_leg": (72, 118, -10), "far_leg": (-34, 44, -30),
        "near_arm": (100, 30), "far_arm": (-62, 70),
        "lean": 8.0, "lift": 0.0, "wave": 0.3, "scarf_lift": 14.0,
    }


def draw_runner(pose):
    c = Canvas(W, H)
    hip0 = (56.0, 0.0)
    # Place the figure so the lowest sole touches the ground (minus the flight lift).
    lowest = max(max(p[1] for p in leg_points(hip0, *pose[k])[1:]) for k in ("near_leg", "far_leg"))
    hip = (hip0[0], GROUND - 6.0 - lowest - pose["lift"])
    lean = rad(pose["lean"])
    shoulder = (hip[0] + TORSO * math.sin(lean), hip[1] - TORSO * math.cos(lean))
    neck = (shoulder[0] + 4, shoulder[1] - 6)
    head = (neck[0] + 5, neck[1] - 19)

    def leg(p, dark):
        knee, ankle, toe = leg_points(hip, *p)
        f = 0.72 if dark else 1.0
        c.capsule(hip, knee, 8.0, shade(PANTS, f))
        c.capsule(knee, ankle, 7.0, shade(PANTS, f))
        heel = (ankle[0] - 2.5 * math.cos(rad(p[2])), ankle[1] + 2.5 * math.sin(rad(p[2])))
        c.capsule(ankle, (ankle[0] + 0.5, ankle[1] - 5), 6.0, shade(BOOT, f))
        c.capsule(heel, toe, 5.4, shade(BOOT, f))

    def arm(p, dark):
        elbow, hand = arm_points(shoulder, *p)
        f = 0.72 if dark else 1.0
        c.capsule(shoulder, elbow, 5.4, shade(SKIN, f))
        c.capsule(elbow, hand, 5.0, shade(SKIN, f))
        c.circle(hand[0], hand[1], 6.0, shade(SKIN, f))
        sleeve_end = (shoulder[0] + 9 * math.sin(rad(p[0])), shoulder[1] + 9 * math.cos(rad(p[0])))
        c.capsule(shoulder, sleeve_end, 7.6, shade(SHIRT, f))

    def scarf_tail(offset, width, length):
        pts_top, pts_bot = [], []
        x0, y0 = neck[0] - 6, neck[1] + 2
        for k in range(9):
            s = k / 8
            wob = math.sin(2 * math.pi * (pose["wave"] * 2 + s * 1.3 + offset)) * 4.5 * s
            x = x0 - length * s
            y = y0 + s * (10 - pose["scarf_lift"]) + wob
            wd = width * (1 - 0.45 * s)
            pts_top.append((x, y - wd / 2))
            pts_bot.append((x, y + wd / 2))
        c.poly(pts_top + pts_bot[::-1], shade(SCARF, 0.82 if offset else 1.0))

    arm(pose["far_arm"], True)
    leg(pose["far_leg"], True)
    scarf_tail(0.35, 8, 34)
    scarf_tail(0.0, 10, 44)
    leg(pose["near_leg"], False)

    # Torso: a tapered slab from hips to shoulders, belt at the bottom.
    ux, uy = math.sin(lean), -math.cos(lean)
    px, py = -uy, ux
    def at(t, half):
        bx, by = hip[0] + ux * TORSO * t, hip[1] + uy * TORSO * t
        return (bx + px * half, by + py * half)
    body = [at(-0.12, 12), at(0.55, 13.5), at(1.0, 12.5), at(1.08, 7), at(1.08, -9),
            at(1.0, -14), at(0.5, -13), at(-0.12, -11.5)]
    c.poly(body, SHIRT)
    c.poly([at(0.5, 13.3), at(1.0, 12.3), at(1.02, 3), at(0.45, 8)], shade(SHIRT, 0.85), outline=0)
    c.poly([at(-0.12, 12), at(0.08, 12.6), at(0.08, -12.2), at(-0.12, -11.5)], BELT, outline=1.6)
    c.poly([at(-0.08, 3.2), at(0.05, 3.2), at(0.05, -2.2), at(-0.08, -2.2)], (236, 196, 80), outline=0)

    # Head with hair sweeping back, scarf knot on the neck.
    c.capsule(neck, (neck[0] + 2, neck[1] - 6), 6.5, SKIN)
    hx, hy = head
    c.circle(hx, hy, 20.5, SKIN)
    spikes = [(hx - 24, hy - 14), (hx - 31, hy - 2), (hx - 20, hy + 0), (hx - 27, hy + 10), (hx - 14, hy + 6),
              (hx - 11, hy + 16), (hx - 6, hy + 2), (hx + 2, hy - 6), (hx + 14, hy - 6), (hx + 21, hy - 8),
              (hx + 15, hy - 17), (hx + 6, hy - 24), (hx - 8, hy - 25), (hx - 18, hy - 22)]
    c.poly(spikes, HAIR)
    c.poly([(hx - 4, hy - 21), (hx + 9, hy - 19), (hx + 3, hy - 15)], shade(HAIR, 1.35), outline=0)
    c.ellipse(hx - 2, hy + 3, 4.2, 5, shade(SKIN, 0.9), outline=1.4)  # ear
    c.ellipse(hx + 12.5, hy - 0.5, 2.6, 4.0, INK, outline=0)
    c.circle(hx + 13.3, hy - 2.2, 1.0, (255, 255, 255), outline=0)
    c.line([(hx + 7, hy - 8.5), (hx + 16, hy - 8)], INK, 1.8)  # determined brow
    c.line([(hx + 10, hy + 10), (hx + 17, hy + 9)], INK, 1.6)
    c.ellipse(hx + 20, hy + 3.5, 3.0, 2.4, SKIN, outline=1.2)  # nose
    c.circle(hx + 17.5, hy + 3.5, 2.6, SKIN, outline=0)
    c.ellipse(hx + 4, hy + 7, 3.4, 2.2, (250, 150, 130), outline=0)  # cheek
    knot = (neck[0] - 1, neck[1] + 3)
    c.capsule((knot[0] - 7, knot[1] + 1), (knot[0] + 7, knot[1] - 1), 4.6, SCARF)
    c.circle(knot[0] - 6, knot[1] + 2, 4.6, shade(SCARF, 0.85))

    arm(pose["near_arm"], False)
    return c.result()


def frames():
    out = {}
    for i in range(FRAMES):
        out["run%04d.png" % (i + 1)] = draw_runner(run_pose(i / FRAMES))
    out["jump0001.png"] = draw_runner(jump_pose())
    return out
