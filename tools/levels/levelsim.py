"""Runner physics of Tarravel, frame by frame, and a bot that searches press lengths.

Mirrors the game's frame: ground test, jump impulse, speed limits, one Box2D step of 1/60 s,
then the tap timer. Units are metres (32 points each). Box2D's contact solver is replaced by a
conservative circle-versus-box resolution: a landing on a top face or a rounded top corner is
accepted, a side hit or a steep corner clip counts as a stop (the chaser then kills), so a level
the bot finishes has margin in the real engine.
"""

import math

PTS_PER_M = 32.0
DT = 1.0 / 60.0
GRAVITY = -300.0
RADIUS = 1.0
DAMP = 1.0 / (1.0 + DT * 0.01)
SPAWN_Y = 15.625
CHASER_HALF_W = 0.3125
CHASER_SPEED = 25.0
CHASER_BEHIND = 100.0 / PTS_PER_M
MAX_TAP = 0.5
JUMP_MASS = math.pi  # circle r = 1 m, density 1
HAZARD_MARGIN = 0.1  # sensors are treated a little larger than drawn
LOST_Y = -10.0
BUCKET = 4.0

DONE, DIED, STOPPED, LOST, TIMEOUT = "done", "died", "stopped", "lost", "timeout"
PRESS_LENGTHS = (1, 3, 6, 10, 15, 20, 25, 30)


class Box:
    __slots__ = ("left", "right", "bottom", "top", "index")

    def __init__(self, left, right, bottom, top, index=-1):
        self.left, self.right, self.bottom, self.top, self.index = left, right, bottom, top, index


def _bucketed(boxes, margin):
    table = {}
    for b in boxes:
        for i in range(int(math.floor((b.left - margin) / BUCKET)), int(math.floor((b.right + margin) / BUCKET)) + 1):
            table.setdefault(i, []).append(b)
    return table


def _overlaps(x, y, b, grow):
    cx = min(max(x, b.left - grow), b.right + grow)
    cy = min(max(y, b.bottom - grow), b.top + grow)
    return (x - cx) ** 2 + (y - cy) ** 2 < RADIUS * RADIUS


class State:
    """Player and chaser at the start of a frame."""

    __slots__ = ("x", "y", "vx", "vy", "tap", "chaser", "frame", "grounded")

    def __init__(self, x, y, vx, vy, tap, chaser, frame, grounded=False):
        self.x, self.y, self.vx, self.vy = x, y, vx, vy
        self.tap, self.chaser, self.frame, self.grounded = tap, chaser, frame, grounded

    def copy(self):
        return State(self.x, self.y, self.vx, self.vy, self.tap, self.chaser, self.frame, self.grounded)


