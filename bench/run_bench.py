#!/usr/bin/env python3
"""The benchmark driver: measures start-up, cold start-up, memory and key release -> pixels from
outside, in several runs of their own X server and session bus, runs the key path offscreen and
under callgrind, and writes the table of figures, each run and pooled, beside their targets."""

import argparse
import hashlib
import json
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bench_session import files_opened, parse_figures, probe, session  # noqa: E402
from bench_statistics import MEDIAN_DIFFERENCE, RATIO, per_round, pooled, within_run  # noqa: E402

# Every start-up round runs each of these once, in an order shuffled afresh each round; the
# toolkit floor runs twice, so that its A/A pair shows the noise of a ratio on this machine.
# Paths are relative to the bench build; the game is the real program.
STARTUP_SLOTS = {
    "platform floor": "bench/platform_floor",
    "toolkit floor": "bench/toolkit_floor",
    "toolkit floor, again": "bench/toolkit_floor",
    "content floor": "bench/content_floor",
    "game": "gravlan-zari",
}
COLD_SLOTS = ("toolkit floor", "toolkit floor, again", "game")
KEY_SLOTS = {
    "Xlib floor": "bench/platform_floor",
    "Qt floor": "bench/toolkit_key_floor",
    "game": "gravlan-zari",
}
QT_PROGRAMS = ("toolkit_floor", "content_floor", "game_startup")
SINGLE_RELEASES = 11   # a key round, each program: single releases, each after the program is idle
BURSTS = 3             # ... and bursts of releases back to back
BURST_LENGTH = 30
COUNTED_RELEASES = 1_000
SOAK_RELEASES = 1_000_000
STARTUP_RATIO_TARGET = 0.95
COLD_RATIO_TARGET = 0.95
PEAK_ALLOWANCE_KIB = 1024
PRIVATE_DIRTY_ALLOWANCE_KIB = 128
KEY_RATIO_TARGET = 1.05
RELEASE_INSTRUCTIONS_TARGET = 60_000
RELEASE_TO_REPAINT_TARGET = 0.3
SOAK_GROWTH_TARGET_KIB = 256
SOAK_DRIFT_TARGET = 0.10
FIRST_FRAME_REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "first_frame.sha256")


def shuffled_rounds(programs, rounds, order, measure):
    """Runs every program once a round, in an order shuffled each round, so that load from
    elsewhere falls on all alike and no program always follows the same one; the first round
    only warms the page cache and the bus. Returns slot -> [figures of each round]."""
    samples = {slot: [] for slot in programs}
    for round_number in range(rounds + 1):
        slots = list(programs)
        order.shuffle(slots)
        for slot in slots:
            figures = measure(slot, programs[slot])
            if round_number > 0:
                samples[slot].append(figures)
    return samples


def one_run(args, env, order, eviction_lists, trials):
    """One run on its own X server and bus: warm start-ups, cold start-ups, key rounds."""
    build = os.path.abspath(args.build)
    probe_path = os.path.join(build, "bench", "outside_probe")
    programs = {slot: (os.path.join(build, path), {}) for slot, path in STARTUP_SLOTS.items()}
    programs.update(trials)
    run = {"startup": shuffled_rounds(programs, args.rounds, order, lambda slot, program: probe(
        probe_path, "startup", program[0], dict(env, **program[1])))}
    if args.startup_only:
        return run
    with tempfile.TemporaryDirectory() as lists:
        list_files = {}
        for slot in COLD_SLOTS:
            list_files[slot] = os.path.join(lists, slot)
            with open(list_files[slot], "w") as listed:
                listed.write("\n".join(eviction_lists[STARTUP_SLOTS[slot]]) + "\n")
        cold_programs = {slot: os.path.join(build, STARTUP_SLOTS[slot]) for slot in COLD_SLOTS}
        run["cold"] = shuffled_rounds(cold_programs, args.cold_rounds, order, lambda slot, program: probe(
            probe_path, "startup", program, env, ("--evict", list_files[slot])))
    key_programs = {slot: os.path.join(build, path) for slot, path in KEY_SLOTS.items()}
    key_options = ("--singles", str(SINGLE_RELEASES), "--bursts", str(BURSTS), "--burst-length", str(BURST_LENGTH))
    run["keys"] = shuffled_rounds(key_programs, args.key_rounds, order, lambda slot, program: probe(
        probe_path, "keys", program, env, key_options))
    return run


