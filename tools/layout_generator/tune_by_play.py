#!/usr/bin/env python3
"""Tunes the layouts by play: for each level, tries the generator's variants of its arrangement
until the autoplay bot, playing as a careful player, wins it with every given seed, and records
the winning variant in generate_layouts.py's TUNED_VARIANTS table.

Needs a built game (scripts/play builds one in build/release). Deterministic: the same game
and the same generator give the same table. Afterwards run generate_layouts.py and
scripts/capture-layouts to ship the tuned layouts.

    tools/layout_generator/tune_by_play.py [--build build/release] [--levels 0-29]
                                           [--variants 16] [--seeds 1,2] [--write]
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


def play(build, assets, level, seed, work):
    """True if the bot wins `level` with the layouts in `assets`."""
    report = os.path.join(work, "report-%d.json" % seed)
    env = dict(os.environ, RUNAWAY_ASSETS_DIR=assets)
    cmd = [os.path.join(build, "runaway"), "--headless", "--autoplay", "--layout", str(level), "--seed", str(seed),
           "--frames", "20000", "--data-dir", os.path.join(work, "data-%d" % seed), "--report", report]
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)
    try:
        with open(report, encoding="utf-8") as f:
            levels = json.load(f)["autoplay"]["levels"]
    except (OSError, ValueError, KeyError):
        return False
    return len(levels) == 1 and levels[0]["result"] == "Success"


def try_variant(build, level, variant, seeds):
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
            return False
        return all(play(build, assets, level, seed, work) for seed in seeds)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--levels", type=levels_arg, default=list(range(gen.LAYOUTS)))
    parser.add_argument("--variants", type=int, default=16)
    parser.add_argument("--seeds", type=lambda t: [int(s) for s in t.split(",")], default=[1, 2])
    parser.add_argument("--write", action="store_true", help="record the result in generate_layouts.py")
    args = parser.parse_args()

    tuned = dict(gen.TUNED_VARIANTS)
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        jobs = {(level, v): pool.submit(try_variant, args.build, level, v, args.seeds)
                for level in args.levels for v in range(args.variants)}
        for level in args.levels:
            won = [v for v in range(args.variants) if jobs[(level, v)].result()]
            if not won:
                print("level %d: no variant of %d won" % (level, args.variants), file=sys.stderr)
                continue
            tuned[level] = won[0]
            print("level %d: variant %d (%d of %d variants won)" % (level, won[0], len(won), args.variants))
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
