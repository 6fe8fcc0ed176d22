#!/usr/bin/env python3
"""Writes the arrangements of the 30 levels and the chaser tunings into assets/; the layouts are
the captures of the arrangements (scripts/capture-layouts).

Deterministic: the same script writes the same files. Levels 1-3 are gentle; after them the
number of chasers, traps and platform tiles climbs steadily, each group of five levels brings
something new to learn (GROUPS), and about every third level shows a key.

    tools/layout_generator/generate_layouts.py [assets-folder]
"""
import json
import os
import random
import re
import sys

from arrangement import to_arrangement, write_arrangement

LAYOUTS = 30
TILE_LENGTH = 8.0    # must match the level scene's tiles
PLATFORM_HEIGHT = 1.5
MAX_TILES = 60       # the level scene's tile pool
GENTLE_LEVELS = 3    # the first levels teach: fewer chasers and traps, no ambush at a trap
# Tiles of the pool with a pit across the course (the level scene's gap tiles): the runner
# crosses on stepping squares, chasers must jump. Pit along a gap tile, from its start.
GAP_TILES = (15, 21, 28, 35, 42, 49, 56)
PIT = (2.6, 5.4)
# A roof crawler's building stands at the course's edge; its chaser waits on the roof, 1 m behind
# the front and 2 m along it, and climbs down the front onto the course once woken.
CRAWLER_BUILDING_X = 3.5
CRAWLER_X = 4.5
CRAWLER_LIFT = 0.038952
CRAWLER_ALONG = 2.0
CRAWLER_LANDING = 2.5

# name: (AgentRadius, AgentFollowRadius, AgentMovementSpeed, colour, hardness)
# The colours are deep, so that a chaser reads against every bright tile look and theme paint
# the course can show, whatever their hue, and none is of the red of the runner's first skin.
AGENTS = {
    "very_easy": (3, 10, 6, [0.13, 0.4, 0.16, 1], "VeryEasy"),
    "easy": (3, 12, 7, [0.1, 0.24, 0.58, 1], "Easy"),
    "medium": (4, 14, 8, [0.5, 0.3, 0.06, 1], "Medium"),
    "hard": (4, 16, 10, [0.04, 0.34, 0.36, 1], "Hard"),
    "insane": (5, 18, 11, [0.16, 0.1, 0.22, 1], "Insane"),
    "giant": (6, 12, 5, [0.3, 0.12, 0.5, 1], "Giant"),
}

ROTATING = {"Rotator": "rotatorTurnSpeed", "RotatorH": "rotatorTurnSpeedH", "Door1": "door1TurnSpeed", "Door2": "door2TurnSpeed"}


def agent_json(radius, follow, speed, colour, hardness):
    return {
        "AgentRadius": radius,
        "AgentFollowRadius": follow,
        "AgentMovementSpeed": speed,
        "AgentActivationDistance": 15.0,
        "AgentColor": colour,
        "agentHardness": hardness,
    }


# What each group of five levels brings to learn, from its first level (0-based).
GROUPS = [
    (0, "turning bars and doors"),
    (5, "guillotine blades"),
    (10, "wrecking balls, double blades and giants"),
    (15, "chasers climbing down from roofs"),
    (20, "the fastest chasers, quicker than the runner"),
    (25, "a faster crowd: the slow chasers stay home"),
]
GUILLOTINES, BALLS, CRAWLERS, FASTEST, FAST_CROWD = (first for first, _ in GROUPS[1:])


def trap_kinds(level):
    kinds = ["Rotator", "Door1"]
    if level >= GENTLE_LEVELS:
        kinds += ["RotatorH", "Door2"]
    if level >= GUILLOTINES:
        kinds += ["Gyotin"]
    if level >= BALLS:
        kinds += ["GyotinDouble", "WreckingBall"]
    return kinds


def chaser_kinds(level):
    kinds = [] if level >= FAST_CROWD else ["very_easy", "easy"]
    if level >= GENTLE_LEVELS:
        kinds.append("medium")
    if level >= BALLS:
        kinds.append("hard")
    if level >= FASTEST:
        kinds.append("insane")
    return kinds


