#!/usr/bin/python3
"""Checks the game's twenty tile maps and the list of files the game opens.

    check_levels.py RESOURCES          every map tmx/map1.tmx .. map20.tmx plus the art file list
    check_levels.py --strict RESOURCES missing art files are errors, not warnings
    check_levels.py MAP.tmx ...        only the given maps
    check_levels.py --self-test        the broken maps under tests/fixtures/levels must be refused

A map named map1.tmx (fixtures: NAME_map1.tmx) is the first level and must also teach: a long flat
run-in, a checkpoint before each pit and no enemy before the first checkpoint. Levels 1 to 5 keep
at most their number of pits and enemies between two respawn points.

Prints one line per map (then its errors, indented) and exits non-zero on any error.
"""

import argparse
import concurrent.futures
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "levels"))

import levelsim as sim  # noqa: E402
import tmxfile  # noqa: E402

MAP_COUNT = 20
MAP_HEIGHT_PX = 320
MIN_MAP_WIDTH_PX = 568
SCALE = 2  # object factor F of a 320-px-high map in the 1136 x 640 view
PTS = sim.PTS_PER_M
GROUPS = ("0-Terrains", "1-Fall Zones", "2-Check Points", "3-Items", "4-Static Enemies", "6-Level Done")
NAMED_GROUPS = ("4-Static Enemies", "6-Level Done")

SPAWN_RUNWAY = 400.0  # points of ground from x = 0
SPAWN_MAX_TOP = 468.0  # the body drops from 500 points
MAX_GROUND_TOP = 320.0  # higher ground puts full jumps under the HUD
MIN_FALL_ZONE = 64.0
LANDING_MIN = 400.0  # fast runners overshoot short landings
CHECKPOINT_SAFE = 400.0
CHASER_BACK = 100.0
BAND = 2 * PTS + 254.0  # a full jump's circle top above its ground
LEVEL_END_MIN_WIDTH = 64.0
LEVEL_END_RUNOUT = 200.0
COIN_REACH = 64.0
COIN_NEAR = 600.0
LENGTH_RANGE = (18000.0, 30000.0)  # 45 to 75 s at 400 points per real second
FRAMES_PER_SECOND = 30.0
FIRST_RUN_IN = 2400.0  # six seconds of flat ground before the first level's first pit
GUARDED_LEVELS = 5  # level L up to this has at most L hazards between respawn points
FAST_RUNNER = 37.5

# Every file besides the maps that the game opens, looked up as iphonehd/NAME, then NAME.
ART_FILES = (
    "spriteSheets/clips-hd.plist", "spriteSheets/coin_sheet.plist", "spriteSheets/coin_sheet.png",
    "spriteSheets/enemies.plist", "spriteSheets/enemies.png", "spriteSheets/sprites.plist",
    "spriteSheets/sprites.png", "textures/gameSky.png", "textures/gameLandCloud.png", "textures/clouds.png",
    "giant_stone.png", "heart.png", "wooden_pause.png", "wooden_play.png", "wooden_home.png", "gestures.png",
    "campPlayer.png", "bonfire.png", "signal.png", "kayik.png", "wooden_play_main.png",
    "wooden_home_level.png", "wooden_play_level.png", "star.png", "fonts/arial-unicode-26.fnt",
    "sounds/camp.mp3", "sounds/adventures.mp3", "sfx/click.caf", "sfx/coin.caf", "sfx/smash.caf",
    "sfx/slam.caf", "sfx/land.caf",
)


