#!/usr/bin/python3
"""Writes the game's twenty levels, resources/tmx/map1.tmx .. map20.tmx, and their tileset image
resources/tmx/terrain.png.

Levels are built from sections (runs, pits, rises, drops, stone platforms over long pits,
static enemies) whose number and severity grow with the level's difficulty. Every pit gets a
fall zone under it, every gap is measured against the runner's jump physics while it is built,
and the finished map must pass tools/check_levels.py (rules plus a bot that finishes it from the
start, from every checkpoint and as a fast runner); a map that does not is rebuilt from the
next seed. Output is deterministic.

The first level teaches: a long clear run-in ends in the first pit, and a checkpoint stands
before every pit and enemy. Levels 2 to 5 put a checkpoint at least every L hazards, so the
stretch a runner must clear between respawn points grows by one per level before the later
levels settle on three checkpoints.

    /usr/bin/python3 tools/levels/make_levels.py [RESOURCES]
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

import check_levels as chk  # noqa: E402
import levelsim as sim  # noqa: E402
import tileset  # noqa: E402
import tmxfile  # noqa: E402

T = 32  # tile size, map pixels
ROWS = 10
HEIGHT = ROWS * T
TOPS = (160, 192, 224, 256)  # allowed ground tops (top-down map y)
LEVEL_LENGTH = 11500
CHECKPOINT_TOPS = (224, 256)
RUN_IN = 40  # tiles of flat ground before the first level's first pit
GUARD_LEAD = 14  # tiles from a guarding checkpoint to the hazard it guards
IMAGE_NAME = "terrain.png"

# Static enemy boxes sized so that the recommended frame heights (fire 64, others 48, shown at
# 1.2x) stand on the ground: (width, height, y above the ground top) in map pixels.
ENEMY_BOXES = {"fire": (20, 24, 16), "trap": (24, 20, 5), "spikes": (24, 24, 21)}
ENEMY_KINDS = ("fire", "trap", "spikes")


class Segment:
    """One stretch of ground: a column down to the map bottom, or a floating stone platform."""

    def __init__(self, x0, x1, top, floating=False):
        self.x0, self.x1, self.top, self.floating = x0, x1, top, floating

    def rect(self):
        return (self.x0, self.top, self.x1 - self.x0, T if self.floating else HEIGHT - self.top)


class Builder:
    def __init__(self, level, seed):
        self.level = level
        self.rng = random.Random(seed)
        self.d = min(1.0, (level - 1) / 18.0)
        self.segments = []
        self.enemies = []  # (x centre, segment, kind)
        self.coins = []  # centres in map px
        self.checkpoints = []  # (x, segment)
        self.end = None
        self.teaching = level == 1
        self.guard_every = level if level <= chk.GUARDED_LEVELS else None
        self.since_checkpoint = 1 if self.teaching else 0  # the first level guards its first pit too

    # --- measuring -------------------------------------------------------------------------

    def _pts(self, seg):
        x, y, w, h = seg.rect()
        return (2.0 * x, 2.0 * (x + w), 2.0 * (HEIGHT - y - h), 2.0 * (HEIGHT - y))

    def windows(self, a, b):
        """Press lengths that cross from a to b at running speed, and whether a fast runner can."""
        lv = _Probe()
        slow = chk.gap_windows(lv, self._pts(a), self._pts(b), 25.0)
        fast = chk.gap_windows(lv, self._pts(a), self._pts(b), chk.FAST_RUNNER) if slow else []
        return slow, fast

    def min_window(self):
        return max(3, int(round(12 - 9 * self.d)))

    # --- building --------------------------------------------------------------------------

    @property
    def x(self):
        return self.segments[-1].x1 if self.segments else 0

    @property
    def top(self):
        return self.segments[-1].top

    def run(self, tiles, top=None, floating=False):
        top = self.top if top is None else top
        seg = Segment(self.x, self.x + tiles * T, top, floating)
        self.segments.append(seg)
        return seg

    def extend(self, tiles):
        self.segments[-1].x1 += tiles * T
        return self.segments[-1]

    def guard(self, hazards=1):
        """Counts the hazards about to be built. The first levels put a checkpoint on the ground
        ahead of them when more than their level number of hazards would stand between two
        checkpoints: on the first level each pit and enemy is tried again at once, and the later
        ones ask a little more each. Ground too high for the stone delays it to the next hazard."""
        seg = self.segments[-1]
        if self.guard_every and self.since_checkpoint + hazards > self.guard_every and \
                seg.top in CHECKPOINT_TOPS and not seg.floating:
            x = max(seg.x0 + 4 * T, seg.x1 - GUARD_LEAD * T)
            for ex, s, _ in self.enemies:
                if s is seg:
                    x = max(x, (ex + 4 * T) // T * T)  # clear of the enemy's box, on the tile grid
            seg.x1 = max(seg.x1, x + GUARD_LEAD * T)
            self.checkpoints.append((x, seg))
            self.since_checkpoint = 0
        self.since_checkpoint += hazards

    def try_gap(self, gap, top, length, floating=False):
        """Appends a pit and a landing if the jump fits this level's difficulty."""
        a = self.segments[-1]
        b = Segment(a.x1 + gap * T, a.x1 + (gap + length) * T, top, floating)
        slow, fast = self.windows(a, b)
        if len(slow) < self.min_window() or not fast:
            return None
        self.segments.append(b)
        self.arc_coins(a, b, slow[len(slow) // 2])
        return b

    def arc_coins(self, a, b, press):
        """Coins along the path of a typical jump over the pit."""
        k, start = press
        world = sim.World([_box(self._pts(a), 0), _box(self._pts(b), 1)], [], [])
        for i, (mx, my) in enumerate(world.trajectory(start, k)):
            cx, cy = mx * 16, HEIGHT - my * 16  # metres to map px, y down
            if i > k and i % 3 == 0 and a.x1 - 8 < cx < b.x0 + 8:
                self.coins.append((cx, cy))

    def run_coins(self, seg, x0, x1):
        x, x1 = max(x0, seg.x0 + 16), min(x1, seg.x1 - 16)
        while x <= x1:
            if all(abs(x - e[0]) > 80 for e in self.enemies):
                self.coins.append((x, seg.top - 16))
            x += 48

    def enemy(self, seg, x, kind):
        self.enemies.append((x, seg, kind))
        self.coins.append((x, seg.top - 16 - 60))

    def pick_kind(self):
        if self.teaching:
            return ENEMY_KINDS[len(self.enemies) % len(ENEMY_KINDS)]  # meet each kind in turn
        return self.rng.choice(ENEMY_KINDS)

    def pick_top(self, max_rise, max_drop=3):
        cur = TOPS.index(self.top)
        lo, hi = max(0, cur - max_rise), min(len(TOPS) - 1, cur + max_drop)
        if self.guard_every:
            lo = max(lo, TOPS.index(CHECKPOINT_TOPS[0]))  # every ground can take a guarding checkpoint
        return TOPS[self.rng.randint(lo, hi)]

    # --- sections --------------------------------------------------------------------------

    def max_rise(self):
        return 0 if self.d < 0.1 else 1 if self.d < 0.35 else 2 if self.d < 0.7 else 3

    def runway(self):
        base = 14 - 6 * self.d
        return max(7, int(round(base + self.rng.uniform(-2, 2))))

    def section_pit(self):
        self.guard()
        for _ in range(12):
            gap = self.rng.randint(2, 2 + int(round(4.5 * self.d)))
            top = self.pick_top(self.max_rise())
            if self.try_gap(gap, top, self.runway()):
                return True
        return False

    def section_enemies(self):
        self.guard()
        seg = self.segments[-1]
        count = 1 if self.d < 0.5 else self.rng.randint(1, 2)
        lead = max(6, int(round(10 - 4 * self.d)))
        space = max(7, int(round(12 - 5 * self.d)))
        self.extend(lead + count * space)
        for i in range(count):
            self.enemy(seg, seg.x1 - (count - i) * space * T - 16, self.pick_kind())
        return True

    def section_drop(self):
        cur = TOPS.index(self.top)
        if cur == len(TOPS) - 1:
            return False
        top = TOPS[self.rng.randint(cur + 1, min(len(TOPS) - 1, cur + 2))]
        seg = self.run(self.runway(), top)
        if self.d >= 0.45 and self.rng.random() < 0.5:
            self.guard()
            self.extend(4)
            self.enemy(seg, seg.x1 - 3 * T - 16, self.pick_kind())
        return True

    def section_platforms(self):
        count = self.rng.randint(2, 2 + int(round(2 * self.d)))
        self.guard(count)
        mark = len(self.segments), len(self.coins)
        for i in range(count):
            floating = i < count - 1
            gap = self.rng.randint(2, 2 + int(round(3.5 * self.d)))
            top = self.pick_top(min(2, self.max_rise()), 2)
            if not self.try_gap(gap, top, 7 if floating else self.runway(), floating):
                del self.segments[mark[0]:]
                del self.coins[mark[1]:]
                return False
        return True

    def section_checkpoint(self):
        """A long safe stretch at a height where the checkpoint stone stands on the ground."""
        self.guard()
        for _ in range(12):
            top = self.rng.choice(CHECKPOINT_TOPS)
            if TOPS.index(top) < TOPS.index(self.top) - self.max_rise():
                top = CHECKPOINT_TOPS[-1]
            seg = self.try_gap(self.rng.randint(2, 3), top, 18)
            if seg:
                self.checkpoints.append((seg.x0 + 4 * T, seg))
                self.since_checkpoint = 0
                return True
        if self.top < CHECKPOINT_TOPS[-1]:
            seg = self.run(18, CHECKPOINT_TOPS[-1])  # step down onto it, no jump needed
            self.checkpoints.append((seg.x0 + 4 * T, seg))
            self.since_checkpoint = 0
            return True
        return False

    def build(self):
        first_top = 256 if self.level == 1 else 224
        seg = self.run(RUN_IN if self.teaching else 20, first_top)
        if self.level == 3:
            # The menu shows this map's first screen: camp on the left, a river pit around
            # x 320..448 where the signal stands, open sky above.
            self.segments[-1].x1 = 320
            self.guard()
            if not self.try_gap(4, 224, 12):
                raise SystemExit("map3: the menu backdrop's river cannot be jumped")
        self.run_coins(seg, seg.x0 + 320, seg.x1)
        marks = [LEVEL_LENGTH * f for f in (0.27, 0.52, 0.77)]
        kinds = [("pit", 1.0), ("enemies", 0.2 if self.teaching else 0.25 + 0.5 * self.d),
                 ("drop", 0.3), ("platforms", 0.0 if self.d < 0.2 else 0.2 + 0.5 * self.d)]
        while self.x < LEVEL_LENGTH:
            if marks and self.x >= marks[0]:
                if self.section_checkpoint():
                    marks.pop(0)
                    continue
            if self.teaching and len(self.segments) == 1:
                self.section_pit()  # the run-in ends in the first jump; enemies come later
                continue
            total = sum(w for _, w in kinds)
            pick = self.rng.uniform(0, total)
            for name, w in kinds:
                pick -= w
                if pick <= 0:
                    break
            getattr(self, "section_" + name)()
        self.finish()

    def finish(self):
        while len(self.enemies) < (len(ENEMY_KINDS) if self.teaching else 1):
            self.section_enemies()  # every object group needs an object; the first level shows each kind
        self.guard()
        for _ in range(20):
            if self.try_gap(self.rng.randint(2, 3), self.rng.choice(CHECKPOINT_TOPS), 30):
                break
        else:
            self.run(30, self.top if self.top in CHECKPOINT_TOPS else self.top)
        seg = self.segments[-1]
        self.end = (seg.x0 + 8 * T, seg)
        for s in self.segments:
            if s.floating:
                self.run_coins(s, (s.x0 + s.x1) // 2 - 24, (s.x0 + s.x1) // 2 + 40)
            elif s.x1 - s.x0 >= 8 * T and s is not seg:
                n = self.rng.randint(3, 5)
                lo = self.rng.randint(s.x0 + 96, max(s.x0 + 96, s.x1 - 64 - 48 * n))
                self.run_coins(s, lo, lo + 48 * n)


class _Probe:
    """The part of a level that gap measurement needs."""

    def world(self, speed, hazards, grounds):
        return sim.World([_box(g, i) for i, g in enumerate(grounds)], [], [], speed)


def _box(r, i):
    return sim.Box(r[0] / 32.0, r[1] / 32.0, r[2] / 32.0, r[3] / 32.0, i)


# --- tiles -------------------------------------------------------------------------------------


def paint(b, width):
    rng = random.Random(b.level * 7919)
    cols = width // T
    ground = [0] * (cols * ROWS)
    details = [0] * (cols * ROWS)
    g = tileset.GID

    def put(layer, c, r, name):
        if 0 <= c < cols and 0 <= r < ROWS:
            layer[r * cols + c] = g[name]

    solid = [False] * cols
    for s in b.segments:
        c0, c1, r0 = s.x0 // T, s.x1 // T, s.top // T
        for c in range(c0, c1):
            side = "single" if c1 - c0 == 1 else "left" if c == c0 else "right" if c == c1 - 1 else "mid"
            if s.floating:
                put(ground, c, r0, "stone_" + side)
                if side == "mid" and r0 + 1 < ROWS - 1 and rng.random() < 0.3:
                    put(details, c, r0 + 1, "vine")
                    if r0 + 2 < ROWS - 1:
                        put(details, c, r0 + 2, "vine_end")
                continue
            solid[c] = True
            top = "grass_" + side
            if side == "mid":
                top = rng.choice(("grass_mid",) * 6 + ("grass_flowers", "grass_tuft"))
            put(ground, c, r0, top)
            for r in range(r0 + 1, ROWS):
                kind = "deep" if r >= r0 + 3 else "earth"
                name = kind + "_" + (side if side != "single" or kind == "earth" else "single")
                if name == "earth_mid" and rng.random() < 0.1:
                    name = "earth_pebbles"
                put(ground, c, r, name)
                if side == "mid" and r > r0 + 1 and rng.random() < 0.07:
                    put(details, c, r, rng.choice(("stones", "bone", "roots", "gems")))
    for c in range(cols):
        if not solid[c]:
            put(details, c, ROWS - 1, "water_top")
    return ground, details


# --- writing -----------------------------------------------------------------------------------


def objects(b):
    groups = {name: [] for name in chk.GROUPS}
    groups["0-Terrains"] = [dict(zip(("x", "y", "width", "height"), s.rect())) for s in b.segments]
    # Only columns that reach the map bottom close a pit; under floating platforms it stays open.
    width = b.segments[-1].x1
    x = 0
    for lo, hi in sorted((s.x0, s.x1) for s in b.segments if not s.floating) + [(width, width)]:
        if lo > x:
            groups["1-Fall Zones"].append({"x": x, "y": HEIGHT - T, "width": lo - x, "height": T})
        x = max(x, hi)
    for x, seg in b.checkpoints:
        y = 2 * seg.top - 416  # box centre puts the stone on the ground (see the checker)
        groups["2-Check Points"].append({"x": x, "y": y, "width": T, "height": seg.top - y})
    placed = []
    for cx, cy in b.coins:
        if any(abs(cx - px) < 40 and abs(cy - py) < 40 for px, py in placed):
            continue  # overlapping coins read as one
        placed.append((cx, cy))
        groups["3-Items"].append({"x": int(round(cx)) - 16, "y": int(round(cy)) - 16, "width": 32, "height": 32})
    for cx, seg, kind in sorted(b.enemies, key=lambda e: e[0]):
        w, h, up = ENEMY_BOXES[kind]
        groups["4-Static Enemies"].append({"name": kind, "x": int(cx) - w // 2, "y": seg.top - up, "width": w,
                                           "height": h})
    ex, seg = b.end
    groups["6-Level Done"].append({"name": "end", "x": ex, "y": 0, "width": T, "height": seg.top})
    return groups


def write_tmx(path, b, compression="zlib"):
    width = b.segments[-1].x1
    cols = width // T
    ground, details = paint(b, width)
    groups = objects(b)
    iw, ih = tileset.image_size()
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
           'tilewidth="%d" tileheight="%d" nextobjectid="%d">' %
           (cols, ROWS, T, T, 1 + sum(len(v) for v in groups.values())),
           ' <tileset firstgid="1" name="terrain" tilewidth="%d" tileheight="%d" spacing="%d" margin="%d" '
           'tilecount="%d" columns="%d">' % (T, T, tileset.SPACING, tileset.MARGIN, len(tileset.NAMES),
                                             tileset.COLUMNS),
           '  <image source="%s" width="%d" height="%d"/>' % (IMAGE_NAME, iw, ih),
           ' </tileset>']
    for name, gids in (("ground", ground), ("details", details)):
        out += [' <layer name="%s" width="%d" height="%d">' % (name, cols, ROWS),
                '  <data encoding="base64" compression="%s">' % compression,
                '   ' + tmxfile.encode_layer(gids, compression),
                '  </data>', ' </layer>']
    oid = 1
    for name in chk.GROUPS:
        out.append(' <objectgroup name="%s">' % name)
        for o in groups[name]:
            attrs = "".join(' %s="%s"' % (k, o[k]) for k in ("name", "x", "y", "width", "height") if k in o)
            out.append('  <object id="%d"%s/>' % (oid, attrs))
            oid += 1
        out.append(' </objectgroup>')
    out.append('</map>')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def make_level(level, folder):
    path = os.path.join(folder, "map%d.tmx" % level)
    for attempt in range(40):
        b = Builder(level, level * 1000 + attempt)
        b.build()
        write_tmx(path, b)
        rep = chk.check_map(path)
        if not rep.errors:
            return level, attempt, rep.lines()[0]
    raise SystemExit("map%d: no valid layout in 40 seeds; last errors: %s" % (level, rep.errors[:3]))


def main(argv):
    root = argv[0] if argv else os.path.join(HERE, "..", "..", "resources")
    folder = os.path.join(root, "tmx")
    os.makedirs(folder, exist_ok=True)
    tileset.build_image().save(os.path.join(folder, IMAGE_NAME), optimize=True)
    import concurrent.futures
    with concurrent.futures.ProcessPoolExecutor() as ex:
        for level, attempt, line in ex.map(make_level, range(1, chk.MAP_COUNT + 1), [folder] * chk.MAP_COUNT):
            print("%s (seed %d)" % (line, attempt))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