def round_value(figures, field):
    """One round's figure of one program: a start-up field, or the median of a key round's list."""
    value = figures[field]
    return statistics.median(value) if isinstance(value, list) else value


# (label, part of a run, numerator, denominator, field, estimate, target or None, unit of the medians)
COMPARISONS = [
    ("Start-up to first pixels, game against the toolkit floor", "startup", "game", "toolkit floor",
     "first_frame_ms", RATIO, STARTUP_RATIO_TARGET, "ms"),
    ("A/A: toolkit floor against itself", "startup", "toolkit floor, again", "toolkit floor", "first_frame_ms",
     RATIO, None, "ms"),
    ("Start-up, game against the content floor", "startup", "game", "content floor", "first_frame_ms", RATIO,
     None, "ms"),
    ("Start-up, content floor against the toolkit floor (a JPEG and two labels)", "startup", "content floor",
     "toolkit floor", "first_frame_ms", RATIO, None, "ms"),
    ("Start-up, game against the Xlib floor", "startup", "game", "platform floor", "first_frame_ms", RATIO, None,
     "ms"),
    ("Cold start-up (files evicted), game against the toolkit floor", "cold", "game", "toolkit floor",
     "first_frame_ms", RATIO, COLD_RATIO_TARGET, "ms"),
    ("Cold A/A: toolkit floor against itself", "cold", "toolkit floor, again", "toolkit floor", "first_frame_ms",
     RATIO, None, "ms"),
    ("Peak resident memory (VmHWM), game − toolkit floor", "startup", "game", "toolkit floor", "peak_rss_kib",
     MEDIAN_DIFFERENCE, PEAK_ALLOWANCE_KIB, "KiB"),
    ("Private dirty memory, game − toolkit floor", "startup", "game", "toolkit floor", "private_dirty_kib",
     MEDIAN_DIFFERENCE, PRIVATE_DIRTY_ALLOWANCE_KIB, "KiB"),
    ("Private dirty memory, game − content floor", "startup", "game", "content floor", "private_dirty_kib",
     MEDIAN_DIFFERENCE, None, "KiB"),
    ("Key release → pixels, one release, game against the Qt floor", "keys", "game", "Qt floor", "single_release_us",
     RATIO, KEY_RATIO_TARGET, "µs"),
    ("Key release → pixels, one release, game against the Xlib floor", "keys", "game", "Xlib floor",
     "single_release_us", RATIO, None, "µs"),
    (f"{BURST_LENGTH} releases back to back → last pixels, game against the Qt floor", "keys", "game", "Qt floor",
     "burst_us", RATIO, KEY_RATIO_TARGET, "µs"),
    (f"{BURST_LENGTH} releases back to back → last pixels, game against the Xlib floor", "keys", "game",
     "Xlib floor", "burst_us", RATIO, None, "µs"),
]


def compare(runs, part, numerator, denominator, field, kind):
    """Each run's paired estimate and the pooled one; the per-round values of each run."""
    values = [per_round([round_value(f, field) for f in run[part][numerator]],
                        [round_value(f, field) for f in run[part][denominator]], kind) for run in runs]
    return [within_run(v, kind) for v in values], pooled(values, kind)


def median_text(runs, part, slot, field, unit):
    medians = [statistics.median(round_value(f, field) for f in run[part][slot]) for run in runs]
    return " / ".join(f"{m:,.1f}" if unit != "KiB" else f"{m:,.0f}" for m in medians) + f" {unit}"


