#!/usr/bin/env python3
"""Writes the stages to content/templates/locations/ and the pools to LocationsConfig.json.

The older families (g_*), the set pieces placed by hand (p_*) and the first bonus stages (b_*)
are typed in below; the rest are built by stagegen.py from a seed and a recipe, pool by pool as
plan.py schedules them. Stages written by hand as JSON (rows, pyramid ...) only get their limit.

  generate.py [CONTENT_DIR]               write the stages named in limits.txt, with its limits
  generate.py --candidates [CONTENT_DIR]  write every candidate with a provisional limit
  generate.py --select OUT [CONTENT_DIR]  keep the candidates that cleared every try in OUT
                                          (quillmoor --verify output), rewrite limits.txt, write
tools/locations/set-limits.sh runs the three in turn.
"""
import argparse
import json
import math
import os
import random
import re
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import draws  # noqa: E402
import plan  # noqa: E402
import stagegen  # noqa: E402

HALF_X, HALF_Z = 6.0, 8.0
BOX = 0.5


# The pieces every stage is made of, shared with the recipes.
wall = stagegen.wall
outer_walls = stagegen.outer_walls
box = stagegen.box


# Where a key may lie, best first; the first spot clear of every box and inner wall is used, so
# a key never blocks a pocket's mouth.
KEY_SPOTS = [(4.5, 6), (-4.5, 6), (4.5, -2), (-4.5, -2), (0, -2.5), (4.5, 2), (-4.5, 2)]


def key_spot(boxes, inner, obstacles=(), areas=((-6, -8, 6, 8),), entry=(0, -5)):
    def clear(x, z):
        if not any(x0 + 0.6 <= x <= x1 - 0.6 and z0 + 0.6 <= z <= z1 - 0.6 for x0, z0, x1, z1 in areas):
            return False
        if math.hypot(x - entry[0], z - entry[1]) < 2:
            return False
        for o in obstacles:
            ox, _, oz = o["position"]
            if math.hypot(ox - x, oz - z) < (3.2 if "spinner" in o["template"] else 1.8):
                return False
        for b in boxes:
            bx, _, bz = b["position"]
            if math.hypot(bx - x, bz - z) < 1.5:
                return False
        for w in inner:
            wx, _, wz = w["position"]
            sx, _, sz = w["scale"]
            # Distance from the spot to the wall's rectangle (walls are not turned here).
            dx = max(abs(x - wx) - sx / 2, 0)
            dz = max(abs(z - wz) - sz / 2, 0)
            if math.hypot(dx, dz) < 1.2:
                return False
        return True
    for spot in KEY_SPOTS + [(x * 0.5, z * 0.5) for x in range(-9, 10, 3) for z in range(-12, 15, 3)]:
        if clear(*spot):
            return spot
    return KEY_SPOTS[0]


def location(name, limit, boxes, inner=(), key=None, obstacles=(), entry=(0, -5), areas=((-6, -8, 6, 8),)):
    if key is None:
        key = key_spot(boxes, inner, obstacles, areas, entry)
    children = [
        {"name": "EntryPoint", "position": [entry[0], 0, entry[1]]},
        {"name": "KeySpot", "position": [key[0], 0.25, key[1]]},
        {"name": "Floor", "components": [
            {"type": "MeshFilter", "mesh": "Quad"},
            {"type": "MeshRenderer", "material": {"asset": "materials/hole_floor"}}],
         "scale": [12, 1, 16]},
        {"name": "Walls", "children": outer_walls() + list(inner)},
    ]
    if obstacles:
        children.append({"name": "Obstacles", "children": list(obstacles)})
    children.append({"name": "Boxes", "children": boxes})
    return {
        "name": name,
        "components": [{"type": "GameLocation", "entryPoint": {"ref": "EntryPoint"},
                        "floor": {"ref": "Floor"}, "launchNumberLimit": limit,
                        "keylocation": {"ref": "KeySpot"}}],
        "children": children,
    }


# --- families -------------------------------------------------------------------------------

