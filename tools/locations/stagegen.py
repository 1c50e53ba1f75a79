"""Stages built from a seed and a recipe.

A recipe names a field (its shape and where the hole enters) and the elements laid on it: box
formations, balls, sleepers, towers, game-ending boxes placed beside the paths to the boxes, inner
walls, walls with a doorway, and obstacles (bumpers, spinners, deflectors, sliders, hazards and
moving hazards) put where the hole has to pass. The same seed and recipe give the same stage.

Coordinates are the location's own: the field spans x -6..6 and z -8..8 inside the four outer
walls; boxes are 0.5 wide and stand at y = 0.25 (0.75, 1.25 ... stacked).
"""
import math
import random

BOX = 0.5
GAP = 0.6  # centre to centre in a formation


def wall(x, z, sx, sz, rot=None):
    w = {"template": "props/wall", "position": [round(x, 3), 0.5, round(z, 3)],
         "scale": [round(sx, 3), 1, round(sz, 3)]}
    if rot:
        w["rotation"] = [0, rot, 0]
    return w


def outer_walls():
    return [wall(0, 8.25, 12.5, 0.5), wall(0, -8.25, 12.5, 0.5),
            wall(6.25, 0, 0.5, 17), wall(-6.25, 0, 0.5, 17)]


def box(kind, x, z, level=0):
    return {"template": "boxes/" + kind,
            "position": [round(x, 3), round(0.25 + BOX * level, 3), round(z, 3)]}


# --- fields ---------------------------------------------------------------------------------
# A field is the rectangles the boxes and the hole may use, the walls that close the rest off,
# and the entry point. Walls that fill a cut-out are solid blocks, so nothing rolls behind them.