def comparison_table(runs, comparisons):
    """The table of every comparison: each run, pooled, the target and whether it is met."""
    header = "| Figure | " + " | ".join(f"run {i + 1}" for i in range(len(runs))) + \
             " | pooled [95 % CI] | target | met |"
    lines = [header, "|---" * (len(runs) + 4) + "|"]
    verdicts = []
    for label, part, numerator, denominator, field, kind, target, unit in comparisons:
        each, together = compare(runs, part, numerator, denominator, field, kind)
        target_text = "–" if target is None else (f"≤ {target:.2f} ×" if kind == RATIO else f"≤ +{target:,} KiB")
        verdict = "–" if target is None else together.verdict(target)
        lines.append(f"| {label} | " + " | ".join(e.text() for e in each) + f" | {together.text()} | "
                     f"{target_text} | {verdict} |")
        if target is not None:
            verdicts.append((label, together, target_text, verdict))
    return lines, verdicts


def medians_table(runs):
    """Each program's median figures in each run, for reading the ratios."""
    rows = [("start-up to first pixels", "startup", "first_frame_ms", "ms", STARTUP_SLOTS),
            ("cold start-up", "cold", "first_frame_ms", "ms", COLD_SLOTS),
            ("peak resident memory", "startup", "peak_rss_kib", "KiB", STARTUP_SLOTS),
            ("private dirty memory", "startup", "private_dirty_kib", "KiB", STARTUP_SLOTS),
            ("key release → pixels", "keys", "single_release_us", "µs", KEY_SLOTS),
            (f"{BURST_LENGTH} releases → last pixels", "keys", "burst_us", "µs", KEY_SLOTS)]
    lines = ["| Median of each run | program | runs |", "|---|---|---|"]
    for label, part, field, unit, slots in rows:
        for slot in slots:
            lines.append(f"| {label} | {slot} | {median_text(runs, part, slot, field, unit)} |")
    return lines


def spread_text(runs):
    """The start-up ratio's spread between runs beside the A/A noise within them."""
    game, game_pooled = compare(runs, "startup", "game", "toolkit floor", "first_frame_ms", RATIO)
    twin, _ = compare(runs, "startup", "toolkit floor, again", "toolkit floor", "first_frame_ms", RATIO)
    half = statistics.fmean((e.high - e.low) / 2 for e in twin)
    return (f"Run-to-run spread of the start-up ratio (game against the toolkit floor): the runs' estimates "
            f"lie between {min(e.value for e in game):.3f} and {max(e.value for e in game):.3f} × "
            f"(±{(max(e.value for e in game) - min(e.value for e in game)) / 2 / game_pooled.value:.1%} about the "
            f"pooled {game_pooled.value:.3f}); the A/A pair's estimates lie between "
            f"{min(e.value for e in twin):.3f} and {max(e.value for e in twin):.3f} ×, its interval within one run "
            f"±{half:.1%} on average.")


def unseen_text(runs):
    rounds = [f for run in runs for slot in KEY_SLOTS for f in run["keys"][slot]]
    unseen = sum(f["unseen_releases"] for f in rounds)
    return (f"Key rounds: {unseen:.0f} of {len(rounds) * (SINGLE_RELEASES + BURSTS)} single releases and bursts "
            "changed no pixel on the screen.")


def cold_eviction_text(runs):
    left = [f["cached_pages_left"] / f["file_pages"] for run in runs for slot in COLD_SLOTS for f in run["cold"][slot]]
    files = {slot: int(runs[0]["cold"][slot][0]["evicted_files"]) for slot in COLD_SLOTS}
    return (f"Cold start-ups evict the files each program opens (game {files['game']} files, toolkit floor "
            f"{files['toolkit floor']}: the binary, its loader, libraries, plugins, fonts and caches) with "
            f"`fsync` and `posix_fadvise(POSIX_FADV_DONTNEED)` right before the start; pages that a running "
            f"process maps stay cached (the X server's, the bus's, any other program's on the machine): after "
            f"the eviction {statistics.median(left):.0%} of the files' pages were still cached (median; "
            f"{min(left):.0%}–{max(left):.0%}).")


def first_frame_digest(program, env):
    """The SHA-256 of the program's first frame as the X server shows it, saved as PNG beside it."""
    saved = program + ".first-frame.png"
    subprocess.run([program], env=dict(env, GRAVLAN_BENCH_FRAME=saved), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)
    with open(saved, "rb") as frame:
        return hashlib.sha256(frame.read()).hexdigest(), saved