def block(kind, cx, cz, cols, rows, gap=0.6):
    return [box(kind, cx + (c - (cols - 1) / 2) * gap, cz + (r - (rows - 1) / 2) * gap)
            for r in range(rows) for c in range(cols)]


def ring(kind, cx, cz, radius, count, start=0.0):
    return [box(kind, cx + radius * math.cos(start + 2 * math.pi * i / count),
                cz + radius * math.sin(start + 2 * math.pi * i / count)) for i in range(count)]


def line(kind, x0, z0, x1, z1, count):
    return [box(kind, x0 + (x1 - x0) * i / (count - 1), z0 + (z1 - z0) * i / (count - 1))
            for i in range(count)]


def tower(kind, x, z, height):
    return [box(kind, x, z, level) for level in range(height)]


def spiral(kind, cx, cz, turns, count):
    out = []
    for i in range(count):
        t = i / (count - 1)
        a = t * turns * 2 * math.pi
        r = 0.6 + 3.2 * t
        out.append(box(kind, cx + r * math.cos(a), cz + r * math.sin(a)))
    return out


def shape(kind, cx, cz, rows, gap=0.6):
    """Boxes where a picture of '#' marks has them, top row furthest from the hole."""
    out = []
    for r, text in enumerate(rows):
        for c, ch in enumerate(text):
            if ch != " ":
                k = {"#": kind, "b": "bomb", "s": "sleeper", "o": "ball"}.get(ch, kind)
                out.append(box(k, cx + (c - (len(text) - 1) / 2) * gap,
                               cz + ((len(rows) - 1) / 2 - r) * gap))
    return out


