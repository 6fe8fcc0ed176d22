#!/usr/bin/env python3
"""Tunes the layouts by play: for each level, tries the generator's variants of its arrangement in
order and takes the first that the autoplay bot, playing as a careful player, wins with every
given seed, and that, from level 4 on, a player who taps once and never steers loses with every
seed; when no variant punishes that player every time, the bot-won variant that punishes him most.
The choice goes to generate_layouts.py's TUNED_VARIANTS table.

Needs a built game (scripts/play builds one in build/release). Deterministic: the same game
and the same generator give the same table. Afterwards run generate_layouts.py and
scripts/capture-layouts to ship the tuned layouts.

    tools/layout_generator/tune_by_play.py [--build build/release] [--levels 0-29]
                                           [--variants 16] [--seeds 1,2,3] [--jobs 4] [--write]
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


def play(build, assets, level, seed, work, tap=False):
    """True if `level` with the layouts in `assets` is won, by the bot or (`tap`) by the player
    who never steers."""
    who = "tap" if tap else "bot"
    report = os.path.join(work, "report-%s-%d.json" % (who, seed))
    env = dict(os.environ, RUNAWAY_ASSETS_DIR=assets)
    if tap:
        script = os.path.join(work, "tap.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(TAP_SCRIPT)
        how = ["--script", script, "--levels", "1", "--frames", str(TAP_FRAMES)]
    else:
        how = ["--autoplay", "--frames", "20000"]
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


def try_variant(build, level, variant, seeds):
    """How many seeds the never-steering player loses `variant` of `level` with, or None when
    the bot does not win it with every seed."""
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
        return sum(not play(build, assets, level, seed, work, tap=True) for seed in seeds)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tune(build, level, variants, seeds):
    """The chosen variant of `level` and what the never-steering player made of it, or None."""
    best = None
    for v in range(variants):
        lost = try_variant(build, level, v, seeds)
        if lost is None:
            continue
        # The gentle levels only need the bot's win.
        if level < gen.GENTLE_LEVELS or lost == len(seeds):
            return v, lost
        if best is None or lost > best[1]:
            best = (v, lost)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--levels", type=levels_arg, default=list(range(gen.LAYOUTS)))
    parser.add_argument("--variants", type=int, default=16)
    parser.add_argument("--seeds", type=lambda t: [int(s) for s in t.split(",")], default=[1, 2, 3])
    parser.add_argument("--jobs", type=int, default=4, help="levels tuned at once")
    parser.add_argument("--write", action="store_true", help="record the result in generate_layouts.py")
    args = parser.parse_args()

    tuned = dict(gen.TUNED_VARIANTS)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = {level: pool.submit(tune, args.build, level, args.variants, args.seeds) for level in args.levels}
        for level in args.levels:
            chosen = jobs[level].result()
            if chosen is None:
                print("level %d: the bot won none of %d variants" % (level, args.variants), file=sys.stderr)
                continue
            tuned[level] = chosen[0]
            print("level %d: variant %d, lost by the never-steering player with %d of %d seeds" % (level, chosen[0], chosen[1], len(args.seeds)))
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