def opened_at_start(program, env):
    """The plugins a Qt program loads, the plugin files it only reads for their metadata, the
    fonts and the shared libraries it opens, before its first frame."""
    loaded = subprocess.run([program], env=dict(env, LD_DEBUG="files"), stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True, check=True).stderr
    plugins = sorted({path for path in re.findall(r"file=(\S+) \[0\];\s+dynamically loaded", loaded)
                      if "/plugins/" in path and os.path.exists(path)})
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as trace:
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", trace.name, program],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        opened = set()
        for line in trace:
            match = re.search(r'openat\([^"]*"([^"]+)".*\) = \d+', line)
            if match:
                opened.add(match.group(1))
    return {
        "plugins loaded": plugins,
        "plugin files read for metadata": sorted(p for p in opened if "/plugins/" in p and p.endswith(".so")),
        "fonts": sorted(p for p in opened if re.search(r"\.(ttf|otf|pfb|pcf(\.gz)?|ttc)$", p)),
        "libraries": sorted(p for p in opened if re.search(r"\.so(\.\d+)*$", p) and "/plugins/" not in p),
    }


def resident_by_mapping(probe_path, program, env):
    """For each mapped file, the heap and anonymous memory, read by the probe once the program is
    idle after its first frame: (resident KiB, private dirty KiB)."""
    with tempfile.NamedTemporaryFile("r", suffix=".smaps") as smaps:
        probe(probe_path, "startup", program, env, ("--smaps", smaps.name))
        mappings, name = {}, None
        for line in smaps:
            mapping = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if mapping:
                name = os.path.basename(mapping.group(1)) or "anonymous memory"
                if name == os.path.basename(program):
                    name = "the program's own binary"
                continue
            field = re.match(r"^(Rss|Private_Dirty):\s+(\d+) kB", line)
            if field:
                resident, dirty = mappings.get(name, (0, 0))
                kib = int(field.group(2))
                mappings[name] = (resident + kib, dirty) if field.group(1) == "Rss" else (resident, dirty + kib)
    return mappings


def measure_key_path(bench_dir, env):
    result = subprocess.run([os.path.join(bench_dir, "key_path")], env=env, capture_output=True, text=True,
                            check=True)
    return parse_figures(result.stdout)