def generated():
    """(group, name, boxes, inner walls) in rising difficulty."""
    out = []
    # Open and generous: plain shapes in the open.
    out.append(("open", "g_square", block("cube", 0, 2, 4, 4), ()))
    out.append(("open", "g_wide_row", block("cube_teal", 0, 1, 9, 2), ()))
    out.append(("open", "g_column", block("cube", 0, 2.5, 2, 8), ()))
    out.append(("open", "g_two_blocks", block("cube", -2.5, 2, 3, 3) + block("cube_teal", 2.5, 4, 3, 3), ()))
    out.append(("open", "g_arc", ring("cube_teal", 0, -1, 4.5, 12, 0.35)[:9], ()))
    out.append(("open", "g_plus", shape("cube", 0, 2.5, ["  #  ", "  #  ", "#####", "  #  ", "  #  "]), ()))
    out.append(("open", "g_diagonal", line("cube", -4, -1, 4, 6, 10), ()))
    out.append(("open", "g_heart", shape("cube", 0, 3, [" ## ## ", "#######", "#######", " ##### ", "  ###  ", "   #   "]), ()))
    out.append(("open", "g_corners", block("cube", -4.2, 6, 2, 2) + block("cube_teal", 4.2, 6, 2, 2) + block("cube", -4.2, -6.2, 2, 2) + block("cube_teal", 4.2, -6.2, 2, 2), ()))
    out.append(("open", "g_spiral", spiral("cube_teal", 0, 2.5, 1.5, 14), ()))
    out.append(("open", "g_low_towers", tower("cube", -2, 2, 2) + tower("cube_teal", 0, 3, 2) + tower("cube", 2, 2, 2), ()))
    out.append(("open", "g_zigzag", line("cube", -4, 1, -1.5, 4, 5) + line("cube_teal", -1, 3.5, 1.5, 1, 5) + line("cube", 2, 1.5, 4.5, 4, 5), ()))
    # Game-ending boxes among the collectables, balls and sleepers.
    out.append(("mixed", "g_bomb_centre", ring("cube", 0, 3, 3.2, 14) + [box("bomb", 0, 7.4)], ()))
    out.append(("mixed", "g_bomb_pair", block("cube_teal", 0, 3, 5, 3) + [box("bomb", -3.5, 3), box("bomb", 3.5, 3)], ()))
    out.append(("mixed", "g_ball_scatter", [box("ball", x, z) for x, z in [(-3, 0), (-1, 2), (1.5, 1), (3, 3.5), (-2.5, 5), (0.5, 5.5), (2.5, 6.5), (-4, 3)]], ()))
    out.append(("mixed", "g_sleeping_cross", shape("sleeper", 0, 3, ["#   #", " # # ", "  #  ", " # # ", "#   #"]), ()))
    out.append(("mixed", "g_tall_towers", tower("cube", -3, 3, 4) + tower("cube_teal", 0, 5, 4) + tower("cube", 3, 3, 4), ()))
    out.append(("mixed", "g_bomb_lane", block("cube", -3, 4, 3, 4) + block("cube_teal", 3, 4, 3, 4) + [box("bomb", 0, 1.5), box("bomb", 0, 7)], ()))
    out.append(("mixed", "g_ball_ring", ring("ball", 0, 3, 3, 10) + [box("bomb", 0, 3)], ()))
    out.append(("mixed", "g_checker", shape("cube", 0, 3, ["# # # #", " # # # ", "# # # #", " # # # ", "# # # #"]), ()))
    out.append(("mixed", "g_sleeper_rows", block("sleeper", 0, 1, 6, 1) + block("sleeper", 0, 4, 6, 1) + block("sleeper", 0, 7, 6, 1), ()))
    out.append(("mixed", "g_bomb_corners", block("cube_teal", 0, 3, 4, 4) + [box("bomb", -5, 7.2), box("bomb", 5, 7.2), box("bomb", -5, -1), box("bomb", 5, -1)], ()))
    out.append(("mixed", "g_mixed_towers", tower("ball", -2.5, 2, 1) + tower("cube", -2.5, 5, 3) + tower("cube_teal", 2.5, 5, 3) + tower("ball", 2.5, 2, 1) + [box("bomb", 0, 3.5)], ()))
    out.append(("mixed", "g_wave", [box("cube" if i % 2 else "cube_teal", -4.5 + i * 0.75, 3 + 2 * math.sin(i * 0.8)) for i in range(13)], ()))
    # Walls to bank off and go round.
    out.append(("walls", "g_half_wall", block("cube", -2.5, 5.5, 4, 3), [wall(-1.75, 3.5, 8.5, 0.5)]))
    out.append(("walls", "g_centre_pillar", ring("cube_teal", 0, 3, 2.8, 12), [wall(0, 3, 1.5, 1.5)]))
    out.append(("walls", "g_two_rooms", block("cube", -3.3, 4.5, 3, 4) + block("cube_teal", 3.3, 4.5, 3, 4), [wall(0, 4.5, 0.5, 7)]))
    out.append(("walls", "g_gate", block("cube", 0, 6, 5, 3), [wall(-3.75, 3.5, 4.5, 0.5), wall(3.75, 3.5, 4.5, 0.5)]))
    out.append(("walls", "g_side_pockets", block("cube", -4.8, 3, 2, 3) + block("cube_teal", 4.8, 3, 2, 3) + block("cube", 0, 5, 3, 2), [wall(-3.5, 3, 0.5, 4), wall(3.5, 3, 0.5, 4)]))
    out.append(("walls", "g_angled", line("cube", -4, 6.5, 4, 6.5, 9) + line("cube_teal", -4, 5.7, 4, 5.7, 9), [{"template": "props/wall", "position": [-2, 0.5, 3], "rotation": [0, 30, 0], "scale": [5, 1, 0.5]}, {"template": "props/wall", "position": [2.5, 0.5, 1], "rotation": [0, -30, 0], "scale": [4, 1, 0.5]}]))
    out.append(("walls", "g_bomb_gate", block("cube_teal", 0, 6.5, 5, 2) + [box("bomb", -4.5, 5), box("bomb", 4.5, 5)], [wall(-3.5, 3.5, 5, 0.5), wall(3.5, 3.5, 5, 0.5)]))
    out.append(("walls", "g_maze", block("cube", 4.5, 6.5, 2, 2) + block("cube_teal", -4.5, 1, 2, 2) + block("cube", 0, 4, 3, 1), [wall(-1.5, 2.5, 9, 0.5), wall(1.5, 5.5, 9, 0.5)]))
    out.append(("walls", "g_box_room", block("cube", 0, 4, 3, 3), [wall(0, 6, 4.5, 0.5), wall(-2, 4, 0.5, 4.5), wall(2, 4, 0.5, 4.5)]))
    out.append(("walls", "g_columns", [b for x in (-3, 0, 3) for b in tower("cube_teal", x, 5.5, 2)] + block("cube", 0, 1.5, 7, 1), [wall(-1.5, 4, 1, 1), wall(1.5, 4, 1, 1), wall(-4.5, 4, 1, 1), wall(4.5, 4, 1, 1)]))
    out.append(("walls", "g_sleeper_pocket", block("sleeper", -4.5, 6.5, 2, 2) + block("sleeper", 4.5, 6.5, 2, 2) + block("cube", 0, 2, 4, 2), [wall(-3.5, 5, 0.5, 4), wall(3.5, 5, 0.5, 4)]))
    out.append(("walls", "g_ball_alley", [box("ball", x, 6) for x in (-4, -2, 0, 2, 4)] + block("cube_teal", 0, 1.5, 5, 2), [wall(0, 4.2, 10, 0.5)]))
    # Tight: walls, game-ending boxes and few launches.
    out.append(("tight", "g_bomb_rows", block("cube", 0, 1, 7, 1) + [box("bomb", -5, 3.2), box("bomb", 5, 3.2)] + block("cube_teal", 0, 5.5, 7, 2), ()))
    out.append(("tight", "g_fortress", block("cube", 0, 5, 3, 3) + [box("bomb", -2.5, 2.5), box("bomb", 2.5, 2.5)], [wall(0, 7, 4, 0.5), wall(-2, 5, 0.5, 4.5), wall(2, 5, 0.5, 4.5)]))
    out.append(("tight", "g_bomb_field", block("cube_teal", 0, 5.5, 4, 3) + [box("bomb", x, z) for x, z in [(-4, 1), (4, 1), (-2, 2.5), (2, 2.5)]], ()))
    out.append(("tight", "g_hidden_corner", block("cube", 4.6, 6.6, 2, 2) + block("cube_teal", -4.6, 6.6, 2, 2), [wall(3.6, 5.5, 0.5, 5), wall(-3.6, 5.5, 0.5, 5), wall(0, 3.2, 6, 0.5)]))
    out.append(("tight", "g_tower_guard", tower("cube", -2.5, 5, 4) + tower("cube_teal", 2.5, 5, 4) + [box("bomb", -5, 7.3), box("bomb", 5, 7.3)], ()))
    out.append(("tight", "g_ball_bombs", ring("ball", 0, 3.5, 3, 8) + [box("bomb", 0, 3.5), box("bomb", -4.5, 7), box("bomb", 4.5, 7)], ()))
    out.append(("tight", "g_corridor", block("cube", 0, 3, 2, 8), [wall(-1.6, 3, 0.5, 8), wall(1.6, 3, 0.5, 8)]))
    out.append(("tight", "g_double_gate", block("cube", 0, 7, 5, 1), [wall(-3, 2, 6, 0.5), wall(3, 5, 6, 0.5)]))
    out.append(("tight", "g_sleeper_bombs", block("sleeper", 0, 4.5, 5, 3) + [box("bomb", -3.5, 4.5), box("bomb", 3.5, 4.5)], ()))
    out.append(("tight", "g_stacked_bombs", block("cube", -3.2, 4.5, 3, 3) + block("cube_teal", 3.2, 4.5, 3, 3) + [box("bomb", 0, 7.3)], [wall(0, 3, 0.5, 3)]))
    out.append(("tight", "g_banked_pocket", block("cube", -4.8, 7, 2, 2) + block("cube_teal", 4.8, 7, 2, 2) + [box("bomb", 0, 4)], [wall(-3.8, 6.2, 0.5, 3.5), wall(3.8, 6.2, 0.5, 3.5), wall(0, 2, 6, 0.5)]))
    return out