class Level:
    """A map's objects in game points (y up) and metres, ready for the rules."""

    def __init__(self, tmx):
        self.tmx = tmx
        m = tmx.pixel_height

        def rect(o):
            return (SCALE * o.x, SCALE * (o.x + o.width), SCALE * (m - o.y - o.height), SCALE * (m - o.y))

        def objs(name):
            return [o for o in tmx.groups.get(name, []) if o.width > 0 and o.height > 0 and not o.shape]

        self.ground = sorted((rect(o) + (o,) for o in objs("0-Terrains")), key=lambda r: (r[0], r[3]))
        self.falls = [rect(o) + (o,) for o in objs("1-Fall Zones")]
        self.checkpoints = sorted(rect(o) + (o,) for o in objs("2-Check Points"))
        self.coins = [rect(o) + (o,) for o in objs("3-Items")]
        self.enemies = [rect(o) + (o,) for o in objs("4-Static Enemies")]
        self.ends = sorted(rect(o) + (o,) for o in objs("6-Level Done"))
        self.width = SCALE * tmx.pixel_width

    def box(self, r, index=-1):
        return sim.Box(r[0] / PTS, r[1] / PTS, r[2] / PTS, r[3] / PTS, index)

    def world(self, min_speed=25.0, hazards=True, grounds=None):
        grounds = self.ground if grounds is None else grounds
        return sim.World([self.box(r, i) for i, r in enumerate(grounds)],
                         [self.box(r) for r in self.falls + self.enemies] if hazards else [],
                         [self.box(r) for r in self.ends] if hazards else [], min_speed)


def px(points):
    return "%d" % round(points / SCALE)


class Report:
    def __init__(self, name):
        self.name = name
        self.errors = []
        self.warnings = []
        self.facts = []

    def error(self, rule, message):
        self.errors.append((rule, message))

    def rules(self):
        return {r for r, _ in self.errors}

    def lines(self):
        state = "OK" if not self.errors else "FAIL (%d errors)" % len(self.errors)
        out = ["%-11s %s  %s" % (self.name, state, ", ".join(self.facts))]
        out += ["  error [%s] %s" % e for e in self.errors]
        out += ["  warning %s" % w for w in self.warnings]
        return out


def check_tiles(tmx, rep):
    if tmx.orientation != "orthogonal":
        rep.error("map-size", "orientation %r; the game's levels are orthogonal" % tmx.orientation)
    if tmx.pixel_height != MAP_HEIGHT_PX:
        rep.error("map-size", "map is %d px high; levels must be %d px high so that the drawn tiles and the "
                  "physics share one scale" % (tmx.pixel_height, MAP_HEIGHT_PX))
    if tmx.pixel_width < MIN_MAP_WIDTH_PX:
        rep.error("map-size", "map is %d px wide, less than %d" % (tmx.pixel_width, MIN_MAP_WIDTH_PX))
    if not tmx.tilesets:
        rep.error("tileset", "no tileset")
    compressions = {layer.compression for layer in tmx.layers if layer.encoding == "base64"}
    if len(compressions) > 1:
        rep.error("encoding", "layers mix compressions %s; the game's reader carries compression from one "
                  "layer to the next" % sorted(compressions))
    usable = [t for t in tmx.tilesets if t.tilecount > 0]
    for layer in tmx.layers:
        if (layer.width, layer.height) != (tmx.width, tmx.height):
            rep.error("data-length", "layer %r is %dx%d, the map %dx%d" %
                      (layer.name, layer.width, layer.height, tmx.width, tmx.height))
        if layer.gids is None or not layer.visible:
            continue
        used = [g & tmxfile.GID_MASK for g in layer.gids if g]
        if not used:
            rep.warnings.append("layer %r is empty" % layer.name)
            continue
        chosen = None
        for ts in reversed(tmx.tilesets):
            if any(g >= ts.firstgid for g in used):
                chosen = ts
                break
        if chosen is None or chosen not in usable:
            rep.error("gid-range", "layer %r: no usable tileset for its tiles" % layer.name)
            continue
        bad = sorted({g for g in used if not chosen.firstgid <= g < chosen.firstgid + chosen.tilecount})
        if bad:
            rep.error("gid-range", "layer %r: tiles %s lie outside tileset %r (gids %d..%d)" %
                      (layer.name, bad[:5], chosen.name, chosen.firstgid, chosen.firstgid + chosen.tilecount - 1))