def callgrind_totals(bench_dir, env, arguments, options):
    """The instruction totals of a run of key_path under callgrind, by what wrote each dump: a
    dump named in the program, or "Program termination"."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", *options, f"--callgrind-out-file={out}",
                        os.path.join(bench_dir, "key_path"), *arguments],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        totals = {}
        for name in os.listdir(folder):
            with open(os.path.join(folder, name)) as profile:
                text = profile.read()
            trigger = re.search(r"^desc: Trigger: (?:Client Request: )?(.+)$", text, re.M).group(1).strip()
            totals[trigger] = int(re.search(r"^totals:\s*(\d+)", text, re.M).group(1))
    return totals


def count_instructions(bench_dir, env):
    """Instructions of COUNTED_RELEASES releases; and of as many at the start and at the end of a
    soak of SOAK_RELEASES."""
    per_release = callgrind_totals(bench_dir, env, ["counted", str(COUNTED_RELEASES)],
                                   ["--collect-atstart=no", "--toggle-collect=countedReleases"])
    per_release = per_release["Program termination"]
    soak = callgrind_totals(bench_dir, env, ["soak-counted", str(COUNTED_RELEASES), str(SOAK_RELEASES)],
                            ["--instr-atstart=no", "--collect-atstart=no"])
    return per_release, soak["soak-first"], soak["soak-last"]


def met(condition):
    return "yes" if condition else "**no**"


def key_path_table(keys, instructions, frame):
    """The offscreen key path, the instruction counts and the first frame's digest."""
    per_release_total, soak_first, soak_last = instructions
    per_release = per_release_total / COUNTED_RELEASES
    release_ratio = keys["release_ns"] / keys["full_repaint_ns"]
    two_cars = 2 * keys["car_rect_px"]
    soak_growth = keys["soak_rss_end_kib"] - keys["soak_rss_start_kib"]
    soak_drift = soak_last / soak_first - 1
    area_ok = keys["area_max_px"] <= two_cars and keys["area_releases_outside"] == 0
    digest, reference = frame
    rows = [
        ("First frame of the game, as the X server shows it (SHA-256 of its PNG)", f"`{digest[:16]}…`",
         f"reference `{reference[:16]}…` in bench/first_frame.sha256" if reference else "no reference kept",
         "identical" if digest == reference else "differs" if reference else "–",
         met(digest == reference) if reference else "–"),
        ("One release, delivery to end of repaint (offscreen)", f"{keys['release_ns'] / 1000:.1f} µs",
         f"full repaint {keys['full_repaint_ns'] / 1000:.1f} µs; target ≤ {RELEASE_TO_REPAINT_TARGET} ×",
         f"{release_ratio:.3f} ×", met(release_ratio <= RELEASE_TO_REPAINT_TARGET)),
        ("Area repainted per release", f"{keys['area_median_px']:.0f} px² (largest {keys['area_max_px']:.0f})",
         f"two car rectangles {two_cars:.0f} px²; old ∪ new car rectangle {keys['area_allowed_median_px']:.0f} px²; "
         f"client area {keys['client_px']:.0f} px²",
         f"{keys['area_releases_outside']:.0f} of {keys['area_releases']:.0f} releases painted outside old ∪ new",
         met(area_ok)),
        ("Burst of 100,000 alternating A/K releases (offscreen)", f"{keys['burst_per_second']:,.0f} releases/s",
         f"with the driver's own overhead {keys['burst_wall_per_second']:,.0f} releases/s; no target", "–", "–"),
        (f"Soak of {SOAK_RELEASES:,} releases: resident memory",
         f"{keys['soak_rss_start_kib']:,.0f} → {keys['soak_rss_end_kib']:,.0f} KiB",
         f"target growth ≤ {SOAK_GROWTH_TARGET_KIB} KiB", f"{soak_growth:+,.0f} KiB",
         met(soak_growth <= SOAK_GROWTH_TARGET_KIB)),
        (f"Soak: instructions per release, first {COUNTED_RELEASES:,} → last {COUNTED_RELEASES:,} (callgrind)",
         f"{soak_first / COUNTED_RELEASES:,.0f} → {soak_last / COUNTED_RELEASES:,.0f}",
         f"target within {SOAK_DRIFT_TARGET:.0%}", f"{soak_drift:+.2%}", met(abs(soak_drift) <= SOAK_DRIFT_TARGET)),
        (f"Instructions per release with its repaint (callgrind Ir over {COUNTED_RELEASES:,})",
         f"{per_release:,.0f}", f"target ≤ {RELEASE_INSTRUCTIONS_TARGET:,}; {per_release_total:,} in all",
         f"{per_release / RELEASE_INSTRUCTIONS_TARGET:.3f} × the target",
         met(per_release <= RELEASE_INSTRUCTIONS_TARGET)),
    ]
    return ["| Figure | Measured | Baseline / target | Ratio or difference | Met |", "|---|---|---|---|---|",
            *(f"| {' | '.join(row)} |" for row in rows)]


def targets_summary(verdicts):
    words = {"yes": "met", "**no**": "**missed**", "not shown": "not shown (the interval straddles the target)"}
    return ["Targets, judged on the pooled estimate with its whole 95 % interval:", ""] + \
        [f"- {words[verdict]}: {label} {target} ({estimate.text()})" for label, estimate, target, verdict in verdicts]