def set_pieces():
    """Placed by hand, element by element."""
    out = []
    # A ring of teal boxes round a locked centre: the centre opens only from behind.
    out.append(("walls", "p_locked_centre",
                [box("cube", 0, 4), box("cube", 0.6, 4), box("cube", -0.6, 4), box("cube", 0, 4.6),
                 box("cube_teal", -3.5, 1), box("cube_teal", 3.5, 1), box("cube_teal", -3.5, 7), box("cube_teal", 3.5, 7)],
                [wall(0, 2.6, 3, 0.5), wall(-1.6, 4, 0.5, 3.3), wall(1.6, 4, 0.5, 3.3)]))
    # A staircase of towers, lowest nearest the hole.
    out.append(("mixed", "p_staircase",
                tower("cube", -3, 0.5, 1) + tower("cube_teal", -1.5, 2, 2) + tower("cube", 0, 3.5, 3)
                + tower("cube_teal", 1.5, 5, 4) + tower("cube", 3, 6.5, 5)))
    # The snake: a long winding line that rewards one slow sweeping shot after another.
    out.append(("open", "p_snake",
                [box("cube", x, z) for x, z in [(-4, -1), (-3.4, -0.6), (-2.8, -0.2), (-2.2, 0.2), (-1.6, 0.6),
                                                (-1, 1), (-0.4, 1.4), (0.2, 1.8), (0.8, 2.2), (1.4, 2.6),
                                                (2, 3), (2.6, 3.6), (2.6, 4.2), (2, 4.8), (1.4, 5.2),
                                                (0.8, 5.6), (0.2, 6), (-0.4, 6.4)]]))
    # Bomb garden: collectables planted between game-ending boxes in a grid.
    out.append(("tight", "p_bomb_garden",
                [box("bomb", x, z) for x, z in [(-3.6, 1.2), (3.6, 1.2), (-3.6, 7.2)]]
                + [box("cube_teal", x, z) for x, z in [(0, 1), (-3.4, 4), (3.4, 4), (0, 7.2), (-1.7, 2.75), (1.7, 2.75)]]))
    # The keep: a walled room with one door at the back.
    out.append(("tight", "p_keep",
                [box("cube", -0.6, 4), box("cube", 0, 4), box("cube", 0.6, 4), box("cube", -0.6, 4.6),
                 box("cube", 0, 4.6), box("cube", 0.6, 4.6), box("ball", 0, 3.4)],
                [wall(0, 2.4, 4.5, 0.5), wall(-2, 4.5, 0.5, 4.5), wall(2, 4.5, 0.5, 4.5), wall(-1.5, 6.5, 1.5, 0.5), wall(1.5, 6.5, 1.5, 0.5)]))
    return out


