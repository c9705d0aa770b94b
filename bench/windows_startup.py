#!/usr/bin/env python3
"""The Windows benchmark: the game's .exe under Wine against the Windows floor (a bare Win32
window of the same client size with the same menu bar), started and timed from outside by the
outside probe to its first pixels on the X server, in paired rounds shuffled afresh, with the
floor's A/A pair, in several runs, each on its own Xvfb and in its own copy of a Wine prefix
whose wineserver stays up; and the .exe's stripped size. Writes bench/results-windows.md.
With --variant LABEL=PATH, other builds of the game (one lever undone, an earlier commit) run in
the same shuffled rounds, each against the floor and paired against the game."""

import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from contextlib import contextmanager

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_session import probe, start_xvfb, stop  # noqa: E402
from bench_statistics import RATIO, per_round, pooled, within_run  # noqa: E402
from run_bench import shuffled_rounds  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAKE_PREFIX = os.path.join(SOURCE, "tests", "win32", "make_wine_prefix.sh")
# Paths relative to the Windows build; the floor runs twice a round for its A/A pair.
SLOTS = {
    "Windows floor": "bench/windows_floor.exe",
    "Windows floor, again": "bench/windows_floor.exe",
    "game": "gravlan-zari.exe",
}
# (label, numerator, denominator)
COMPARISONS = [
    ("Start-up to first pixels under Wine, game against the Windows floor", "game", "Windows floor"),
    ("A/A: Windows floor against itself", "Windows floor, again", "Windows floor"),
]
# No Mono or Gecko prompts, no debug chatter: as in the tests.
WINE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def wine_env(base_env, prefix):
    return dict(base_env, WINEPREFIX=prefix, **WINE_ENV)


