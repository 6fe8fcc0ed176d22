#!/usr/bin/env python3
"""Writes the first version of the 30 level layouts and the chaser tunings into assets/.

Deterministic: the same script writes the same files. Levels 1-3 are gentle; after them the
number of chasers, traps and platform tiles climbs steadily, new trap kinds and harder chasers
join, and about every third level shows a key.

    tools/layout_generator/generate_layouts.py [assets-folder]
"""
import json
import os
import random
import re
import sys

LAYOUTS = 30
TILE_LENGTH = 8.0    # must match the level scene's tiles
PLATFORM_HEIGHT = 1.5
MAX_TILES = 60       # the level scene's tile pool

# name: (AgentRadius, AgentFollowRadius, AgentMovementSpeed, colour, hardness)
AGENTS = {
    "very_easy": (3, 10, 6, [0.55, 0.85, 0.35, 1], "VeryEasy"),
    "easy": (3, 12, 7, [0.3, 0.75, 0.95, 1], "Easy"),
    "medium": (4, 14, 8, [1.0, 0.75, 0.2, 1], "Medium"),
    "hard": (4, 16, 10, [1.0, 0.45, 0.2, 1], "Hard"),
    "insane": (5, 18, 12, [0.9, 0.15, 0.3, 1], "Insane"),
    "giant": (6, 12, 5, [0.55, 0.3, 0.85, 1], "Giant"),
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


def trap_kinds(level):
    kinds = ["Rotator", "Door1"]
    if level >= 3:
        kinds += ["RotatorH", "Door2"]
    if level >= 6:
        kinds += ["Gyotin"]
    if level >= 9:
        kinds += ["GyotinDouble", "WreckingBall"]
    return kinds


def chaser_kinds(level):
    kinds = ["very_easy", "easy"]
    if level >= 3:
        kinds.append("medium")
    if level >= 8:
        kinds.append("hard")
    if level >= 15:
        kinds.append("insane")
    return kinds


def half(x):
    return round(x * 2) / 2


def layout(level):
    rng = random.Random(1000 + level)
    gentle = level < 3
    tiles = 12 + level if gentle else min(MAX_TILES, 16 + int(level * 1.4))
    length = tiles * TILE_LENGTH
    chasers = 3 + level if gentle else 6 + int(level * 0.75)
    traps = 1 + level if gentle else 3 + level // 3

    # Chasers wait in small groups along the course, facing the runner.
    agents_pos, agents_rot, agents_data = [], [], []
    kinds = chaser_kinds(level)
    for i in range(chasers):
        z = 24.0 + (length - 60.0) * (i // 3) / max(1, (chasers - 1) // 3)
        x = (-1.5, 0.0, 1.5)[i % 3] + rng.choice([-0.5, 0.0, 0.5])
        agents_pos.append([x, PLATFORM_HEIGHT, half(z + rng.uniform(-2.0, 2.0))])
        agents_rot.append([0.0, 180.0, 0.0])
        agents_data.append(kinds[rng.randrange(len(kinds))])
    if level >= 10 and level % 2 == 0:
        agents_data[-1] = "giant"

    # Traps evenly between the first chasers and the finish, every allowed kind in turn.
    available = trap_kinds(level)
    start = rng.randrange(len(available))
    trap_pos, trap_rot, trap_types = [], [], []
    lists = {name: [] for name in ROTATING.values()}
    ball_start, ball_speed = [], []
    for i in range(traps):
        kind = available[(start + i) % len(available)]
        z = 30.0 + (length - 70.0) * (i + 0.5) / traps
        x = {"Door1": -1.5, "Door2": 0.0}.get(kind, 0.0)
        trap_pos.append([x, PLATFORM_HEIGHT, half(z)])
        trap_rot.append([0.0, 0.0, 0.0])
        trap_types.append(kind)
        if kind in ROTATING:
            lists[ROTATING[kind]].append(float(60 + 5 * rng.randrange(0, 4 + level)))
        elif kind == "WreckingBall":
            ball_start.append(rng.choice([0.0, 0.25, 0.5, 0.75]))
            ball_speed.append(rng.choice([0.8, 0.9, 1.0, 1.1, 1.2]))

    # Buildings on both sides every third tile, each with a ledge the chasers climb down from.
    buildings_pos, buildings_rot, crawl = [], [], []
    for i in range(2 * ((tiles + 2) // 3)):
        side = -1.0 if i % 2 == 0 else 1.0
        buildings_pos.append([side * 9.0, 0.0, 12.0 + (i // 2) * 3 * TILE_LENGTH])
        buildings_rot.append([0.0, 90.0 if side < 0 else 270.0, 0.0])
        crawl.append([0.0, float(3 + rng.randrange(3)), -2.5])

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
    os.makedirs(os.path.join(root, "layouts"), exist_ok=True)
    for name, tuning in AGENTS.items():
        write(os.path.join(root, "agents", name + ".json"), agent_json(*tuning))
    for level in range(LAYOUTS):
        write(os.path.join(root, "layouts", "layout_%02d.json" % level), layout(level))


if __name__ == "__main__":
    main()