def obstacle(template, x, y, z, overrides=None):
    o = {"template": "obstacles/" + template, "position": [x, y, z]}
    if overrides:
        o["overrides"] = overrides
    return o


def obstacle_pieces():
    """Set pieces with obstacles, placed by hand: (name, boxes, inner walls, obstacles, entry)."""
    out = []
    # The windmill: a slow bar turns in the middle of four corner blocks and a ring it guards.
    out.append(("p_windmill",
                block("cube", -4.2, 0, 2, 2) + block("cube_teal", 4.2, 0, 2, 2)
                + block("cube_teal", -4.2, 6.5, 2, 2) + block("cube", 4.2, 6.5, 2, 2)
                + ring("cube", 0, 3.2, 0.7, 6),
                [], [obstacle("spinner", 0, 0.4, 3.2, {"": {"components": {"RotateObstacle": {"speed": 35}}}})],
                (0, -5)))
    # The court: four bumpers round a block, so every shot at it comes off a kick.
    out.append(("p_bumper_court", block("cube", 0, 3, 3, 3) + line("cube_teal", -4.5, 7, 4.5, 7, 8),
                [], [obstacle("bumper", 0, 0, 0.8), obstacle("bumper", -2.6, 0, 3),
                     obstacle("bumper", 2.6, 0, 3), obstacle("bumper", 0, 0, 5.2)],
                (0, -5)))
    # The sweeper: a wall slides in front of two rows; a third row waits behind them.
    out.append(("p_sweeper", block("cube_teal", 0, 3.8, 9, 2) + block("cube", 0, 6.8, 7, 1),
                [], [obstacle("slider", 0, 0, 1)], (0, -5)))
    # Guarded corners: a hazard stands before each side block, which is taken from the inside.
    out.append(("p_guarded_corners", block("cube", 0, 4.8, 2, 5) + block("cube_teal", -4.6, 4, 2, 2)
                + block("cube_teal", 4.6, 4, 2, 2),
                [], [obstacle("hazard", -4.5, 0.3, 1.8), obstacle("hazard", 4.5, 0.3, 1.8)], (0, -5)))
    # Zigzag gates on a narrow field: doorways left, then right.
    out.append(("p_zigzag_gates", block("cube", 2.2, 1.6, 3, 2) + block("cube_teal", -2.2, 4.8, 3, 2)
                + block("cube", 0, 7, 5, 1),
                [wall(-5, 0, 2, 16), wall(5, 0, 2, 16), wall(-1, 3.2, 6, 0.5), wall(1, 5.9, 6, 0.5)],
                [], (0, -5)))
    # The corner run: in from a corner, a diagonal of boxes to the far one and towers beside it.
    out.append(("p_corner_run", line("cube", -3, -3.5, 4.2, 6.5, 12)
                + tower("cube_teal", -3.5, 5, 3) + tower("cube_teal", -1.5, 6.5, 3),
                [], [], (-4.3, -6.3)))
    return out