def check_objects(tmx, rep):
    for name in GROUPS:
        if name not in tmx.groups:
            rep.error("groups", "object group %r is missing" % name)
        elif not tmx.groups[name]:
            rep.error("groups", "object group %r is empty" % name)
        elif tmx.group_offsets[name] != ("0", "0"):
            rep.error("groups", "object group %r has an offset; keep groups at 0, 0" % name)
    for name in tmx.group_order:
        if name not in GROUPS:
            rep.warnings.append("object group %r is not read by the game" % name)
    for name, objects in tmx.groups.items():
        for o in objects:
            where = "%s object %s" % (name, o.attrs.get("id", "?"))
            if o.shape:
                rep.error("rect", "%s is a %s; the game reads plain rectangles" % (where, o.shape))
            elif o.width <= 0 or o.height <= 0:
                rep.error("rect", "%s has size %dx%d" % (where, o.width, o.height))
            if name in NAMED_GROUPS and not o.name:
                rep.error("names", "%s has no name" % where)
            if name in GROUPS and (o.x < 0 or o.x + o.width > tmx.pixel_width):
                rep.error("bounds", "%s at x %d..%d lies outside the map" % (where, o.x, o.x + o.width))


def check_profile(lv, rep):
    """Ground: one running surface at every x, merged flats, no walls, tops within the view."""
    g = lv.ground
    for r in g:
        o = r[4]
        if r[3] > MAX_GROUND_TOP:
            rep.error("bounds", "ground at x %d px has its top at %d px; keep tops at %s px or lower" %
                      (o.x, o.y, px(lv.tmx.pixel_height * SCALE - MAX_GROUND_TOP)))
        if o.y < 0 or o.y + o.height > lv.tmx.pixel_height:
            rep.error("bounds", "ground at x %d px reaches outside the map vertically" % o.x)
    for a, b in zip(g, g[1:]):
        if b[0] < a[1]:
            rep.error("stacked", "ground at x %s..%s px overlaps ground at x %s..%s px; the running path must "
                      "be one surface" % (px(a[0]), px(a[1]), px(b[0]), px(b[1])))
        elif b[0] == a[1]:
            if b[3] == a[3]:
                rep.error("merge", "ground boxes meet at x %s px at the same height; merge them (a seam bumps the "
                          "runner)" % px(b[0]))
            elif b[3] > a[3]:
                rep.error("wall", "upward step of %s px at x %s px in the running path; rises must be jumped "
                          "onto across a pit" % (px(b[3] - a[3]), px(b[0])))


def covered(intervals, lo, hi):
    """Parts of [lo, hi] not covered by the intervals."""
    holes, x = [], lo
    for a, b in sorted(intervals):
        if a > x:
            holes.append((x, min(a, hi)))
        x = max(x, b)
        if x >= hi:
            break
    if x < hi:
        holes.append((x, hi))
    return [h for h in holes if h[1] > h[0]]


def check_floor(lv, rep):
    """Under every pit a fall zone, so a runner who misses a jump dies instead of falling for ever."""
    if not lv.ground:
        rep.error("spawn", "no ground at all")
        return
    lowest_top = min(r[3] for r in lv.ground)
    cover = [(r[0], r[1]) for r in lv.ground if r[2] <= 0]
    for f in lv.falls:
        if f[3] - f[2] < MIN_FALL_ZONE:
            rep.error("fall-zone", "fall zone at x %s px is %s px thick; needs %s px so a falling runner cannot "
                      "step over it" % (px(f[0]), px(f[3] - f[2]), px(MIN_FALL_ZONE)))
        elif f[3] <= lowest_top:
            cover.append((f[0], f[1]))
        for r in lv.ground:
            if f[0] < r[1] + PTS and f[1] > r[0] - PTS and f[3] > r[3] and f[2] < r[3] + 2 * PTS + 8:
                rep.error("fall-zone", "fall zone at x %s px reaches into the running band over the ground at "
                          "x %s px" % (px(f[0]), px(r[0])))
                break
    for a, b in covered(cover, 0.0, lv.width):
        rep.error("fall-zone", "pit at x %s..%s px has no fall zone below the ground tops" % (px(a), px(b)))


def check_spawn(lv, rep):
    first = [r for r in lv.ground if r[0] <= 0 < r[1]]
    if not first:
        rep.error("spawn", "no ground under x 0, where the runner drops in")
        return
    r = first[0]
    if r[1] < SPAWN_RUNWAY:
        rep.error("spawn", "ground at the start ends at x %s px; it needs %s px" % (px(r[1]), px(SPAWN_RUNWAY)))
    if r[3] >= SPAWN_MAX_TOP:
        rep.error("spawn", "start ground top is too high for the runner who drops in from 500 points")