def opened_section(opened):
    if not opened:
        return "strace is not installed: what Qt opens at start was not traced.\n"
    names = {"toolkit_floor": "toolkit floor", "content_floor": "content floor", "game_startup": "game"}
    floor, game = opened["toolkit_floor"], opened["game_startup"]
    out = ["What each Qt program opens before its first frame (traced once, plugins loaded with "
           "`LD_DEBUG=files`, files opened with `strace -e openat`):", "",
           "| | " + " | ".join(names[p] for p in QT_PROGRAMS) + " |", "|---" * (len(QT_PROGRAMS) + 1) + "|"]
    for kind in floor:
        out.append(f"| {kind} | " + " | ".join(str(len(opened[p][kind])) for p in QT_PROGRAMS) + " |")
    out.append("")
    for kind in floor:
        extra = sorted(set(game[kind]) - set(floor[kind]))
        missing = sorted(set(floor[kind]) - set(game[kind]))
        if extra:
            out.append(f"- {kind}, the game's and not the toolkit floor's: " + ", ".join(f"`{p}`" for p in extra))
        if missing:
            out.append(f"- {kind}, the toolkit floor's and not the game's: " + ", ".join(f"`{p}`" for p in missing))
    out.append("- plugins the game loads: " + (", ".join(f"`{os.path.basename(p)}`" for p in game["plugins loaded"])
                                               or "none"))
    return "\n".join(out) + "\n"


def resident_section(resident):
    floor, game = resident["toolkit floor"], resident["game"]
    names = set(floor) | set(game)

    def change(name, index):
        return game.get(name, (0, 0))[index] - floor.get(name, (0, 0))[index]

    differences = sorted(((change(name, 0), change(name, 1), name) for name in names), reverse=True)
    total = [sum(m[i] for m in floor.values()) for i in (0, 1)], [sum(m[i] for m in game.values()) for i in (0, 1)]
    out = [f"Memory by mapping, once each program is idle after its first frame (`/proc/PID/smaps`, read by the "
           f"probe, one start each): resident, toolkit floor {total[0][0]:,} KiB, game {total[1][0]:,} KiB; private "
           f"dirty, floor {total[0][1]:,} KiB, game {total[1][1]:,} KiB. Where the game holds more:", "",
           "| mapping | resident, game − floor | private dirty, game − floor |", "|---|---|---|"]
    out += [f"| {name} | {rss:+,} KiB | {dirty:+,} KiB |" for rss, dirty, name in differences[:10]
            if rss > 0 or dirty > 0]
    return "\n".join(out) + "\n"