# Turning traps stand off the middle so that one edge of the lane stays clear: a careful runner
# passes them, a runner who never steers meets them. Doors hang on the course's edge.
OFF_CENTRE = {"Rotator": 1.5, "RotatorH": 1.5, "Door2": 1.5, "Door1": 2.8}

# Tuned by play: the variant of each level's arrangement that the autoplay bot, playing as a
# careful player, wins, and that from level 4 on a player who never steers loses (see
# tune_by_play.py). Levels not listed use variant 0.
TUNED_VARIANTS = {3: 1, 4: 3, 5: 8, 6: 7, 7: 10, 8: 1, 9: 2, 10: 1, 11: 12, 12: 10, 13: 2, 14: 7, 15: 7, 16: 9, 17: 1, 19: 4, 20: 9, 21: 2, 22: 7, 23: 2, 24: 3, 25: 12, 26: 7, 27: 4, 29: 7}


def trap_x(kind, side):
    return OFF_CENTRE[kind] * side if kind in OFF_CENTRE else 0.0


def ambush_x(kind, side, rng):
    """Where a chaser waiting before a trap stands across the course: in the part the trap
    sweeps, so that once it gives chase it runs into the trap behind the runner."""
    if kind in OFF_CENTRE:
        return side * rng.choice([0.5, 1.0, 1.5, 2.0])
    return rng.choice([-1.5, -1.0, -0.5, 0.0, 0.5, 1.0, 1.5])


def in_pit(z, margin=0.0):
    return any(TILE_LENGTH * g + PIT[0] - margin <= z <= TILE_LENGTH * g + PIT[1] + margin for g in GAP_TILES)


def off_gap_tiles(z):
    """A trap's place moved off a gap tile, to just before it."""
    for g in GAP_TILES:
        if TILE_LENGTH * g - 1.5 <= z <= TILE_LENGTH * (g + 1) + 1.5:
            return TILE_LENGTH * g - 2.0
    return z