def ground_at(lv, x):
    for r in lv.ground:
        if r[0] <= x < r[1]:
            return r
    return None


def spans_band(box, top):
    """A sensor across the running band: from the ground top up past a full jump (or the map top)."""
    return box[2] <= top and box[3] >= min(top + BAND, SCALE * MAP_HEIGHT_PX)


def check_checkpoints(lv, rep):
    for c in lv.checkpoints:
        cx = (c[0] + c[1]) / 2
        where = "checkpoint at x %s px" % px(cx)
        g = ground_at(lv, cx)
        if g is None or g[0] > cx - PTS or g[1] < cx + CHECKPOINT_SAFE:
            rep.error("checkpoint", "%s: needs one ground box from %s px before to %s px after it" %
                      (where, px(PTS), px(CHECKPOINT_SAFE)))
            continue
        if g[3] >= SPAWN_MAX_TOP:
            rep.error("checkpoint", "%s: ground too high for a respawn from 500 points" % where)
        if not spans_band(c, g[3]):
            rep.error("checkpoint", "%s: the box must reach from the ground top up across a full jump" % where)
        lo, hi = cx - PTS, cx + CHECKPOINT_SAFE + PTS
        for h in lv.enemies + lv.falls:
            if h[0] < hi and h[1] > lo and h[3] > g[2]:
                rep.error("checkpoint", "%s: a hazard at x %s px is within the respawn stretch" % (where, px(h[0])))
                break


def check_level_end(lv, rep):
    if not lv.ends:
        return
    e = lv.ends[0]
    where = "level end at x %s px" % px(e[0])
    if e[1] - e[0] < LEVEL_END_MIN_WIDTH:
        rep.error("level-end", "%s is %s px wide; needs %s" % (where, px(e[1] - e[0]), px(LEVEL_END_MIN_WIDTH)))
    g = ground_at(lv, (e[0] + e[1]) / 2)
    if g is None:
        rep.error("level-end", "%s has no ground under it" % where)
        return
    if g[1] < e[1] + LEVEL_END_RUNOUT:
        rep.error("level-end", "%s: ground must continue %s px past it" % (where, px(LEVEL_END_RUNOUT)))
    if not spans_band(e, g[3]):
        rep.error("level-end", "%s: the box must reach from the ground top up across a full jump" % where)
    if not LENGTH_RANGE[0] <= e[0] <= LENGTH_RANGE[1]:
        rep.error("length", "%s: a level runs %s..%s px (about a minute)" %
                  (where, px(LENGTH_RANGE[0]), px(LENGTH_RANGE[1])))


def check_coins(lv, rep):
    for c in lv.coins:
        cx, cy = (c[0] + c[1]) / 2, (c[2] + c[3]) / 2
        where = "coin at x %s px" % px(cx)
        if any(r[0] < cx < r[1] and r[2] < cy < r[3] for r in lv.ground):
            rep.error("coin", "%s is inside the ground" % where)
            continue
        near = [r[3] for r in lv.ground if r[0] < cx + COIN_NEAR and r[1] > cx - COIN_NEAR]
        under = ground_at(lv, cx)
        if not near or cy < min(near) or (under and cy < under[3]) or cy > max(near) + BAND + COIN_REACH:
            rep.error("coin", "%s (y %s px) is out of the runner's reach" % (where, px(cy)))


def gap_windows(lv, a, b, speed):
    """Press lengths (1..30 frames) that carry a runner from ground a onto ground b, each with the
    latest frame-start state from which pressing that long works."""
    world = lv.world(speed, hazards=False, grounds=[a, b])
    start_x = max(a[0] / PTS + 1.0, a[1] / PTS - 18.0)
    start = sim.State(start_x, a[3] / PTS + sim.RADIUS, speed, 0.0, 0.0, -1e9, 0)
    trace, _, _ = world.free_run(start)
    grounded = [i for i, s in enumerate(trace) if s.grounded][-14:]
    good = []
    for k in range(1, 31):
        for r in reversed(grounded):
            s = r - k
            if s < 0 or not trace[s].grounded:
                continue
            landing, _, _ = world.press(trace[s], k)
            if landing is not None and world.ground_under(landing.x, landing.y) == 1:
                good.append((k, trace[s]))
                break
    return good


