#!/usr/bin/env python3
"""Tunes the layouts by play: for each level, tries the generator's variants of its arrangement and
takes, among those that the autoplay bot, playing as a careful player, wins with every given seed,
the one where, from level 4 on, a player who taps once and never steers loses with the most
seeds, and then where the human-like player (--autoplay human) wins the share of its seeds
nearest the curve the levels are to follow (HUMAN_TARGET), and at least one. The choice goes to
generate_layouts.py's TUNED_VARIANTS table.

Needs a built game (scripts/play builds one in build/release). Deterministic: the same game
and the same generator give the same table. Afterwards run generate_layouts.py and
scripts/capture-layouts to ship the tuned layouts.

    tools/layout_generator/tune_by_play.py [--build build/release] [--levels 0-29]
                                           [--variants 16] [--seeds 1,2,3] [--human-seeds 1-5]
                                           [--jobs 4] [--write]
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import generate_layouts as gen
from arrangement import to_arrangement, write_arrangement

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def levels_arg(text):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += list(range(int(lo), int(hi or lo) + 1))
    return out


# The never-steering player's input: one tap once the level is ready.
TAP_SCRIPT = "2.00 down 540 700\n2.10 up 540 700\n"
# Long enough for a script player to reach the finish of the longest course [Units: frames].
TAP_FRAMES = 80 * 60


def human_target(level):
    """The share of runs the human-like player is to win at `level` (0-based): all of the gentle
    levels, then a steady fall from 90 % at level 4 to 50 % at level 30."""
    if level < gen.GENTLE_LEVELS:
        return 1.0
    return 0.9 - 0.4 * (level - gen.GENTLE_LEVELS) / (gen.LAYOUTS - 1 - gen.GENTLE_LEVELS)


def play(build, assets, level, seed, work, who="bot"):
    """True if `level` with the layouts in `assets` is won by `who`: the bot, the player who
    never steers ("tap") or the human-like player ("human")."""
    tap = who == "tap"
    report = os.path.join(work, "report-%s-%d.json" % (who, seed))
    env = dict(os.environ, RUNAWAY_ASSETS_DIR=assets)
    if tap:
        script = os.path.join(work, "tap.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(TAP_SCRIPT)
        how = ["--script", script, "--levels", "1", "--frames", str(TAP_FRAMES)]
    else:
        how = ["--autoplay", *(["human"] if who == "human" else []), "--frames", "20000"]
    cmd = [os.path.join(build, "runaway"), "--headless", "--layout", str(level), "--seed", str(seed), *how,
           "--data-dir", os.path.join(work, "data-%s-%d" % (who, seed)), "--report", report]
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)
    try:
        with open(report, encoding="utf-8") as f:
            data = json.load(f)
        levels = data["results"] if tap else data["autoplay"]["levels"]
    except (OSError, ValueError, KeyError):
        return False
    return len(levels) >= 1 and levels[0]["result"] == "Success"


def try_variant(build, level, variant, seeds, human_seeds):
    """How many seeds the never-steering player loses `variant` of `level` with, and the share of
    `human_seeds` the human-like player wins it with; None when the bot does not win it with
    every seed."""
    work = tempfile.mkdtemp(prefix="runaway-tune-")
    try:
        assets = os.path.join(work, "assets")
        # The game's own built assets (baked animation and all), with this variant's layout,
        # arranged and captured as the shipped layouts are.
        shutil.copytree(os.path.join(build, "assets"), assets, symlinks=True)
        name = "layout_%02d" % level
        os.makedirs(os.path.join(assets, "arrangements"), exist_ok=True)
        arranged = os.path.join(assets, "arrangements", name + ".json")
        write_arrangement(arranged, to_arrangement(gen.layout(level, variant), name))
        capture = [os.path.join(build, "runaway"), "--capture", arranged, "--out", os.path.join(assets, "layouts", name + ".json")]
        if subprocess.run(capture, stdout=subprocess.DEVNULL, check=False).returncode != 0:
            return None
        if not all(play(build, assets, level, seed, work) for seed in seeds):
            return None
        tap_lost = sum(not play(build, assets, level, seed, work, "tap") for seed in seeds)
        human_won = sum(play(build, assets, level, seed, work, "human") for seed in human_seeds) / len(human_seeds)
        return tap_lost, human_won
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tune(build, level, variants, seeds, human_seeds):
    """The chosen variant of `level`, what the never-steering player and the human-like player
    made of it, or None."""
    best, best_key = None, None
    for v in range(variants):
        tried = try_variant(build, level, v, seeds, human_seeds)
        if tried is None:
            continue
        tap_lost, human_won = tried
        # The gentle levels need no punished idler.
        punished = len(seeds) if level < gen.GENTLE_LEVELS else tap_lost
        key = (human_won > 0, punished, -round(abs(human_won - human_target(level)), 3))
        if best_key is None or key > best_key:
            best, best_key = (v, tap_lost, human_won), key
        # Nothing better is to be had: the idler loses every time, the human is on the curve.
        if punished == len(seeds) and abs(human_won - human_target(level)) < 0.5 / len(human_seeds):
            break
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--levels", type=levels_arg, default=list(range(gen.LAYOUTS)))
    parser.add_argument("--variants", type=int, default=16)
    parser.add_argument("--seeds", type=lambda t: [int(s) for s in t.split(",")], default=[1, 2, 3])
    parser.add_argument("--human-seeds", type=levels_arg, default=[1, 2, 3, 4, 5])
    parser.add_argument("--jobs", type=int, default=4, help="levels tuned at once")
    parser.add_argument("--write", action="store_true", help="record the result in generate_layouts.py")
    args = parser.parse_args()

    tuned = dict(gen.TUNED_VARIANTS)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {level: pool.submit(tune, args.build, level, args.variants, args.seeds, args.human_seeds) for level in args.levels}
        for level in args.levels:
            chosen = jobs[level].result()
            if chosen is None:
                print("level %d: the bot won none of %d variants" % (level, args.variants), file=sys.stderr)
                continue
            tuned[level] = chosen[0]
            print("level %d: variant %d, lost by the never-steering player with %d of %d seeds, won by the human-like player "
                  "with %d %% (aiming at %d %%)" % (level, chosen[0], chosen[1], len(args.seeds), round(100 * chosen[2]), round(100 * human_target(level))))
    table = {level: v for level, v in sorted(tuned.items()) if v != 0}
    print("TUNED_VARIANTS =", table)
    if args.write:
        path = os.path.join(HERE, "generate_layouts.py")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"^TUNED_VARIANTS = \{.*?\}$", "TUNED_VARIANTS = %r" % table, text, count=1, flags=re.M | re.S)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
