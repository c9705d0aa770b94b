"""The web page's start-up: page load to the first frame painted in headless Chromium, the game's
page against the hand-written floor page (bench/web_floor), in paired rounds of shuffled order,
in independent runs, each with a Chromium of its own; and the bytes each page sends, gzipped.
Writes bench/results-web.md and prints it."""

import argparse
import gzip
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_session  # noqa: E402
from bench_statistics import RATIO, per_round, pooled, within_run  # noqa: E402

BUDGET_KIB = 250
TARGET = 1.10

# What each page sends on a first load at ratio 1, and what a screen above ratio 1 adds.
GAME_FILES = ["index.html", "gravlan-zari.js", "gravlan-zari.wasm", "pictures/race_window.webp",
              "pictures/doroga.correction", "pictures/blue_car.webp", "pictures/red_car.webp"]
TWIN_FILES = ["pictures/doroga@2x.correction", "pictures/blue_car@2x.webp", "pictures/red_car@2x.webp"]
FLOOR_FILES = ["floor/index.html", "floor/pictures/doroga.webp", "floor/pictures/blue_car.webp",
               "floor/pictures/red_car.webp"]

SLOTS = ["game", "floor", "floor, again"]
COMPARISONS = [("game / floor", "game", "floor"), ("floor, again / floor (A/A)", "floor, again", "floor")]


def gzipped(folder, names):
    sizes = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as file:
            sizes[name] = len(gzip.compress(file.read(), 9))
    return sizes


# The browser's frame clock: a first frame waits for its next tick.
FRAME = 1 / 60  # s


def first_frame(driver, url, order=None):
    if order:
        # A load starts anywhere within a frame, not where the last page's polling left off.
        time.sleep(order.uniform(0, FRAME))
    driver.get(url)
    return driver.execute_async_script(
        "var done = arguments[0]; (function wait() { if (window.gravlanFirstFrame !== undefined)"
        " done(window.gravlanFirstFrame); else setTimeout(wait, 5); })();")


def one_run(site, rounds, seed, variants):
    order = random.Random(seed)
    all_slots = SLOTS + list(variants)
    times = {slot: [] for slot in all_slots}
    with page_session.served(site) as url, page_session.Browser() as browser:
        pages = {"game": url, "floor": url + "floor/", "floor, again": url + "floor/"}
        pages.update({label: url + folder + "/" for label, folder in variants.items()})
        for warm in range(2):  # the browser's own start and its compile caches warmed
            for slot in all_slots:
                first_frame(browser.driver, pages[slot])
        for _ in range(rounds):
            slots = all_slots[:]
            order.shuffle(slots)
            for slot in slots:
                times[slot].append(first_frame(browser.driver, pages[slot], order))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True, help="the web build's site folder")
    parser.add_argument("--picture-tool", required=True,
                        help="the host build's gravlan-page-pictures, which writes the floor's picture files")
    parser.add_argument("--output", required=True)
    parser.add_argument("--runs", type=int, default=3)
    # Each page's first frame waits for the next of the browser's 60 Hz frames, so a round's ratio
    # carries up to a frame of chance either way: it takes many rounds for the runs to agree.
    parser.add_argument("--rounds", type=int, default=300)
    parser.add_argument("--variant", action="append", default=[], metavar="LABEL=SITE",
                        help="another build of the page, measured in the same rounds and paired with the game")
    arguments = parser.parse_args()
    started = time.monotonic()
    load_before = os.getloadavg()
    with tempfile.TemporaryDirectory() as folder:
        # The floor is served beside the game's pictures, from the same server.
        site = os.path.join(folder, "site")
        shutil.copytree(arguments.site, site)
        floor = os.path.join(site, "floor")
        shutil.copytree(os.path.join(os.path.dirname(os.path.abspath(__file__)), "web_floor"), floor)
        # The floor shows every picture from a plain lossless file, the road too, which the game
        # draws itself.
        os.makedirs(os.path.join(floor, "pictures"))
        subprocess.run([arguments.picture_tool, os.path.join(floor, "pictures"), os.path.join(folder, "floor.json")],
                       check=True)
        # Each variant is served beside the game, from a folder of its own.
        variants = {}
        for number, variant in enumerate(arguments.variant):
            label, _, variant_site = variant.partition("=")
            variants[label] = f"variant-{number}"
            shutil.copytree(variant_site, os.path.join(site, variants[label]))
        game_bytes, twin_bytes, floor_bytes = (gzipped(site, names) for names in (GAME_FILES, TWIN_FILES, FLOOR_FILES))
        runs = [one_run(site, arguments.rounds, seed, variants) for seed in range(arguments.runs)]
    load_after = os.getloadavg()
    lines = report(arguments, runs, list(variants), game_bytes, twin_bytes, floor_bytes, (load_before, load_after),
                   time.monotonic() - started)
    with open(arguments.output, "w") as file:
        file.write("\n".join(lines))
    print("\n".join(lines))