BONUS = [
    ("b_treasure_block", block("cube", 0, 3, 7, 7)),
    ("b_ball_pit", [box("ball", x, z) for x in (-3, -1.5, 0, 1.5, 3) for z in (1, 3, 5)]),
    ("b_tower_city", [b for x in (-3, 0, 3) for z in (2, 5) for b in tower("cube_teal", x, z, 3)]),
    ("b_rings", ring("cube", 0, 3, 1.5, 8) + ring("cube_teal", 0, 3, 3, 14)),
    ("b_sleeper_sea", block("sleeper", 0, 3, 6, 5)),
    ("b_rainbow", ring("cube", 0, 0, 5, 24, 0.2)[:11] + ring("cube_teal", 0, 0, 4.2, 20, 0.25)[:9]),
    ("b_pillars", block("cube", -3.8, 4, 2, 6) + block("cube_teal", 3.8, 4, 2, 6) + block("cube", 0, 2, 3, 3)),
    ("b_mixed_bag", block("cube", -2, 2, 3, 3) + [box("ball", x, 5.5) for x in (-3, -1, 1, 3)] + tower("cube_teal", 3, 2, 3)),
]


# --- the shipped set -------------------------------------------------------------------------

HAND_WRITTEN = ["rows", "pyramid", "ring", "scattered", "stack", "sleepers", "bumpers", "spinner",
                "slider", "bomb_rows", "balls_ring", "bonus_field", "bonus_balls"]
PROVISIONAL = 60  # the limit candidates are measured with


def made_here():
    """name -> location data for every stage this script writes, candidates included."""
    out = {}
    for g, n, b, w in generated():
        out[n] = lambda lim, n=n, b=b, w=w: location(n, lim, b, w)
    for p in set_pieces():
        out[p[1]] = lambda lim, p=p: location(p[1], lim, p[2], p[3] if len(p) > 3 else ())
    for n, b, w, obs, entry in obstacle_pieces():
        out[n] = lambda lim, n=n, b=b, w=w, obs=obs, entry=entry: location(
            n, lim, b, w, obstacles=obs, entry=entry)
    for n, b in BONUS:
        out[n] = lambda lim, n=n, b=b: location(n, lim, b)
    for n, fn in stagegen.BONUS_RECIPES:
        out[n] = lambda lim, n=n, fn=fn: stage_location(n, lim, fn(zlib.crc32(n.encode())))
    for j in range(len(plan.SCHEDULE)):
        rng = random.Random(1000 + j)
        difficulty = j / (len(plan.SCHEDULE) - 1)
        for n, els, intro in plan.recipes(j, rng):
            out[n] = lambda lim, n=n, els=els, intro=intro, d=difficulty: stage_location(
                n, lim, stagegen.build(zlib.crc32(n.encode()), els, 0.15 * d if intro else d, intro))
    return out


