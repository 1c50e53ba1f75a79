#!/usr/bin/env python3
"""Writes location templates to content/templates/locations/ and prints their names by group.

Every stage is a 12 x 16 floor inside four walls, the hole entering at (0, 0, -5). Boxes are
0.5 units wide and stand at y = 0.25 (0.75, 1.25, ... when stacked). Each family below has a
layout of its own; the hand-placed set pieces at the end are typed in coordinate by coordinate.

Usage: tools/locations/generate.py [CONTENT_DIR] [--limits FILE]
FILE holds "name limit" lines (the launch limits found with quillmoor --verify); a stage not
in it gets a provisional limit of 30.
"""
import json
import math
import os
import sys

HALF_X, HALF_Z = 6.0, 8.0
BOX = 0.5


def wall(x, z, sx, sz):
    return {"template": "props/wall", "position": [round(x, 3), 0.5, round(z, 3)],
            "scale": [round(sx, 3), 1, round(sz, 3)]}


def outer_walls():
    return [wall(0, 8.25, 12.5, 0.5), wall(0, -8.25, 12.5, 0.5),
            wall(6.25, 0, 0.5, 17), wall(-6.25, 0, 0.5, 17)]


def box(kind, x, z, level=0):
    return {"template": "boxes/" + kind,
            "position": [round(x, 3), round(0.25 + BOX * level, 3), round(z, 3)]}


def location(name, limit, boxes, inner=(), key=(4.5, 6)):
    return {
        "name": name,
        "components": [{"type": "GameLocation", "entryPoint": {"ref": "EntryPoint"},
                        "floor": {"ref": "Floor"}, "launchNumberLimit": limit,
                        "keylocation": {"ref": "KeySpot"}}],
        "children": [
            {"name": "EntryPoint", "position": [0, 0, -5]},
            {"name": "KeySpot", "position": [key[0], 0.25, key[1]]},
            {"name": "Floor", "components": [
                {"type": "MeshFilter", "mesh": "Quad"},
                {"type": "MeshRenderer", "material": {"asset": "materials/hole_floor"}}],
             "scale": [12, 1, 16]},
            {"name": "Walls", "children": outer_walls() + list(inner)},
            {"name": "Boxes", "children": boxes},
        ],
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


def main():
    args = sys.argv[1:]
    limits = {}
    if "--limits" in args:
        i = args.index("--limits")
        with open(args[i + 1]) as f:
            for ln in f:
                parts = ln.split()
                if len(parts) == 2:
                    limits[parts[0]] = int(parts[1])
        del args[i:i + 2]
    content = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    folder = os.path.join(content, "templates", "locations")
    groups = {}
    entries = [(g, n, b, w) for g, n, b, w in generated()]
    entries += [(p[0], p[1], p[2], p[3] if len(p) > 3 else ()) for p in set_pieces()]
    entries += [("bonus", n, b, ()) for n, b in BONUS]
    for group, name, boxes, inner in entries:
        data = location(name, limits.get(name, 30), boxes, inner)
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")
        groups.setdefault(group, []).append(name)
    for group, names in groups.items():
        print(group + ": " + " ".join(names))


if __name__ == "__main__":
    main()