def report(arguments, runs, variants, game_bytes, twin_bytes, floor_bytes, load, seconds):
    comparisons = COMPARISONS + [(f"{label} / floor", label, "floor") for label in variants] \
        + [(f"game / {label} (paired)", "game", label) for label in variants]
    header = "| Figure | " + " | ".join(f"run {i + 1}" for i in range(len(runs))) + " | pooled [95 % CI] | target |"
    table = [header, "|---" * (len(runs) + 3) + "|"]
    for label, numerator, denominator in comparisons:
        values = [per_round(run[numerator], run[denominator], RATIO) for run in runs]
        each, together = [within_run(v, RATIO) for v in values], pooled(values, RATIO)
        target = f"≤ {TARGET:.2f}: {together.verdict(TARGET)}" if (numerator, denominator) == ("game", "floor") else ""
        table.append(f"| {label} | " + " | ".join(e.text() for e in each) + f" | {together.text()} | {target} |")
    medians = ["| Median first frame | " + " | ".join(f"run {i + 1}" for i in range(len(runs))) + " |",
               "|---" * (len(runs) + 1) + "|"]
    for slot in SLOTS + variants:
        medians.append(f"| {slot} | " + " | ".join(f"{statistics.median(run[slot]):.1f} ms" for run in runs) + " |")
    size_rows = ["| File | gzip -9 |", "|---|---|"]
    for name, size in {**game_bytes, **twin_bytes}.items():
        size_rows.append(f"| `{name}` | {size:,} bytes |")
    game_total, twin_total, floor_total = (sum(b.values()) for b in (game_bytes, twin_bytes, floor_bytes))
    return [
        "# Web benchmark results",
        "",
        f"Written by `make bench-web` (`bench/web_startup.py`) in {seconds / 60:.1f} minutes, on the Release "
        f"build of `make web`, in Debian's headless Chromium ({chromium_version()}) through chromedriver, the "
        "page served by a Python server on 127.0.0.1 with `Cache-Control: no-store`, so that every load "
        "fetches every file. A page's time is `performance.now()` (from the start of its navigation) once "
        "the frame that shows the race has been drawn: the page notes it in a task posted from the next "
        "animation frame after its first paint of the canvas.",
        "",
        f"{len(runs)} independent runs, each with a Chromium of its own and a fresh profile; each run has "
        f"{arguments.rounds} rounds of the game and the floor twice (its A/A pair), in an order shuffled afresh "
        "each round, after two rounds that only warm the browser up. A page's first frame waits for the "
        "browser's next 60 Hz frame, so each load starts after a random wait of up to one frame: its start "
        "falls anywhere within a frame, and a round's ratio carries up to a frame of chance either way, "
        "which the many rounds average out. Within a run each ratio is the geometric "
        "mean of the per-round ratios with its 95 % interval; pooled, the mean of the runs' estimates, with "
        "the wider of the interval over all rounds and the one from the runs' estimates alone.",
        "",
        "The *floor* (`bench/web_floor/index.html`) shows what the race's first frame shows, by hand: the "
        "same three pictures, each from a lossless WebP file of the compiled pixels (the game itself "
        "draws the road and fetches only its correction), and the two lines on a canvas of the race's "
        "client size, under the same HTML menu bar, with the same two labels and frame over it (a "
        "screenshot of each at ratio 1 differs in no pixel); no script besides its own dozen lines, "
        "no .wasm.",
        "",
        f"This machine has {os.cpu_count()} cores (`nproc`: {len(os.sched_getaffinity(0))}); load average "
        f"{load[0][0]:.2f} before the run and {load[1][0]:.2f} after it, from other work on the machine.",
        "",
        "## Page load to first frame, each run and pooled",
        "",
        *table,
        "",
        *medians,
        "",
        "## Bytes sent, gzipped",
        "",
        f"A first load at device pixel ratio 1 sends {game_total:,} bytes gzipped ({game_total / 1024:.1f} KiB; "
        f"budget {BUDGET_KIB} KiB); the floor sends {floor_total:,} bytes ({floor_total / 1024:.1f} KiB). A screen "
        f"above ratio 1 also fetches the three twins, {twin_total:,} bytes more "
        f"({(game_total + twin_total) / 1024:.1f} KiB in all).",
        "",
        *size_rows,
        "",
    ]


def chromium_version():
    return subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout.strip()


if __name__ == "__main__":
    main()