def stage_location(name, limit, st):
    inner = [w for w in st.walls]
    return location(name, limit, st.boxes, inner, obstacles=st.obstacles, entry=st.entry,
                    areas=st.field["areas"])


def candidates_by_pool():
    """Per regular pool: (existing stages, intro candidates, other candidates), each in order."""
    out = []
    existing = plan.existing_by_pool()
    for j in range(len(plan.SCHEDULE)):
        rs = plan.recipes(j, random.Random(1000 + j))
        out.append((existing[j], [n for n, _, i in rs if i], [n for n, _, i in rs if not i]))
    return out


def bonus_candidates():
    return [n for n, _ in BONUS] + ["bonus_field", "bonus_balls"] + [n for n, _ in stagegen.BONUS_RECIPES]


def choose(kept):
    """The regular pools and the bonus pool made of the stages in `kept`."""
    pools = []
    for j, ((first, element, size), (existing, intros, others)) in enumerate(zip(plan.pools(), candidates_by_pool())):
        intro = next((n for n in intros if n in kept), None)
        if element in plan.INTRO_EXISTING:
            intro = plan.INTRO_EXISTING[element]
            existing = [n for n in existing if n != intro]
        rest = [n for n in existing + others if n in kept][:size - (1 if intro else 0)]
        if intro:
            rest.insert(draws.first_index(first, len(rest) + 1), intro)
        pools.append((first, rest))
    bonus = [n for n in bonus_candidates() if n in kept][:plan.bonus_size()]
    return pools, bonus


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def set_limit(path, limit):
    with open(path) as f:
        data = json.load(f)
    for c in data["components"]:
        if c.get("type") == "GameLocation":
            c["launchNumberLimit"] = limit
    write_json(path, data)


def write_config(content, pools, bonus):
    path = os.path.join(content, "assets", "LocationsConfig.json")
    with open(path) as f:
        cfg = json.load(f)
    cfg["locationsPools"] = [{"fromLevel": first, "_location": names} for first, names in pools]
    cfg["bonusLevelEvery"] = plan.BONUS_EVERY
    cfg["bonusLocations"] = {"fromLevel": 0, "_location": bonus}
    write_json(path, cfg)


def write_stages(content, limits, made):
    folder = os.path.join(content, "templates", "locations")
    for name, limit in limits.items():
        path = os.path.join(folder, name + ".json")
        if name in made:
            write_json(path, made[name](limit))
        else:
            set_limit(path, limit)
    for name in made:
        if name not in limits and os.path.exists(os.path.join(folder, name + ".json")):
            os.remove(os.path.join(folder, name + ".json"))


def parse_verify(path):
    """name -> (cleared every try, most launches) from quillmoor --verify output."""
    out = {}
    pattern = re.compile(r"^(\S+)\s+(\d+)/(\d+) cleared\s+launches (\S+)")
    with open(path) as f:
        for ln in f:
            m = pattern.match(ln)
            if m:
                most = int(m.group(4).split("/")[2]) if m.group(4) != "-" else 0
                out[m.group(1)] = (m.group(2) == m.group(3) and int(m.group(3)) > 0, most)
    return out


def read_limits(path):
    limits = {}
    with open(path) as f:
        for ln in f:
            parts = ln.split()
            if len(parts) == 2:
                limits[parts[0]] = int(parts[1])
    return limits