def method_text(args, runs_taken, load, seconds):
    return [
        "# Benchmark results",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`), in "
        f"{seconds / 60:.1f} minutes. Every program is measured from outside, the same way, by "
        "`bench/outside_probe`: it starts the program on an Xvfb of the run's own (`-noreset -nolisten tcp`, on "
        "a display it picks with `-displayfd`, no window manager) and times start-up from just before the "
        "spawn to the first XDamage report of pixels drawn once a window has mapped; once the program has gone "
        "idle (no CPU time in any thread and no new pixels for 20 ms) it reads the program's memory from "
        "`/proc/PID/status` (peak resident, VmHWM) and `/proc/PID/smaps_rollup` (private dirty), then ends it "
        "by its pid. The game is the real `gravlan-zari`.",
        "",
        f"{runs_taken} independent runs, each with its own Xvfb and private `dbus-daemon --session`; each run has "
        f"{args.rounds} start-up rounds (the Xlib floor, the toolkit floor twice for the A/A pair, the content "
        f"floor, the game), {args.cold_rounds} cold rounds (the toolkit floor twice and the game, each with its "
        f"files evicted from the page cache right before it starts) and {args.key_rounds} key rounds (the game, "
        f"the Qt floor and the Xlib floor, each started and sent {SINGLE_RELEASES} single releases of A and K, "
        f"each after the program is idle with the key held, and {BURSTS} bursts of {BURST_LENGTH} releases back "
        "to back, by XTest: one release is timed to its first pixels, a burst from its first release to its "
        "last pixels). Every round runs its programs in an order shuffled afresh; a first round of each only "
        "warms up. Within a run every ratio is the geometric mean of the per-round ratios with its 95 % "
        "interval, every memory difference the median of the per-round differences with its distribution-free "
        "95 % interval (memory comes in whole pages, with a tail of starts in which a thread's malloc arena "
        "holds up to 40 KiB more). "
        "The pooled estimate "
        "is the mean over the runs; its interval is the wider of the one over all rounds and the one from the "
        "runs' means alone, so a spread between runs wider than one run's noise widens it.",
        "",
        "The floors: the *toolkit floor* is a bare Qt main window of the race window's client size with the "
        "game's menu bar; the *content floor* is the same window that also decodes a JPEG of the road's size "
        "and shows it, and draws two labels in PT Sans bold, as a plain Qt program would; the *Qt floor* of the "
        "key path is the toolkit floor with a label that each release of A or K moves a step; the *Xlib floor* "
        "is a bare Xlib window that paints a rectangle, and moves it a step on each key release.",
        "",
        f"This machine has {os.cpu_count()} cores (`nproc`: {len(os.sched_getaffinity(0))}); load average "
        f"{load[0]:.2f} before the run and {load[1]:.2f} after it, from other work on the machine.",
        "",
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build folder")
    parser.add_argument("--output", help="where the Markdown table goes")
    parser.add_argument("--runs", type=int, default=5, help="independent runs, each on its own server and bus")
    parser.add_argument("--rounds", type=int, default=101, help="start-up rounds a run")
    parser.add_argument("--cold-rounds", type=int, default=21, help="cold start-up rounds a run")
    parser.add_argument("--key-rounds", type=int, default=15, help="key rounds a run")
    parser.add_argument("--rounds-without-bus", type=int, default=41, help="start-up rounds with no session bus")
    parser.add_argument("--seed", type=int, default=15, help="seed of the order within each round")
    parser.add_argument("--notes", help="a Markdown file of closing notes appended to the table")
    parser.add_argument("--startup-only", action="store_true", help="print the start-up rows only")
    parser.add_argument("--trial", action="append", default=[], metavar="LABEL=PROGRAM[,VAR=VALUE...]",
                        help="with --startup-only: a further program in every start-up round, e.g. a trial build "
                             "of the game or the game under an environment variable, compared with the floors")
    args = parser.parse_args()
    if not args.startup_only and not args.output:
        parser.error("--output is needed unless --startup-only")
    build = os.path.abspath(args.build)
    bench_dir = os.path.join(build, "bench")
    probe_path = os.path.join(bench_dir, "outside_probe")
    trials = {}
    for trial in args.trial:
        label, _, definition = trial.partition("=")
        program, *settings = definition.split(",")
        trials[label] = (os.path.abspath(program), dict(setting.split("=", 1) for setting in settings))

    started = time.monotonic()
    runtime_dir = tempfile.mkdtemp(prefix="gravlan-bench-")
    os.chmod(runtime_dir, 0o700)
    base_env = {key: value for key, value in os.environ.items()
                if not key.startswith(("QT_", "WAYLAND_", "DBUS_", "GRAVLAN_"))
                and key not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER")}
    base_env["XDG_RUNTIME_DIR"] = runtime_dir
    load_before = os.getloadavg()
    # Pages of a freshly linked program are dirty in the page cache until written back, and
    # smaps would count them as the program's private dirty memory.
    os.sync()
    order = random.Random(args.seed)
    try:
        eviction_lists, opened, resident, frame_file, digest = {}, None, {}, None, None
        if not args.startup_only:
            print("tracing what each program opens, its memory map and the game's first frame", file=sys.stderr)
            with session(base_env, runtime_dir, True) as env:
                quitting_env = {key: value for key, value in env.items() if key != "GRAVLAN_BENCH_KEEP_RUNNING"}
                for slot in COLD_SLOTS:
                    path = STARTUP_SLOTS[slot]
                    if path not in eviction_lists:
                        eviction_lists[path] = files_opened(probe_path, os.path.join(build, path), env, runtime_dir)
                if shutil.which("strace"):
                    opened = {name: opened_at_start(os.path.join(bench_dir, name), quitting_env)
                              for name in QT_PROGRAMS}
                resident = {slot: resident_by_mapping(probe_path, os.path.join(build, STARTUP_SLOTS[slot]), env)
                            for slot in ("toolkit floor", "game")}
                digest, frame_file = first_frame_digest(os.path.join(bench_dir, "game_startup"), quitting_env)
        runs = []
        for number in range(args.runs):
            print(f"run {number + 1} of {args.runs}: start-up, cold start-up and key rounds on a fresh Xvfb and bus",
                  file=sys.stderr)
            with session(base_env, runtime_dir, True) as env:
                runs.append(one_run(args, env, order, eviction_lists, trials))
        print(f"start-up without a session bus: {args.rounds_without_bus} rounds", file=sys.stderr)
        no_bus_args = argparse.Namespace(**dict(vars(args), rounds=args.rounds_without_bus, startup_only=True))
        with session(base_env, runtime_dir, False) as env:
            without_bus = one_run(no_bus_args, env, order, eviction_lists, trials)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)

    startup_comparisons = [c for c in COMPARISONS if c[1] == "startup"]
    if args.startup_only:
        for label, samples in (("with a session bus", runs), ("without", [without_bus])):
            print(f"{label}:")
            print("\n".join(comparison_table(samples, startup_comparisons)[0]))
            for trial in trials:
                print("\n".join(comparison_table(samples, [
                    (f"trial {trial} against the toolkit floor", "startup", trial, "toolkit floor", "first_frame_ms",
                     RATIO, None, "ms"),
                    (f"trial {trial} against the game", "startup", trial, "game", "first_frame_ms", RATIO, None, "ms"),
                    (f"trial {trial}, peak resident − floor", "startup", trial, "toolkit floor", "peak_rss_kib",
                     MEDIAN_DIFFERENCE, None, "KiB"),
                    (f"trial {trial}, private dirty − floor", "startup", trial, "toolkit floor", "private_dirty_kib",
                     MEDIAN_DIFFERENCE, None, "KiB")])[0][2:]))
        return

    reference = None
    if os.path.exists(FIRST_FRAME_REFERENCE):
        with open(FIRST_FRAME_REFERENCE) as kept:
            reference = kept.read().split()[0]
    offscreen_env = dict(base_env, QT_QPA_PLATFORM="offscreen")
    print("key path: offscreen releases, burst and soak", file=sys.stderr)
    keys = measure_key_path(bench_dir, offscreen_env)
    print("key path: callgrind, one release and the soak's ends", file=sys.stderr)
    instructions = count_instructions(bench_dir, offscreen_env)
    load_after = os.getloadavg()

    table, verdicts = comparison_table(runs, COMPARISONS)
    no_bus_table, _ = comparison_table([without_bus], [c[:6] + (None,) + c[7:] for c in startup_comparisons[:2]])
    report = method_text(args, len(runs), (load_before[0], load_after[0]), time.monotonic() - started) + [
        "## Start-up, memory and key release → pixels, each run and pooled", "",
        *table, "", *targets_summary(verdicts), "", spread_text(runs), "", cold_eviction_text(runs), "",
        unseen_text(runs), "",
        *medians_table(runs), "",
        f"Without a session bus (one run of {args.rounds_without_bus} rounds; Qt then tries to start a bus itself), "
        "reported only (the pooled column is that one run's):", "", *no_bus_table, "",
        "## The key path offscreen, and instructions", "",
        "Offscreen: key releases delivered through Qt's platform layer as a keyboard's are, each followed by its "
        "repaint; a car that has left the window is put back at the start between releases (untimed), so every "
        "release moves a car in sight. Instructions are counted by callgrind: the soak's first and last "
        f"{COUNTED_RELEASES:,} releases are counted, the {SOAK_RELEASES:,} between them run uncounted.", "",
        *key_path_table(keys, instructions, (digest, reference)), "",
        opened_section(opened), resident_section(resident)]
    text = "\n".join(report)
    if args.notes and os.path.exists(args.notes):
        with open(args.notes) as notes:
            text += "\n" + notes.read()
    with open(args.output, "w") as output:
        output.write(text)
    samples = os.path.join(bench_dir, "samples.json")
    with open(samples, "w") as raw:
        json.dump({"runs": runs, "without_bus": without_bus, "eviction_lists": eviction_lists}, raw)
    print("\n".join(table + [""] + targets_summary(verdicts) + ["", spread_text(runs)]))
    print(f"\nfirst frame of the game: {frame_file}; every round's figures: {samples}", file=sys.stderr)
    print(f"written to {args.output} after {(time.monotonic() - started) / 60:.1f} minutes", file=sys.stderr)


if __name__ == "__main__":
    main()
