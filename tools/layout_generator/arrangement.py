"""Arrangements: the authoring scenes that layout_capture turns into layouts
(docs/arrangement-format.md).

to_arrangement lays out, as arranged objects, what a layout dict records; write_arrangement
writes one object per line, so that moving one object changes one line.
"""
import json

# The list of a layout that holds each turning trap kind's speeds, in trap order.
TURN_SPEEDS = {"Rotator": "rotatorTurnSpeed", "RotatorH": "rotatorTurnSpeedH", "Door1": "door1TurnSpeed", "Door2": "door2TurnSpeed"}


def to_arrangement(layout, name):
    """The arrangement whose capture is `layout`: chasers, then traps in trap order, then
    buildings, the key and the finish line."""
    objects = []
    for position, rotation, tuning in zip(layout["agentsPosition"], layout["agentsRotation"], layout["agentsData"]):
        objects.append({"kind": "Chaser", "position": position, "rotation": rotation, "tuning": tuning})

    # The k-th trap of a kind takes entry k of that kind's lists.
    taken = {}

    def next_of(list_name):
        k = taken.get(list_name, 0)
        taken[list_name] = k + 1
        return layout[list_name][k]

    for position, rotation, kind in zip(layout["trapPosition"], layout["trapRotation"], layout["trapTypes"]):
        trap = {"kind": kind, "position": position, "rotation": rotation}
        if kind in TURN_SPEEDS:
            trap["rotationSpeed"] = next_of(TURN_SPEEDS[kind])
        elif kind == "WreckingBall":
            trap["animStart"] = next_of("wreckingBallAnimStart")
            trap["animSpeed"] = next_of("wreckingBallAnimSpeed")
        objects.append(trap)

    for position, rotation, roof in zip(layout["buildingsPos"], layout["buildingRot"], layout["buildingCrawlLocalPos"]):
        objects.append({"kind": "Building", "position": position, "rotation": rotation, "roof": roof})
    objects.append({"kind": "Key", "position": layout["keyPos"], "active": layout["isKeyActive"]})
    objects.append({"kind": "FinishLine", "position": layout["finishlinePos"]})
    return {"name": name, "platformTiles": layout["platformQuadCount"], "objects": objects}


def arrangement_text(arrangement):
    fields = ["  %s: %s" % (json.dumps(key), json.dumps(value)) for key, value in arrangement.items() if key != "objects"]
    objects = ",\n".join("    " + json.dumps(o) for o in arrangement["objects"])
    fields.append('  "objects": [\n' + objects + "\n  ]" if objects else '  "objects": []')
    return "{\n" + ",\n".join(fields) + "\n}\n"


def write_arrangement(path, arrangement):
    with open(path, "w", encoding="utf-8") as out:
        out.write(arrangement_text(arrangement))