def check(content, limits_path, made):
    """1 when the shipped stages or pools are not what limits.txt and the recipes make."""
    import filecmp
    import shutil
    import tempfile
    with tempfile.TemporaryDirectory() as tmp:
        for sub in ("assets", os.path.join("templates", "locations")):
            os.makedirs(os.path.join(tmp, sub))
        shutil.copy(os.path.join(content, "assets", "LocationsConfig.json"), os.path.join(tmp, "assets"))
        shipped = os.path.join(content, "templates", "locations")
        for name in os.listdir(shipped):
            shutil.copy(os.path.join(shipped, name), os.path.join(tmp, "templates", "locations"))
        limits = read_limits(limits_path)
        pools, bonus = choose(set(limits))
        write_stages(tmp, limits, made)
        write_config(tmp, pools, bonus)
        differ = []
        for rel in [os.path.join("assets", "LocationsConfig.json")] + \
                [os.path.join("templates", "locations", n) for n in sorted(os.listdir(shipped))]:
            a, b = os.path.join(content, rel), os.path.join(tmp, rel)
            if not os.path.exists(b) or not filecmp.cmp(a, b, shallow=False):
                differ.append(rel)
        for name in sorted(set(os.listdir(os.path.join(tmp, "templates", "locations"))) - set(os.listdir(shipped))):
            differ.append(os.path.join("templates", "locations", name) + " (missing)")
    for rel in differ:
        print("not as generated: " + rel)
    return 1 if differ else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("content", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    ap.add_argument("--limits", default=os.path.join(os.path.dirname(__file__), "limits.txt"))
    ap.add_argument("--candidates", action="store_true",
                    help="write every candidate with a provisional limit, in its pool, to be verified")
    ap.add_argument("--check", action="store_true",
                    help="write into a copy and report every shipped file that differs")
    ap.add_argument("--select", metavar="VERIFY_OUTPUT",
                    help="keep the candidates that cleared every try and set limits from their launches")
    args = ap.parse_args()
    made = made_here()
    if args.check:
        sys.exit(check(args.content, args.limits, made))
    if args.candidates:
        names = set(made) | set(HAND_WRITTEN)
        limits = {n: PROVISIONAL for n in names}
        pools = [(first, existing + intros + others) for (first, _, _), (existing, intros, others)
                 in zip(plan.pools(), candidates_by_pool())]
        write_stages(args.content, limits, made)
        write_config(args.content, pools, bonus_candidates())
        print("%d candidates written" % len(names))
        return
    if args.select:
        results = parse_verify(args.select)
        wanted = set(bonus_candidates())
        for existing, intros, others in candidates_by_pool():
            wanted.update(existing + intros + others)
        missing = sorted(wanted - set(results))
        if missing:
            # A verifier run that stopped early must not empty the pools.
            sys.exit("generate.py: no verifier result for %d candidates (%s ...): nothing written"
                     % (len(missing), " ".join(missing[:5])))
        kept = {n for n, (ok, _) in results.items() if ok}
        pools, bonus = choose(kept)
        limits = {}
        for j, (_, names) in enumerate(pools):
            for n in names:
                limits[n] = results[n][1] + plan.margin(j)
        for n in bonus:
            limits[n] = results[n][1] + plan.BONUS_MARGIN
        with open(args.limits, "w") as f:
            for n, lim in limits.items():
                f.write("%s %d\n" % (n, lim))
        turned_down = sorted(n for n, (ok, _) in results.items() if not ok)
        print("turned down (not cleared every try): " + " ".join(turned_down))
    limits = read_limits(args.limits)
    pools, bonus = choose(set(limits))
    write_stages(args.content, limits, made)
    write_config(args.content, pools, bonus)
    for (first, names), (_, element, size) in zip(pools, plan.pools()):
        print("from %3d %-9s %2d of %2d: %s" % (first, element, len(names), size, " ".join(names)))
    print("bonus %d of %d: %s" % (len(bonus), plan.bonus_size(), " ".join(bonus)))


if __name__ == "__main__":
    main()