def check_gaps(lv, rep):
    g = lv.ground
    windows = []
    for a, b in zip(g, g[1:]):
        if b[0] <= a[1]:
            continue
        where = "gap at x %s..%s px (rise %s px)" % (px(a[1]), px(b[0]), px(b[3] - a[3]))
        if b[1] - b[0] < LANDING_MIN:
            rep.error("landing", "%s: landing ground is %s px long; fast runners need %s" %
                      (where, px(b[1] - b[0]), px(LANDING_MIN)))
        slow = gap_windows(lv, a, b, 25.0)
        fast = gap_windows(lv, a, b, FAST_RUNNER)
        if not slow:
            rep.error("jump", "%s cannot be crossed with any press at running speed" % where)
        if not fast:
            rep.error("jump", "%s cannot be crossed by a fast runner (%.1f m/s)" % (where, FAST_RUNNER))
        windows.append(len(slow))
    return windows


def level_number(path):
    """L of a file named mapL.tmx (fixtures: NAME_mapL.tmx); None for any other name."""
    m = re.search(r"(?:^|_)map(\d+)\.tmx$", os.path.basename(path))
    return int(m.group(1)) if m else None


def pits(lv):
    """(start, end) of every opening between consecutive ground boxes, in points."""
    return [(a[1], b[0]) for a, b in zip(lv.ground, lv.ground[1:]) if b[0] > a[1]]


def hazards_between_checkpoints(lv):
    """The most pits and enemies a runner meets between two respawn points (the start is one)."""
    hazards = [h[0] for h in pits(lv)] + [e[0] for e in lv.enemies]
    marks = [0.0] + [(c[0] + c[1]) / 2 for c in lv.checkpoints] + [float("inf")]
    return max(sum(1 for h in hazards if a <= h < b) for a, b in zip(marks, marks[1:]))


def check_first_level(lv, rep):
    """The first level teaches jumping: a missed jump costs only that jump, never a run from the start."""
    holes = pits(lv)
    first_hazard = min([h[0] for h in holes] + [e[0] for e in lv.enemies] + [lv.width])
    if first_hazard < FIRST_RUN_IN:
        rep.error("first-level", "the first pit or enemy is at x %s px; the first level runs in clear for %s px" %
                  (px(first_hazard), px(FIRST_RUN_IN)))
    centres = [(c[0] + c[1]) / 2 for c in lv.checkpoints]
    after = 0.0
    for start, end in holes:
        if not any(after <= x < start for x in centres):
            rep.error("first-level", "no checkpoint between x %s px and the pit at x %s px" % (px(after), px(start)))
        after = end
    if lv.enemies:
        first = min(e[0] for e in lv.enemies)
        if not centres or first < centres[0]:
            rep.error("first-level", "the enemy at x %s px stands before the first checkpoint" % px(first))


def run_bot(lv, rep):
    results = {}
    runs = [("start", 0.0, 25.0), ("fast runner", 0.0, FAST_RUNNER)]
    runs += [("checkpoint at x %s px" % px((c[0] + c[1]) / 2), (c[0] + c[1]) / 2, 25.0) for c in lv.checkpoints]
    bots = {}
    for label, x, speed in runs:
        if speed not in bots:
            bots[speed] = sim.Bot(lv.world(speed))
        bot = bots[speed]
        bot.best_x = -1e9
        plan = bot.solve(bot.world.spawn(x / PTS))
        if plan is None:
            why = "search budget spent" if bot.exhausted else "every press tried"
            rep.error("bot", "no way to the level end from the %s (%s; furthest x %s px)" %
                      (label, why, px(bot.best_x * PTS)))
        else:
            results[label] = (plan, bot.finish_frame)
    return results