def off_pits(z):
    """A waiting chaser's place moved off a pit's edges, to before the pit."""
    return TILE_LENGTH * (z // TILE_LENGTH) + 1.0 if in_pit(z, 0.6) else z


def half(x):
    return round(x * 2) / 2


def layout(level, variant=0):
    rng = random.Random(1000 + level + 7919 * variant)
    gentle = level < GENTLE_LEVELS
    tiles = 12 + level if gentle else min(MAX_TILES, 16 + int(level * 1.4))
    length = tiles * TILE_LENGTH
    chasers = 3 + level if gentle else 6 + int(level * 0.75)
    traps = 1 + level if gentle else 3 + level // 3

    # Traps evenly between the start and the finish, every allowed kind in turn, turning ones on
    # either side of the middle.
    available = trap_kinds(level)
    first_kind = rng.randrange(len(available))
    trap_pos, trap_rot, trap_types, sides = [], [], [], []
    lists = {name: [] for name in ROTATING.values()}
    ball_start, ball_speed = [], []
    for i in range(traps):
        kind = available[(first_kind + i) % len(available)]
        z = off_gap_tiles(34.0 + (length - 74.0) * (i + 0.5) / traps)
        side = rng.choice([-1.0, 1.0])
        trap_pos.append([trap_x(kind, side), PLATFORM_HEIGHT, half(z)])
        trap_rot.append([0.0, 0.0, 0.0])
        trap_types.append(kind)
        sides.append(side)
        if kind in ROTATING:
            lists[ROTATING[kind]].append(float(60 + 5 * rng.randrange(0, 4 + level)))
        elif kind == "WreckingBall":
            ball_start.append(rng.choice([0.0, 0.25, 0.5, 0.75]))
            ball_speed.append(rng.choice([0.8, 0.9, 1.0, 1.1, 1.2]))

    # Chasers wait in small groups before a trap, facing the runner, in the part of the course
    # that trap sweeps, and must get through it to give chase. Groups go to the traps in turn.
    # On the gentle levels they wake once the runner is past the trap. Later, before a turning
    # trap (whose clear edge a careful runner takes), they wait further back and wake just before
    # the runner reaches it: a runner who meets the arm is knocked back into their arms, one who
    # passes it leaves them to run into it.
    agents_pos, agents_rot, agents_data = [], [], []
    kinds = chaser_kinds(level)
    for i in range(chasers):
        t = i % traps
        trap_z = trap_pos[t][2]
        ahead = rng.uniform(5.0, 9.0)
        if not gentle and trap_types[t] in OFF_CENTRE:
            ahead += 6.0
        z = off_pits(trap_z - ahead)
        x = ambush_x(trap_types[t], sides[t], rng)
        agents_pos.append([x, PLATFORM_HEIGHT, half(z)])
        agents_rot.append([0.0, 180.0, 0.0])
        agents_data.append(kinds[rng.randrange(len(kinds))])
    if level >= BALLS and level % 2 == 0:
        agents_data[-1] = "giant"

    # Buildings on both sides every third tile, each with a ledge the chasers climb down from.
    buildings_pos, buildings_rot, crawl = [], [], []
    for i in range(2 * ((tiles + 2) // 3)):
        side = -1.0 if i % 2 == 0 else 1.0
        buildings_pos.append([side * 9.0, 0.0, 12.0 + (i // 2) * 3 * TILE_LENGTH])
        buildings_rot.append([0.0, 90.0 if side < 0 else 270.0, 0.0])
        crawl.append([0.0, float(3 + rng.randrange(3)), -2.5])

    # From level 16 on, a chaser or two wait on roofs beside the course instead.
    crawlers = 0 if level < CRAWLERS else 1 + (level >= FAST_CROWD)
    finish_z = length - 6.0
    slots = [i for i, pos in enumerate(buildings_pos)
             if 30.0 <= pos[2] <= finish_z - 18.0 and not in_pit(pos[2] + CRAWLER_LANDING)
             and all(abs(t[2] - pos[2]) > 3.0 + (6.0 if kind == "Door1" else 4.0) for t, kind in zip(trap_pos, trap_types))]
    climbers = [i for i in range(chasers) if agents_data[i] != "giant"]
    for slot, chaser in zip(rng.sample(slots, min(crawlers, len(slots))), reversed(climbers)):
        side = buildings_pos[slot][0] / abs(buildings_pos[slot][0])
        bz = buildings_pos[slot][2]
        buildings_pos[slot] = [side * CRAWLER_BUILDING_X, 0.0, bz]
        agents_pos[chaser] = [side * CRAWLER_X, crawl[slot][1] + CRAWLER_LIFT, bz + CRAWLER_ALONG]
        agents_rot[chaser] = list(buildings_rot[slot])

    has_key = level % 3 == 2
    return {
        "agentsCount": chasers,
        "agentsPosition": agents_pos,
        "agentsRotation": agents_rot,
        "agentsData": agents_data,
        "trapCount": traps,
        "trapPosition": trap_pos,
        "trapRotation": trap_rot,
        "trapTypes": trap_types,
        "door1TurnSpeed": lists["door1TurnSpeed"],
        "door2TurnSpeed": lists["door2TurnSpeed"],
        "rotatorTurnSpeed": lists["rotatorTurnSpeed"],
        "rotatorTurnSpeedH": lists["rotatorTurnSpeedH"],
        "wreckingBallAnimStart": ball_start,
        "wreckingBallAnimSpeed": ball_speed,
        "platformQuadCount": tiles,
        "buildingsPos": buildings_pos,
        "buildingRot": buildings_rot,
        "buildingCrawlLocalPos": crawl,
        "keyPos": [0.0, PLATFORM_HEIGHT + 0.5, half(length * 0.6)],
        "finishlinePos": [0.0, PLATFORM_HEIGHT, length - 6.0],
        "isKeyActive": has_key,
    }


def write(path, value):
    text = json.dumps(value, indent=2)
    # Vectors and colours on one line each.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + ", ".join(m.group(1).split(",\n")).replace(" ", "").replace(",", ", ") + "]", text)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    os.makedirs(os.path.join(root, "agents"), exist_ok=True)
    os.makedirs(os.path.join(root, "arrangements"), exist_ok=True)
    for name, tuning in AGENTS.items():
        write(os.path.join(root, "agents", name + ".json"), agent_json(*tuning))
    for level in range(LAYOUTS):
        name = "layout_%02d" % level
        arranged = to_arrangement(layout(level, TUNED_VARIANTS.get(level, 0)), name)
        write_arrangement(os.path.join(root, "arrangements", name + ".json"), arranged)


if __name__ == "__main__":
    main()