def run_quietly(command, env):
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def bench_prefix(windows_build, base_env):
    """The prefix every run copies: the tests' prefix with Wine's virtual desktop switched off
    again, made once per build. In the virtual desktop a program's window is a child of Wine's
    desktop window, which maps only once; without it the window is a top-level X window of its
    own, as the probe watches for, and the program sits on the desktop as on Windows."""
    prefix = os.path.join(windows_build, "bench", "wine-prefix")
    marker = os.path.join(prefix, ".gravlan-bench-ready")
    if os.path.exists(marker):
        return prefix
    shutil.rmtree(prefix, ignore_errors=True)
    print("making the benchmark's Wine prefix (about 10 s)", file=sys.stderr)
    env = dict(base_env)
    env.pop("DISPLAY", None)
    run_quietly(["sh", MAKE_PREFIX, prefix], env)
    env = wine_env(env, prefix)
    run_quietly(["wine", "reg", "delete", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/f"], env)
    run_quietly(["wineserver", "-w"], env)
    open(marker, "w").close()
    return prefix


@contextmanager
def wine_session(base_env, template, folder):
    """One run: a fresh Xvfb (-noreset) and a copy of the prefix whose wineserver and services
    stay up between the programs (`wineserver -p`), as a Windows session's system is running.
    Yields the programs' environment; the server and every Wine process of the copy are ended
    when the run is over."""
    prefix = os.path.join(folder, "prefix")
    # Hard links, but the registry, which Wine replaces whole when it saves it.
    subprocess.run(["cp", "-al", template, prefix], check=True)
    for hive in ("system.reg", "user.reg", "userdef.reg"):
        shutil.copyfile(os.path.join(template, hive), os.path.join(prefix, hive + ".copy"))
        os.replace(os.path.join(prefix, hive + ".copy"), os.path.join(prefix, hive))
    server, display = start_xvfb()
    env = dict(wine_env(base_env, prefix), DISPLAY=display)
    try:
        run_quietly(["wineserver", "-p"], env)
        # Wine's services and its explorer start with the first program of a prefix and outlive
        # it; started here, with no pipe of the probe's to inherit and hold open.
        run_quietly(["wine", "cmd", "/c", "exit"], env)
        yield env
    finally:
        subprocess.run(["wineserver", "-k"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stop(server)
        shutil.rmtree(prefix, ignore_errors=True)


def stripped_size(path, strip):
    """The size in bytes of the file as `strip` leaves it, and as it was built."""
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(path))
        subprocess.run([strip, "-o", copy, path], check=True)
        return os.path.getsize(copy), os.path.getsize(path)


def section_sizes(path, objdump):
    """The .exe's sections and their sizes in bytes, as `objdump -h` lists them."""
    listing = subprocess.run([objdump, "-h", path], capture_output=True, text=True, check=True).stdout
    return [(name, int(size, 16)) for name, size in re.findall(r"^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s", listing, re.M)]


def add_variants(variants):
    """Slots and comparisons for each LABEL=PATH of --variant."""
    for variant in variants:
        label, _, path = variant.partition("=")
        if not label or not path:
            sys.exit(f"windows_startup: --variant wants LABEL=PATH, not {variant!r}")
        SLOTS[label] = os.path.abspath(path)
        COMPARISONS.append((f"{label} against the Windows floor", label, "Windows floor"))
        COMPARISONS.append((f"The game against {label} (paired)", "game", label))


def estimates(runs, numerator, denominator):
    values = [per_round([f["first_frame_ms"] for f in run[numerator]],
                        [f["first_frame_ms"] for f in run[denominator]], RATIO) for run in runs]
    return [within_run(v, RATIO) for v in values], pooled(values, RATIO)


def report(args, runs, sizes, sections, load, seconds):
    header = "| Figure | " + " | ".join(f"run {i + 1}" for i in range(len(runs))) + " | pooled [95 % CI] |"
    table = [header, "|---" * (len(runs) + 2) + "|"]
    for label, numerator, denominator in COMPARISONS:
        each, together = estimates(runs, numerator, denominator)
        table.append(f"| {label} | " + " | ".join(e.text() for e in each) + f" | {together.text()} |")
    game, game_pooled = estimates(runs, "game", "Windows floor")
    twin, _ = estimates(runs, "Windows floor, again", "Windows floor")
    half = statistics.fmean((e.high - e.low) / 2 for e in twin)
    spread = (f"Run-to-run spread of the start-up ratio: the runs' estimates lie between "
              f"{min(e.value for e in game):.3f} and {max(e.value for e in game):.3f} × (±"
              f"{(max(e.value for e in game) - min(e.value for e in game)) / 2 / game_pooled.value:.1%} about the "
              f"pooled {game_pooled.value:.3f}); the A/A pair's estimates lie between "
              f"{min(e.value for e in twin):.3f} and {max(e.value for e in twin):.3f} ×, its interval within one "
              f"run ±{half:.1%} on average.")
    medians = ["| Median of each run | program | runs |", "|---|---|---|"]
    for field, unit, label in (("first_frame_ms", "ms", "start-up to first pixels"),
                               ("peak_rss_kib", "KiB", "peak resident memory (the Wine process)")):
        for slot in SLOTS:
            values = [statistics.median(f[field] for f in run[slot]) for run in runs]
            medians.append(f"| {label} | {slot} | " + " / ".join(
                f"{v:,.1f}" if unit == "ms" else f"{v:,.0f}" for v in values) + f" {unit} |")
    size_rows = ["| File | stripped | as built |", "|---|---|---|"]
    for name, (stripped, built) in sizes.items():
        size_rows.append(f"| `{name}` | {stripped:,} bytes ({stripped / 1024:,.0f} KiB) | {built:,} bytes |")
    return [
        "# Windows benchmark results",
        "",
        f"Written by `make bench-windows` (`bench/windows_startup.py`) in {seconds / 60:.1f} minutes, on the "
        "Release cross-build of `make windows`, under Debian's Wine "
        f"({subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()}). Each program "
        "is started by `bench/outside_probe` as `wine PROGRAM.exe` and timed from just before the spawn to the "
        "first XDamage report of pixels drawn once its window has mapped; once it has gone idle (20 ms with no "
        "CPU time and no new pixels) the probe ends it by its pid.",
        "",
        f"{len(runs)} independent runs, each on an Xvfb of its own (`-noreset`, 24-bit) and in a copy of its "
        "own of a Wine prefix whose wineserver is kept running (`wineserver -p`), so that Wine's own services "
        "and its explorer are up before the first counted start, as a Windows session's are. Wine's virtual "
        "desktop is off in this prefix: each program's window is a top-level X window, which the probe "
        f"watches for. Each run has {args.rounds} rounds of the Windows floor twice (its A/A pair) and the "
        "game, in an order shuffled afresh each round; a first round only warms the prefix and the page "
        "cache up. Within a run each ratio is the geometric mean of the per-round ratios with its 95 % "
        "interval; pooled, the mean of the runs' estimates, with the wider of the interval over all rounds "
        "and the one from the runs' estimates alone.",
        "",
        "The *Windows floor* (`bench/windows_floor.cpp`) is a bare Win32 window of the race window's client "
        "size, 651 × 237 px at 96 dpi, with the game's menu bar (\"Файл\" with \"О программе\" and \"Выход\", "
        "\"Справка\" on the bar), painted white, linked statically and windowed as the game is. The game is "
        "the real `gravlan-zari.exe`.",
        "",
        f"This machine has {os.cpu_count()} cores (`nproc`: {len(os.sched_getaffinity(0))}); load average "
        f"{load[0]:.2f} before the run and {load[1]:.2f} after it, from other work on the machine.",
        "",
        "## Start-up under Wine, each run and pooled",
        "",
        *table,
        "",
        spread,
        "",
        *medians,
        "",
        "## Size",
        "",
        *size_rows,
        "",
        "The game's sections (`objdump -h`), in bytes: " + ", ".join(
            f"`{name}` {size:,}" for name, size in sections if size >= 1024) + " (and those under 1 KiB).",
        "",
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--windows-build", required=True, help="the Windows build folder (make windows)")
    parser.add_argument("--probe", required=True, help="the outside probe of the bench build")
    parser.add_argument("--output", required=True, help="where the Markdown table goes")
    parser.add_argument("--notes", help="a Markdown file of closing notes appended to the table")
    parser.add_argument("--runs", type=int, default=3, help="independent runs, each on its own server and prefix")
    parser.add_argument("--rounds", type=int, default=61, help="rounds a run")
    parser.add_argument("--seed", type=int, default=20, help="seed of the order within each round")
    parser.add_argument("--variant", action="append", default=[],
                        help="LABEL=PATH of another build of the game's .exe, run in the same rounds")
    args = parser.parse_args()
    add_variants(args.variant)

    started = time.monotonic()
    build = os.path.abspath(args.windows_build)
    probe_path = os.path.abspath(args.probe)
    wine = shutil.which("wine")
    if not wine:
        sys.exit("windows_startup: wine is not installed")
    base_env = {key: value for key, value in os.environ.items()
                if not key.startswith(("QT_", "WAYLAND_", "DBUS_", "GRAVLAN_", "WINE"))
                and key not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER")}
    programs = {slot: [wine, os.path.join(build, path)] for slot, path in SLOTS.items()}
    template = bench_prefix(build, base_env)
    load_before = os.getloadavg()
    os.sync()
    order = random.Random(args.seed)
    runs = []
    # Beside the prefix, so that the copy's hard links stay on one file system.
    with tempfile.TemporaryDirectory(prefix="gravlan-bench-windows-", dir=os.path.dirname(template)) as folder:
        for number in range(args.runs):
            print(f"run {number + 1} of {args.runs}: {args.rounds} rounds on a fresh Xvfb and prefix",
                  file=sys.stderr)
            with wine_session(base_env, template, folder) as env:
                runs.append(shuffled_rounds(programs, args.rounds, order, lambda slot, command: probe(
                    probe_path, "startup", command, env)))
    load_after = os.getloadavg()
    # By their path in the Windows build; another build of the game by its label.
    names = {path: (label if os.path.isabs(path) else path) for label, path in SLOTS.items()}
    sizes = {names[path]: stripped_size(os.path.join(build, path), "x86_64-w64-mingw32-strip")
             for path in sorted(set(SLOTS.values()))}
    sections = section_sizes(os.path.join(build, SLOTS["game"]), "x86_64-w64-mingw32-objdump")

    text = "\n".join(report(args, runs, sizes, sections, (load_before[0], load_after[0]),
                            time.monotonic() - started))
    if args.notes and os.path.exists(args.notes):
        with open(args.notes) as notes:
            text += "\n" + notes.read()
    with open(args.output, "w") as output:
        output.write(text)
    print(text.split("## Start-up under Wine, each run and pooled", 1)[1].split("## Size")[0].strip())
    print(f"written to {args.output} after {(time.monotonic() - started) / 60:.1f} minutes", file=sys.stderr)


if __name__ == "__main__":
    main()