def _rect_wall(x0, z0, x1, z1):
    return wall((x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0)


FIELDS = {
    "full": {"areas": [(-6, -8, 6, 8)], "walls": [], "entry": (0, -5)},
    # Side walls close the field to 8 units wide.
    "narrow": {"areas": [(-4, -8, 4, 8)],
               "walls": [_rect_wall(-6, -8, -4, 8), _rect_wall(4, -8, 6, 8)], "entry": (0, -5)},
    # The far right quarter walled off.
    "lfield": {"areas": [(-6, -8, 6, 1.5), (-6, 1.5, 1, 8)],
               "walls": [_rect_wall(1, 1.5, 6, 8)], "entry": (0, -5)},
    "lfield_mirror": {"areas": [(-6, -8, 6, 1.5), (-1, 1.5, 6, 8)],
                      "walls": [_rect_wall(-6, 1.5, -1, 8)], "entry": (0, -5)},
    # A cross: a lane from the hole to the far wall and a band across the middle.
    "cross": {"areas": [(-2.5, -8, 2.5, 8), (-6, 0, 6, 4.5)],
              "walls": [_rect_wall(-6, -8, -2.5, 0), _rect_wall(2.5, -8, 6, 0),
                        _rect_wall(-6, 4.5, -2.5, 8), _rect_wall(2.5, 4.5, 6, 8)],
              "entry": (0, -5)},
}


def field(name, entry=None):
    f = FIELDS[name]
    return {"name": name, "areas": list(f["areas"]), "walls": list(f["walls"]),
            "entry": entry or f["entry"]}


class Stage:
    """A stage under construction: field, boxes, inner walls and obstacles."""

    def __init__(self, rng, fld, difficulty):
        self.rng = rng
        self.field = fld
        self.entry = fld["entry"]
        self.difficulty = difficulty  # 0 (first pool) .. 1 (last)
        self.boxes = []
        self.walls = list(fld["walls"])
        self.obstacles = []
        self.blocked = []  # (x0, z0, x1, z1) rectangles nothing may stand in
        self.groups = []  # centres of the placed formations, for paths
        self.stars = []

    # -- space ----------------------------------------------------------------------------
    def inside(self, x, z, margin):
        return any(x0 + margin <= x <= x1 - margin and z0 + margin <= z <= z1 - margin
                   for x0, z0, x1, z1 in self.field["areas"])

    def clear(self, x, z, margin=0.3, spacing=0.55, entry_gap=2.2):
        if not self.inside(x, z, margin):
            return False
        if math.hypot(x - self.entry[0], z - self.entry[1]) < entry_gap:
            return False
        for x0, z0, x1, z1 in self.blocked:
            if x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin:
                return False
        for b in self.boxes:
            bx, by, bz = b["position"]
            if by < 0.3 and abs(bx - x) < spacing and abs(bz - z) < spacing:
                return False
        return True

    def block(self, x, z, hx, hz):
        self.blocked.append((x - hx, z - hz, x + hx, z + hz))

    def random_point(self, zmin=None):
        x0, z0, x1, z1 = self.rng.choice(self.field["areas"])
        lo = z0 if zmin is None else max(z0, zmin)
        if lo >= z1:
            lo = z0
        return self.rng.uniform(x0, x1), self.rng.uniform(lo, z1)

    # -- boxes ----------------------------------------------------------------------------
    def place(self, cells, kinds, zmin=None, tries=400, margin=0.35):
        """Puts a formation (offsets (dx, dz, level)) somewhere it fits whole; False if nowhere."""
        if zmin is None:
            zmin = self.entry[1] + 3
        for _ in range(tries):
            cx, cz = self.random_point(zmin)
            if all(self.clear(cx + dx, cz + dz, margin) for dx, dz, lv in cells if lv == 0):
                for i, (dx, dz, lv) in enumerate(cells):
                    self.boxes.append(box(kinds(i, lv), cx + dx, cz + dz, lv))
                self.groups.append((cx, cz))
                return True
        return False

    def path_point(self, t, side=0.0):
        """A point a fraction t of the way from the entry to a formation, `side` units off it."""
        gx, gz = self.rng.choice(self.groups) if self.groups else (0, 4)
        ex, ez = self.entry
        dx, dz = gx - ex, gz - ez
        n = math.hypot(dx, dz) or 1
        return ex + dx * t - dz / n * side, ez + dz * t + dx / n * side

    def bomb_near_path(self):
        """A game-ending box beside the way to a formation or at its edge, where a careless
        sweep takes it along."""
        for _ in range(200):
            if self.rng.random() < 0.5:
                x, z = self.path_point(self.rng.uniform(0.45, 0.8), self.rng.choice([-1, 1]) * self.rng.uniform(1.4, 2.0))
            else:
                gx, gz = self.rng.choice(self.groups) if self.groups else (0, 4)
                a = self.rng.uniform(0, 2 * math.pi)
                r = self.rng.uniform(1.8, 2.6)
                x, z = gx + r * math.cos(a), gz + r * math.sin(a)
            if self.clear(x, z, 0.4, spacing=1.0, entry_gap=3.2):
                self.boxes.append(box("bomb", x, z))
                return True
        return False

    def star(self):
        for _ in range(100):
            x, z = self.random_point()
            if self.clear(x, z, 0.5, spacing=1.0):
                self.boxes.append(box("star", x, z))
                return True
        return False

    # -- walls and obstacles --------------------------------------------------------------
    def add_wall(self, x, z, sx, sz, rot=None):
        self.walls.append(wall(x, z, sx, sz, rot))
        r = max(sx, sz) / 2 if rot else None
        if rot:
            self.block(x, z, r, r)
        else:
            self.block(x, z, sx / 2, sz / 2)

    def obstacle(self, template, x, y, z, hx, hz, overrides=None, extra=None):
        o = {"template": "obstacles/" + template, "position": [round(x, 3), y, round(z, 3)]}
        if overrides:
            o["overrides"] = overrides
        if extra:
            o.update(extra)
        self.obstacles.append(o)
        self.block(x, z, hx, hz)

    def free_spot(self, x, z, hx, hz):
        return (self.inside(x, z, min(hx, hz)) and
                math.hypot(x - self.entry[0], z - self.entry[1]) > max(hx, hz) + 1.6 and
                not any(x0 - hx < x < x1 + hx and z0 - hz < z < z1 + hz for x0, z0, x1, z1 in self.blocked) and
                not any(abs(b["position"][0] - x) < hx + 0.6 and abs(b["position"][2] - z) < hz + 0.6 for b in self.boxes))


# --- formations: offsets (dx, dz, level) ------------------------------------------------------

def f_block(cols, rows):
    return [((c - (cols - 1) / 2) * GAP, (r - (rows - 1) / 2) * GAP, 0) for r in range(rows) for c in range(cols)]


def f_ring(count, radius):
    return [(radius * math.cos(2 * math.pi * i / count), radius * math.sin(2 * math.pi * i / count), 0) for i in range(count)]


def f_line(count, angle):
    return [((i - (count - 1) / 2) * GAP * math.cos(angle), (i - (count - 1) / 2) * GAP * math.sin(angle), 0) for i in range(count)]


def f_tower(height):
    return [(0, 0, lv) for lv in range(height)]


def f_pyramid(base):
    out = []
    for lv in range(base):
        n = base - lv
        out += [((c - (n - 1) / 2) * GAP, (r - (n - 1) / 2) * GAP, lv) for r in range(n) for c in range(n)]
    return out


def f_diamond(size):
    out = []
    for r in range(-size, size + 1):
        w = size - abs(r)
        out += [(c * GAP, r * GAP, 0) for c in range(-w, w + 1)]
    return out


def f_checker(cols, rows):
    return [(x, z, 0) for i, (x, z, _) in enumerate(f_block(cols, rows)) if (i // cols + i % cols) % 2 == 0]


def f_arc(count, radius, span):
    return [(radius * math.cos(math.pi / 2 + span * (i / (count - 1) - 0.5)),
             radius * math.sin(math.pi / 2 + span * (i / (count - 1) - 0.5)) - radius, 0) for i in range(count)]


def f_towers_row(n, height):
    return [((i - (n - 1) / 2) * 1.0, 0, lv) for i in range(n) for lv in range(height)]


def random_formation(rng, size):
    """A formation of about `size` boxes, of a shape drawn from the seed."""
    k = rng.randrange(8)
    if k == 0:
        cols = max(2, min(6, int(math.sqrt(size)) + rng.choice([-1, 0, 1])))
        return f_block(cols, max(1, round(size / cols)))
    if k == 1:
        return f_ring(max(6, min(14, size)), 0.4 + max(6, min(14, size)) * 0.11)
    if k == 2:
        return f_line(max(4, min(10, size)), rng.uniform(0, math.pi))
    if k == 3:
        return f_pyramid(2 if size < 10 else 3)
    if k == 4:
        return f_diamond(2 if size < 16 else 3)
    if k == 5:
        return f_checker(5, max(2, min(5, size * 2 // 5)))
    if k == 6:
        return f_arc(max(5, min(11, size)), 2.2, rng.uniform(1.4, 2.6))
    return f_block(2, max(2, min(7, size // 2)))


def two_tone(rng):
    a, b = rng.sample(["cube", "cube_teal"], 2)
    mode = rng.randrange(3)
    return lambda i, lv: (a if (i + lv) % 2 == 0 else b) if mode == 0 else (a if lv % 2 == 0 else b) if mode == 1 else a


# --- elements -------------------------------------------------------------------------------
# Each lays one element on the stage. `intro` is set on the stage that shows the element alone:
# fewer pieces, nothing else that can end the stage.

def cubes(st, count, zmin=None):
    """Cube formations until about `count` boxes stand."""
    placed = 0
    for _ in range(12):
        if placed >= count:
            break
        cells = random_formation(st.rng, min(count - placed + 2, 18))
        if st.place(cells, two_tone(st.rng), zmin):
            placed += len(cells)
    return placed


def el_balls(st, intro):
    n = 6 if intro else st.rng.randint(5, 10)
    cells = st.rng.choice([f_block(3, 2), f_ring(n, 1.2), f_line(n, st.rng.uniform(0, math.pi)), f_diamond(1) + f_ring(n, 1.6)])
    st.place(cells, lambda i, lv: "ball")


def el_sleepers(st, intro):
    cells = st.rng.choice([f_block(3, 3), f_checker(5, 3), f_ring(8, 1.1), f_line(6, 0.0)])
    st.place(cells, lambda i, lv: "sleeper")


def el_towers(st, intro):
    n = 2 if intro else st.rng.randint(2, 4)
    tone = two_tone(st.rng)
    for _ in range(n):
        h = st.rng.randint(3, 4 if intro else 5)
        pair = [(dx, 0, lv) for dx in (-0.3, 0.3) for lv in range(h)]
        st.place(f_tower(h) if st.rng.random() < 0.6 else pair, tone)


def el_bombs(st, intro):
    n = 1 if intro else 1 + int(st.difficulty * 2.2) + st.rng.randint(0, 1)
    for _ in range(n):
        st.bomb_near_path()


def el_walls(st, intro):
    """A straight wall or two to go round or bank off, between the hole and the far boxes."""
    n = 1 if intro else st.rng.randint(1, 2)
    for _ in range(n):
        for _ in range(100):
            if st.rng.random() < 0.65:
                length = st.rng.uniform(3, 5.5)
                x, z = st.rng.uniform(-3.5, 3.5), st.rng.uniform(-1.5, 3.5)
                sx, sz = length, 0.5
            else:
                length = st.rng.uniform(3, 5)
                x, z = st.rng.choice([-1, 1]) * st.rng.uniform(1.5, 3.5), st.rng.uniform(1, 5)
                sx, sz = 0.5, length
            if st.free_spot(x, z, sx / 2, sz / 2):
                st.add_wall(x, z, sx, sz)
                break


def _across(st, z):
    """The left and right ends of the field at depth z."""
    spans = [(x0, x1) for x0, z0, x1, z1 in st.field["areas"] if z0 < z < z1]
    return min(s[0] for s in spans), max(s[1] for s in spans)


def el_gate(st, intro):
    """A wall across the field with one doorway; the boxes wait behind it."""
    z = st.rng.uniform(0.5, 2.5)
    left, right = _across(st, z)
    width = 3.0 if intro else st.rng.uniform(2.0, 2.8)
    door = st.rng.uniform(left + width / 2 + 0.8, right - width / 2 - 0.8)
    a, b = door - width / 2, door + width / 2
    if a - left > 0.2:
        st.add_wall((left + a) / 2, z, a - left, 0.5)
    if right - b > 0.2:
        st.add_wall((b + right) / 2, z, right - b, 0.5)
    st.gate_z = z
    st.door = door


def _on_paths(st, template, n, y, size, along, across):
    """n square obstacles of `size` on the hole's paths, `along` a share of the way to the boxes
    and up to `across` either side; a piece with no free spot in 100 tries is left out."""
    for _ in range(n):
        for _ in range(100):
            x, z = st.path_point(st.rng.uniform(*along), st.rng.uniform(-across, across))
            if st.free_spot(x, z, size, size):
                st.obstacle(template, x, y, z, size, size)
                break


def el_bumpers(st, intro):
    n = 1 if intro else st.rng.randint(1, 3)
    _on_paths(st, "bumper", n, 0, 0.7, (0.3, 0.6), 1.5)


def el_spinner(st, intro, speed=None, at=None):
    """A turning bar between the hole and the boxes; placed before them."""
    for _ in range(100):
        x, z = at or (st.rng.uniform(-2, 2), st.rng.uniform(-0.5, 2.5))
        left, right = _across(st, z)
        if x - 2.7 < left or x + 2.7 > right:
            at = None
            continue
        ov = None
        sp = speed if speed is not None else (40 if intro else st.rng.choice([-1, 1]) * st.rng.uniform(40, 70))
        if sp != 45:
            ov = {"": {"components": {"RotateObstacle": {"speed": round(sp, 1)}}}}
        st.obstacle("spinner", x, 0.4, z, 2.7, 2.7, ov)
        return True
    return False


def el_deflectors(st, intro):
    n = 2 if intro else st.rng.randint(2, 3)
    _on_paths(st, "deflector", n, 0.4, 1.1, (0.35, 0.75), 1.8)


def el_slider(st, intro, template="slider", body="Wall"):
    """A wall (or a hazard) that sweeps across the way to the boxes; placed before them."""
    z = st.rng.uniform(-1.5, 1.5)
    left, right = _across(st, z)
    half = 1.3 if template == "slider" else 0.6
    reach = (right - left) / 2 - half - 0.4
    cx = (left + right) / 2
    duration = round((3.2 if intro else st.rng.uniform(2.2, 3.0)) * reach / 3, 2)
    ov = {"Path": {"position": [round(-reach, 2), 0, 0],
                   "components": {"PathAnimation": {"waypoints": [[round(2 * reach, 2), 0, 0]], "duration": duration}}},
          body: {"position": [round(-reach, 2), 0, 0]}}
    st.obstacle(template, cx, 0, z, reach + half, 0.6, ov)


def el_hazards(st, intro):
    """Hazards on the straight way from the hole to the boxes, so the hole must go round."""
    n = 1 if intro else st.rng.randint(1, 2 + int(st.difficulty * 2))
    for _ in range(n):
        for _ in range(150):
            x, z = st.path_point(st.rng.uniform(0.3, 0.7), st.rng.choice([-1, 1]) * st.rng.uniform(1.2, 2.2))
            if st.free_spot(x, z, 0.9, 0.9):
                st.obstacle("hazard", x, 0.3, z, 0.9, 0.9)
                break


def el_mover(st, intro):
    el_slider(st, intro, "moving_hazard", "Body")


def el_twin(st, intro):
    """Two bars turning against each other side by side."""
    z = st.rng.uniform(0, 2.5)
    sp = 55 if intro else st.rng.uniform(55, 85)
    el_spinner(st, intro, sp, (-2.9, z))
    el_spinner(st, intro, -sp, (2.9, z + (0 if intro else st.rng.uniform(-0.6, 0.6))))


def el_pocket(st, intro):
    """A gate whose doorway is watched by game-ending boxes just behind it."""
    el_gate(st, True)
    for side in ((-1, 1) if not intro else (-1,)):
        x, z = st.door + side * 2.4, st.gate_z + 0.7
        if st.clear(x, z, 0.3, spacing=0.8):
            st.boxes.append(box("bomb", x, z))


# Elements laid before the boxes (they shape where boxes can go) and after them (they sit on
# the paths to the boxes).
BEFORE = {"walls": el_walls, "gate": el_gate, "spin": el_spinner, "slide": el_slider,
          "mover": el_mover, "twin": el_twin, "pocket": el_pocket}
AFTER = {"bumper": el_bumpers, "deflect": el_deflectors, "hazard": el_hazards, "bombs": el_bombs}
BOXES = {"balls": el_balls, "sleepers": el_sleepers, "towers": el_towers}
FIELD_ELEMENTS = {"narrow": "narrow", "lfield": "lfield", "cross": "cross"}


def build(seed, elements, difficulty, intro=None, boxes=None):
    """A stage with `elements` on it; `intro` names the one shown alone and easy."""
    rng = random.Random(seed)
    fname = "full"
    for e in elements:
        if e in FIELD_ELEMENTS:
            fname = FIELD_ELEMENTS[e]
            if fname == "lfield" and rng.random() < 0.5:
                fname = "lfield_mirror"
    entry = None
    if "corner" in elements:
        entry = (rng.choice([-1, 1]) * 4.3, -6.3)
    st = Stage(rng, field(fname, entry), difficulty)
    for e in elements:
        if e in BEFORE:
            BEFORE[e](st, e == intro)
    zmin = getattr(st, "gate_z", None)
    zmin = zmin + 0.9 if zmin is not None else None
    for e in elements:
        if e in BOXES:
            BOXES[e](st, e == intro)
    if boxes is None:
        boxes = 8 if intro else int(10 + difficulty * 13 + rng.randint(0, 5))
    have = sum(1 for b in st.boxes if b["template"] != "boxes/bomb")
    cubes(st, boxes - have, zmin)
    for e in elements:
        if e in AFTER:
            AFTER[e](st, e == intro)
    if rng.random() < 0.3:
        st.star()
    return st


# --- bonus stages: each a treat of its own --------------------------------------------------

def _bonus(seed, fname="full"):
    return Stage(random.Random(seed), field(fname), 0.0)


def b_pinball(seed):
    st = _bonus(seed)
    for x, z in [(-3, 0.5), (3, 0.5), (0, 2.5), (-3, 4.5), (3, 4.5)]:
        st.obstacle("bumper", x, 0, z, 0.8, 0.8)
    for _ in range(5):
        st.place(f_ring(5, 0.7), lambda i, lv: "ball", zmin=-2)
    return st


def b_carousel(seed):
    st = _bonus(seed)
    st.obstacle("spinner", 0, 0.4, 2.5, 2.7, 2.7, {"": {"components": {"RotateObstacle": {"speed": 30}}}})
    for i in range(26):
        a = 2 * math.pi * i / 26
        x, z = 3.6 * math.cos(a), 2.5 + 3.6 * math.sin(a)
        if st.clear(x, z):
            st.boxes.append(box("cube" if i % 2 else "cube_teal", x, z))
    return st


def b_star_garden(seed):
    st = _bonus(seed)
    cubes(st, 24)
    for _ in range(6):
        st.star()
    return st


def b_skyline(seed):
    st = _bonus(seed)
    tone = two_tone(st.rng)
    for i, x in enumerate((-4.5, -3, -1.5, 0, 1.5, 3, 4.5)):
        h = 2 + (i * 3) % 5
        for lv in range(h):
            st.boxes.append(box(tone(i, lv), x, 4 + 0.8 * math.sin(i), lv))
    return st


def b_ziggurat(seed):
    st = _bonus(seed)
    st.place(f_pyramid(4), lambda i, lv: "cube" if lv % 2 == 0 else "cube_teal", zmin=2)
    return st


def b_dominoes(seed):
    st = _bonus(seed)
    for k, z in enumerate((0, 2, 4, 6)):
        for i in range(9):
            st.boxes.append(box("cube" if k % 2 else "cube_teal", -4 + i, z + (0.5 if i % 2 else 0)))
    return st


def b_crossroads(seed):
    st = _bonus(seed, "cross")
    for cx, cz in ((0, -1.5), (-4.2, 2.2), (4.2, 2.2), (0, 6.2)):
        for dx, dz, _ in f_block(3, 3):
            st.boxes.append(box("cube_teal" if cz > 2 else "cube", cx + dx, cz + dz))
    return st


def b_twin_wheels(seed):
    st = _bonus(seed)
    el_twin(st, True)
    cubes(st, 26, zmin=0)
    return st


def b_sleeping_giants(seed):
    st = _bonus(seed)
    for x, z in ((-3, 2), (0, 4), (3, 2), (-3, 6), (3, 6)):
        for dx, dz, _ in f_block(2, 2):
            for lv in range(2):
                st.boxes.append(box("sleeper", x + dx, z + dz, lv))
    return st


def b_vault(seed):
    st = _bonus(seed)
    st.add_wall(-3.75, 3, 4.5, 0.5)
    st.add_wall(3.75, 3, 4.5, 0.5)
    st.place(f_block(6, 5), lambda i, lv: "cube" if i % 3 else "cube_teal", zmin=3.6)
    st.place(f_block(4, 2), lambda i, lv: "cube_teal", zmin=-3)
    st.star()
    st.star()
    return st


def b_avalanche(seed):
    st = _bonus(seed, "narrow")
    for r in range(6):
        for c in range(6):
            st.boxes.append(box("ball", -2.5 + c + (0.5 if r % 2 else 0) * 0.8, 1 + r))
    return st


def b_conveyor(seed):
    st = _bonus(seed)
    el_slider(st, True)
    for z in (3, 4, 5, 6):
        for i in range(8):
            st.boxes.append(box("cube" if z % 2 else "cube_teal", -3.5 + i, z))
    return st


def b_chessboard(seed):
    st = _bonus(seed)
    for r in range(8):
        for c in range(8):
            st.boxes.append(box("cube" if (r + c) % 2 else "cube_teal", -2.45 + c * 0.7, 1.5 + r * 0.7))
    return st


def b_galaxy(seed):
    st = _bonus(seed)
    for arm in range(3):
        for i in range(10):
            a = arm * 2 * math.pi / 3 + i * 0.35
            r = 0.8 + i * 0.42
            x, z = r * math.cos(a), 3 + r * math.sin(a)
            if st.clear(x, z):
                st.boxes.append(box("ball" if i % 3 == 0 else ("cube" if arm % 2 else "cube_teal"), x, z))
    return st


def b_lantern_walk(seed):
    st = _bonus(seed, "lfield")
    tone = two_tone(st.rng)
    for i, (x, z) in enumerate([(-4, -1), (-2, 0), (0, -1), (2, 0), (4, -1), (-4, 3), (-2, 4.5), (-4, 6.5), (-0.5, 6.5)]):
        for lv in range(3):
            st.boxes.append(box(tone(i, lv), x, z, lv))
    return st


BONUS_RECIPES = [("b_pinball", b_pinball), ("b_carousel", b_carousel), ("b_star_garden", b_star_garden),
                 ("b_skyline", b_skyline), ("b_ziggurat", b_ziggurat), ("b_dominoes", b_dominoes),
                 ("b_crossroads", b_crossroads), ("b_twin_wheels", b_twin_wheels),
                 ("b_sleeping_giants", b_sleeping_giants), ("b_vault", b_vault),
                 ("b_avalanche", b_avalanche), ("b_conveyor", b_conveyor), ("b_chessboard", b_chessboard),
                 ("b_galaxy", b_galaxy), ("b_lantern_walk", b_lantern_walk)]