def check_map(path):
    rep = Report(os.path.basename(path))
    tmx, errors = tmxfile.read_tmx(path)
    rep.errors.extend(errors)
    if tmx is None:
        return rep
    check_tiles(tmx, rep)
    check_objects(tmx, rep)
    lv = Level(tmx)
    check_profile(lv, rep)
    check_spawn(lv, rep)
    check_floor(lv, rep)
    check_checkpoints(lv, rep)
    check_level_end(lv, rep)
    check_coins(lv, rep)
    level = level_number(path)
    if level == 1:
        check_first_level(lv, rep)
    if level and level <= GUARDED_LEVELS and hazards_between_checkpoints(lv) > level:
        rep.error("checkpoint-spacing", "%d pits and enemies stand between two respawn points; level %d allows %d" %
                  (hazards_between_checkpoints(lv), level, level))
    windows = check_gaps(lv, rep)
    end = lv.ends[0][0] if lv.ends else 0
    rep.facts.append("%d px (%.0f s)" % (end / SCALE, end / 400.0))
    rep.facts.append("%d gaps" % len(windows))
    if windows:
        rep.facts.append("tightest gap %d/30 presses" % min(windows))
    rep.facts.append("%d enemies, %d checkpoints, %d coins" % (len(lv.enemies), len(lv.checkpoints), len(lv.coins)))
    rep.facts.append("up to %d hazards between checkpoints" % hazards_between_checkpoints(lv))
    if rep.errors:
        return rep  # the bot's verdict adds nothing to a map that breaks the rules
    results = run_bot(lv, rep)
    if "start" in results:
        plan, frames = results["start"]
        rep.facts.append("bot: %d jumps, done in %.1f s" % (len(plan), frames / FRAMES_PER_SECOND))
    rep.plan = results.get("start", (None,))[0]
    return rep


def find_art(root, name):
    return any(os.path.isfile(os.path.join(root, d, name)) for d in ("iphonehd", ""))


def check_art(root, strict):
    missing = [n for n in ART_FILES if not find_art(root, n)]
    rep = Report("art files")
    rep.facts.append("%d listed, %d present" % (len(ART_FILES), len(ART_FILES) - len(missing)))
    for n in missing:
        if strict:
            rep.error("art", "%s is missing" % n)
        else:
            rep.warnings.append("%s is missing" % n)
    return rep


def run_checks(paths):
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(len(paths), os.cpu_count() or 1)) as ex:
        return list(ex.map(check_map, paths))


def self_test():
    """Every fixture under tests/fixtures/levels must give exactly the verdict its manifest names."""
    folder = os.path.join(HERE, "..", "tests", "fixtures", "levels")
    manifest = os.path.join(folder, "expected.txt")
    cases = []
    with open(manifest) as f:
        for line in f:
            line = line.split("#")[0].split()
            if line:
                cases.append((line[0], line[1]))
    reports = run_checks([os.path.join(folder, name) for name, _ in cases])
    failed = 0
    for (name, rule), rep in zip(cases, reports):
        if rule == "ok":
            good = not rep.errors
            got = "ok" if good else ", ".join(sorted(rep.rules()))
        else:
            good = rule in rep.rules()
            got = ", ".join(sorted(rep.rules())) or "no error"
        print("%-28s expects %-12s %s (%s)" % (name, rule, "pass" if good else "FAIL", got))
        failed += not good
    print("self-test: %d of %d fixtures as expected" % (len(cases) - failed, len(cases)))
    return 1 if failed else 0


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("paths", nargs="*", help="resource folder or map files")
    ap.add_argument("--strict", action="store_true", help="missing art files are errors")
    ap.add_argument("--self-test", action="store_true", help="check that the broken fixture maps are refused")
    args = ap.parse_args(argv)
    if args.self_test:
        return self_test()
    if not args.paths:
        ap.error("give the resource folder or map files")
    reports = []
    for p in args.paths:
        if os.path.isdir(p):
            maps = [os.path.join(p, "tmx", "map%d.tmx" % i) for i in range(1, MAP_COUNT + 1)]
            missing = [m for m in maps if not os.path.isfile(m)]
            for m in missing:
                rep = Report(os.path.basename(m))
                rep.error("files", "%s not found" % os.path.relpath(m, p))
                reports.append(rep)
            reports += run_checks([m for m in maps if os.path.isfile(m)])
            reports.append(check_art(p, args.strict))
        else:
            reports += run_checks([p])
    for rep in reports:
        print("\n".join(rep.lines()))
    bad = sum(1 for r in reports if r.errors)
    print("levels: %s" % ("all good" if not bad else "%d with errors" % bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