class World:
    """Ground boxes, deadly sensors and level ends, all in metres."""

    def __init__(self, grounds, hazards, goals, min_speed=25.0, max_frames=20000):
        self.grounds = list(grounds)
        self.ground_table = _bucketed(self.grounds, RADIUS + 1)
        self.hazard_table = _bucketed(list(hazards), RADIUS + 1)
        self.goal_table = _bucketed(list(goals), RADIUS + 1)
        self.min_speed = min_speed
        self.max_frames = max_frames
        self.frames_simulated = 0

    def spawn(self, x):
        """A new body at x, 500 points high, with the chaser 100 points behind."""
        return State(x, SPAWN_Y, 0.0, 0.0, 0.0, x - CHASER_BEHIND, 0)

    def grounded_at(self, x, y):
        px, py = x, y - 1.01
        for b in self.ground_table.get(int(math.floor(px / BUCKET)), ()):
            if b.left < px < b.right and b.bottom < py < b.top:
                return b
        return None

    def ground_under(self, x, y):
        b = self.grounded_at(x, y)
        return b.index if b is not None else -1

    def _resolve(self, s):
        """Pushes the circle out of ground boxes; returns False on a stop against a wall."""
        for b in self.ground_table.get(int(math.floor(s.x / BUCKET)), ()):
            cx = min(max(s.x, b.left), b.right)
            cy = min(max(s.y, b.bottom), b.top)
            dx, dy = s.x - cx, s.y - cy
            d2 = dx * dx + dy * dy
            if d2 >= RADIUS * RADIUS:
                continue
            if d2 == 0.0:
                # Centre inside: leave through the face of least penetration, like a polygon contact.
                faces = ((s.y - b.bottom, "bottom"), (b.top - s.y, "top"), (s.x - b.left, "left"),
                         (b.right - s.x, "right"))
                face = min(faces)[1]
                if face == "top":
                    cy, dy = b.top, 0.0
                elif face == "bottom":
                    cy, dy = b.bottom, 0.0
                else:
                    return False
                dx = 0.0
            if dx == 0.0:
                if cy == b.top:
                    s.y = b.top + RADIUS
                    s.vy = max(s.vy, 0.0)
                else:
                    s.y = b.bottom - RADIUS
                    s.vy = min(s.vy, 0.0)
                continue
            if dy == 0.0:
                return False  # side face
            d = math.sqrt(d2)
            nx, ny = dx / d, dy / d
            if abs(ny) < 0.5:
                return False  # a corner met nearly head-on stops the runner
            s.x, s.y = cx + nx * RADIUS, cy + ny * RADIUS
            vn = s.vx * nx + s.vy * ny
            if vn < 0.0:
                s.vx -= vn * nx
                s.vy -= vn * ny
        return True

    def frame(self, s, tap_down):
        """Advances one game frame; returns None or the outcome that ends the run."""
        self.frames_simulated += 1
        ground = self.grounded_at(s.x, s.y)
        s.grounded = ground is not None
        if not tap_down and s.grounded and s.tap > 0.0:
            s.vy += (150.0 + 150.0 * s.tap) / JUMP_MASS
        floor = max(self.min_speed, 25.0 + 25.0 * s.tap)
        if s.vx < floor:
            s.vx = floor
        if s.vy < -40.0:
            s.vy = -40.0
        s.vy += GRAVITY * DT
        s.vx *= DAMP
        s.vy *= DAMP
        s.x += s.vx * DT
        s.y += s.vy * DT
        s.chaser += CHASER_SPEED * DAMP * DT
        s.frame += 1
        s.tap = min(s.tap + DT, MAX_TAP) if tap_down else 0.0
        if not self._resolve(s):
            return STOPPED
        key = int(math.floor(s.x / BUCKET))
        for b in self.goal_table.get(key, ()):
            if _overlaps(s.x, s.y, b, 0.0):
                return DONE
        for b in self.hazard_table.get(key, ()):
            if _overlaps(s.x, s.y, b, HAZARD_MARGIN):
                return DIED
        if s.x - s.chaser < RADIUS + CHASER_HALF_W:
            return DIED
        if s.y < LOST_Y:
            return LOST
        if s.frame > self.max_frames:
            return TIMEOUT
        return None

    def free_run(self, start):
        """Runs without touching the button; returns (frame-start states, outcome)."""
        s = start.copy()
        trace = []
        while True:
            s.grounded = self.grounded_at(s.x, s.y) is not None
            trace.append(s.copy())
            outcome = self.frame(s, False)
            if outcome:
                return trace, outcome, s

    def press(self, start, hold):
        """Holds the button for `hold` frames, releases, and flies until the next landing.

        Returns (landing state or None, outcome or None, end state)."""
        s = start.copy()
        airborne = False
        n = 0
        while True:
            down = n < hold
            outcome = self.frame(s, down)
            n += 1
            if outcome:
                return None, outcome, s
            g = self.grounded_at(s.x, s.y) is not None
            if not g:
                airborne = True
            elif airborne and n > hold:
                s.grounded = True
                return s, None, s

    def trajectory(self, start, hold):
        """Positions of the centre, frame by frame, from a press until the next landing."""
        s = start.copy()
        points = [(s.x, s.y)]
        airborne = False
        for n in range(400):
            outcome = self.frame(s, n < hold)
            points.append((s.x, s.y))
            if outcome:
                break
            g = self.grounded_at(s.x, s.y) is not None
            if not g:
                airborne = True
            elif airborne and n >= hold:
                break
        return points


def replay(world, start, plan):
    """Centre positions, frame by frame, of a run that presses as the plan says; and its outcome."""
    s = start.copy()
    points = [(s.x, s.y)]
    plan = list(plan)
    hold = 0
    while True:
        if hold == 0 and plan and s.x >= plan[0][0] - 1e-9:
            hold = plan.pop(0)[1]
        outcome = world.frame(s, hold > 0)
        hold = max(0, hold - 1)
        points.append((s.x, s.y))
        if outcome:
            return points, outcome


def release_candidates(trace):
    """Frames to release the button on, latest first: every frame near the end of the ground,
    then sparser further back."""
    grounded = [i for i, st in enumerate(trace) if st.grounded]
    out = []
    for back, i in enumerate(reversed(grounded)):
        if back < 10 or (back < 26 and back % 2 == 0) or (back < 64 and back % 4 == 0):
            out.append(i)
        elif back >= 64:
            break
    return out


class Bot:
    """Depth-first search over (release frame, press length) from landing to landing."""

    def __init__(self, world, budget=600000):
        self.world = world
        self.budget = budget
        self.memo = {}
        self.best_x = -1e9
        self.exhausted = False

    def _key(self, s):
        return (self.world.ground_under(s.x, s.y), int(round(s.x * 8)), int(round(s.vx * 4)))

    def solve(self, start):
        """Returns the list of (x of press start, press frames) to the end, or None."""
        self.plan = []
        ok = self._solve(start, 0)
        return list(self.plan) if ok else None

    def _solve(self, state, depth):
        if self.world.frames_simulated > self.budget:
            self.exhausted = True
            return False
        key = self._key(state)
        if key in self.memo:
            return self.memo[key]
        self.memo[key] = False
        trace, outcome, end = self.world.free_run(state)
        self.best_x = max(self.best_x, end.x)
        if outcome == DONE:
            self.memo[key] = True
            self.finish_frame = end.frame
            return True
        for r in release_candidates(trace):
            for k in PRESS_LENGTHS:
                s = r - k
                if s < 0 or not trace[s].grounded:
                    continue
                landing, how, flight_end = self.world.press(trace[s], k)
                self.best_x = max(self.best_x, flight_end.x)
                if landing is None:
                    if how == DONE:
                        self.memo[key] = True
                        self.finish_frame = flight_end.frame
                        self.plan.insert(0, (trace[s].x, k))
                        return True
                    continue
                if landing.x <= trace[s].x:
                    continue
                if self._solve(landing, depth + 1):
                    self.memo[key] = True
                    self.plan.insert(0, (trace[s].x, k))
                    return True
                if self.exhausted:
                    return False
        return False
