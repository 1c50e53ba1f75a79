"""Which stages go to which pool: the schedule of new elements, the stages that bring each one
in, and the surplus of candidates from which the verifier's winners are kept.

Every pool holds as many stages as its levels draw (tools/locations/draws.py), so a player who
goes through level 100 meets every one. A pool's first stage at its first level (the index
that draw takes from a fresh list) is the one that shows the pool's new element alone.
"""
import draws

# (first level, element, what the player meets): a pool per row; the last runs on past 100.
SCHEDULE = [
    (1, "open", "boxes in plain formations, low stacks"),
    (5, "balls", "balls, which roll further"),
    (10, "sleepers", "sleepers, which wake when the hole comes near"),
    (15, "towers", "tall towers"),
    (20, "bombs", "game-ending boxes beside the paths"),
    (25, "walls", "inner walls"),
    (30, "bumper", "bumpers"),
    (35, "spin", "a turning bar"),
    (40, "deflect", "deflectors at a new angle each level"),
    (45, "gate", "a wall across the field with one doorway"),
    (50, "slide", "a sliding wall across the way"),
    (55, "hazard", "hazards on the paths to the boxes"),
    (60, "narrow", "a field 8 units wide"),
    (65, "corner", "the hole entering from a corner"),
    (70, "lfield", "an L-shaped field"),
    (75, "mover", "a moving hazard"),
    (80, "cross", "a cross-shaped field"),
    (85, "twin", "two bars turning against each other"),
    (90, "pocket", "a doorway watched by game-ending boxes"),
    (95, "gauntlet", "a sliding wall among deflectors and bumpers"),
]
LAST_LEVEL = 100
ELEMENTS = [e for _, e, _ in SCHEDULE]

# What a combination element lays on the stage.
COMBINATIONS = {"gauntlet": ["slide", "deflect", "bumper"]}

# Elements that need the whole width of the field, and those that shape the field.
WIDE = {"spin", "slide", "mover", "twin", "gate", "pocket", "gauntlet"}
FIELDS = {"narrow", "lfield", "cross"}

# The newest element each stage made before the schedule uses.
EXISTING = {
    "open": ["rows", "pyramid", "ring", "stack", "g_square", "g_wide_row", "g_column", "g_two_blocks",
             "g_arc", "g_plus", "g_diagonal", "g_heart", "g_corners", "g_spiral", "g_low_towers",
             "g_zigzag", "p_snake", "g_checker", "g_wave"],
    "balls": ["scattered", "g_ball_scatter", "balls_ring"],
    "sleepers": ["sleepers", "g_sleeping_cross", "g_sleeper_rows"],
    "towers": ["g_tall_towers", "p_staircase"],
    "bombs": ["bomb_rows", "g_bomb_centre", "g_bomb_pair", "g_bomb_lane", "g_ball_ring",
              "g_bomb_corners", "g_mixed_towers", "g_bomb_rows", "g_bomb_field", "g_tower_guard",
              "g_ball_bombs", "g_sleeper_bombs", "p_bomb_garden"],
    "walls": ["g_half_wall", "g_centre_pillar", "g_two_rooms", "g_side_pockets", "g_angled", "g_maze",
              "g_box_room", "g_columns", "g_sleeper_pocket", "g_ball_alley", "p_locked_centre",
              "g_hidden_corner", "g_corridor", "g_fortress", "g_stacked_bombs", "g_banked_pocket"],
    "bumper": ["bumpers", "p_bumper_court"],
    "spin": ["p_windmill"],
    "deflect": ["spinner"],
    "gate": ["g_gate", "g_double_gate", "p_keep", "g_bomb_gate"],
    "slide": ["slider", "p_sweeper"],
    "hazard": ["p_guarded_corners"],
    "narrow": ["p_zigzag_gates"],
    "corner": ["p_corner_run"],
}

# Pools whose new element an earlier stage already shows alone and easily.
INTRO_EXISTING = {"open": "rows", "bombs": "bomb_rows"}

# Regular pool j keeps at least this many stages made for it, so its element comes back often.
RESERVED = 9
# Candidates made beyond what a pool needs, for the verifier to turn down.
SPARE = 18
# The bot loses more of the stages with hazards and doorways: more candidates there.
SPARE_HARD = {"hazard": 80, "mover": 60, "pocket": 90, "gauntlet": 40, "bombs": 20}


def pools():
    """[(first level, element, size)]: size = the locations its levels draw up to LAST_LEVEL."""
    out = []
    for j, (first, element, _) in enumerate(SCHEDULE):
        last = SCHEDULE[j + 1][0] - 1 if j + 1 < len(SCHEDULE) else LAST_LEVEL
        out.append((first, element, draws.draws(first, last)))
    return out


def margin(j):
    """Launches allowed beyond the bot's most: 4 in the first pool, falling to 1 in the last."""
    return round(4 - 3 * j / (len(SCHEDULE) - 1))


BONUS_MARGIN = 4
BONUS_EVERY = 4


def bonus_size():
    return LAST_LEVEL // BONUS_EVERY


def existing_by_pool():
    """Hand-placed and earlier stages spread over the pools from their element's pool on,
    newest elements first, leaving RESERVED places in each pool after the first."""
    sizes = [s for _, _, s in pools()]
    room = [sizes[0]] + [max(0, s - RESERVED) for s in sizes[1:]]
    out = [[] for _ in sizes]
    for element in sorted(EXISTING, key=ELEMENTS.index, reverse=True):
        for name in EXISTING[element]:
            j = ELEMENTS.index(element)
            while j < len(room) and room[j] == 0:
                j += 1
            if j == len(room):
                raise SystemExit("no pool has room for " + name)
            out[j].append(name)
            room[j] -= 1
    return out


def lay(element):
    return COMBINATIONS.get(element, [element])


def recipes(j, rng):
    """Candidate recipes for regular pool j: (name, elements, intro element or None), intro
    stages first, as many as the pool could need and SPARE more."""
    first, element, size = pools()[j]
    existing = existing_by_pool()[j]
    out = []
    if element not in INTRO_EXISTING:
        for k in range(4):
            out.append(("%s_first%s" % (element, "" if k == 0 else k + 1), lay(element), element))
    need = size - len(existing) - (0 if element in INTRO_EXISTING else 1) + SPARE_HARD.get(element, SPARE)
    older = [e for e in ELEMENTS[1:j]]
    recent = ELEMENTS[max(1, j - 3):j]
    for k in range(need):
        els = list(lay(element))
        extra = rng.randint(1, 2) if older else 0
        # Half the time one of the last few pools' elements, so each new one comes back soon.
        picks = rng.sample(older, min(extra, len(older)))
        if recent and rng.random() < 0.5:
            picks[0] = rng.choice(recent)
        for e in picks:
            parts = lay(e)
            if any(p in els for p in parts):
                continue
            if any(p in WIDE for p in parts) and any(x in WIDE for x in els):
                continue
            if any(p in FIELDS for p in parts) and any(x in FIELDS for x in els):
                continue
            els = parts + els if e in FIELDS or e == "corner" else els + parts
        # Every third stage after the bombs' pool has game-ending boxes beside its paths (not
        # beside hazards too: the bot seldom clears both).
        if j > ELEMENTS.index("bombs") and k % 3 == 0 and not {"bombs", "hazard", "mover"} & set(els):
            els.append("bombs")
        out.append(("%s_%02d" % (element, k + 1), els, None))
    return out
