#!/usr/bin/env python3
"""The benchmark driver: measures the game as its package ships it against its floors, from
outside, on one core, two cores and every core: start-up, memory and key release -> pixels (the
first release after start apart), cold start-up of the player's and the developer's build, in
several runs of their own X server and session bus for each set of cores; runs the key path
offscreen and under callgrind; and writes the table of figures, each run and pooled, with the p95
beside the median, beside their targets and beside an earlier run's figures."""

import argparse
import gzip
import hashlib
import json
import math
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
from bench_statistics import (MEAN_DIFFERENCE, MEDIAN_DIFFERENCE, RATIO, p95, per_round, pooled,  # noqa: E402
                              quantile_ratio, within_run)

# Every start-up round runs each of these once, in an order shuffled afresh each round; the
# toolkit floor runs twice, so that its A/A pair shows the noise of a ratio on this machine.
# Paths are relative to the bench build; "game" is the game as the package installs it
# (`cmake --install --strip`), "developer build" the same build not stripped, as `make run` has it.
GAME = "installed/games/gravlan-zari"
DEVELOPER_BUILD = "gravlan-zari"
STARTUP_SLOTS = {
    "platform floor": "bench/platform_floor",
    "toolkit floor": "bench/toolkit_floor",
    "toolkit floor, again": "bench/toolkit_floor",
    "content floor": "bench/content_floor",
    "game": GAME,
}
COLD_SLOTS = {
    "toolkit floor": "bench/toolkit_floor",
    "toolkit floor, again": "bench/toolkit_floor",
    "game": GAME,
    "developer build": DEVELOPER_BUILD,
}
KEY_SLOTS = {
    "Xlib floor": "bench/platform_floor",
    "Qt floor": "bench/toolkit_key_floor",
    "picture floor": "bench/picture_key_floor",
    "game": GAME,
}
QT_PROGRAMS = ("toolkit_floor", "content_floor", "game_startup")
SINGLE_RELEASES = 11   # a key round, each program: the first release, then single releases, each
BURSTS = 3             # after the program is idle; then bursts of releases back to back
BURST_LENGTH = 30
COUNTED_RELEASES = 1_000
SOAK_RELEASES = 1_000_000
STARTUP_RATIO_TARGETS = {"one": 1.00, "two": 0.95}  # and 0.95 on more cores
COLD_RATIO_TARGET = 0.95
DEVELOPER_COLD_TARGET = 1.02
PEAK_ALLOWANCE_KIB = 1152
PRIVATE_DIRTY_ALLOWANCE_KIB = 128
KEY_RATIO_TARGET = 1.00
FIRST_RELEASE_ALLOWANCE_US = 200
RELEASE_INSTRUCTIONS_TARGET = 60_000
RELEASE_TO_REPAINT_TARGET = 0.3
SOAK_GROWTH_TARGET_KIB = 256
SOAK_DRIFT_TARGET = 0.10
FIRST_FRAME_REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "first_frame.sha256")


def cores_text(cores):
    """A list of processors as taskset writes it: 10, 10,11 or 10-14."""
    cores = sorted(cores)
    if len(cores) > 2 and cores == list(range(cores[0], cores[-1] + 1)):
        return f"{cores[0]}-{cores[-1]}"
    return ",".join(map(str, cores))


def parse_cores(text):
    cores = []
    for item in text.split(","):
        first, _, last = item.partition("-")
        cores += range(int(first), int(last or first) + 1)
    return cores


def core_sets(asked):
    """NAME=LIST of each --cores, or else one core, two cores and every core this runs on."""
    if asked:
        return [(name, parse_cores(cores)) for name, _, cores in (a.partition("=") for a in asked)]
    own = sorted(os.sched_getaffinity(0))
    sets = [("one", own[:1])]
    if len(own) > 2:
        sets.append(("two", own[:2]))
    sets.append(("many" if len(own) > 1 else "one", own))
    return sets[:1] if len(own) == 1 else sets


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


def one_run(args, env, order, eviction_lists, programs, cores, cold):
    """One run on its own X server and bus, its programs on `cores`: warm start-ups, cold
    start-ups if asked, key rounds."""
    probe_path = os.path.join(os.path.abspath(args.build), "bench", "outside_probe")
    on_cores = ("--cores", cores_text(cores))
    startup = {slot: programs[slot] for slot in STARTUP_SLOTS}
    startup.update(programs["trials"])
    run = {"cores": cores, "startup": shuffled_rounds(startup, args.rounds, order, lambda slot, program: probe(
        probe_path, "startup", program[0], dict(env, **program[1]), on_cores))}
    if args.startup_only:
        return run
    if cold:
        with tempfile.TemporaryDirectory() as lists:
            list_files = {}
            for slot in COLD_SLOTS:
                list_files[slot] = os.path.join(lists, slot)
                with open(list_files[slot], "w") as listed:
                    listed.write("\n".join(eviction_lists[slot]) + "\n")
            cold_programs = {slot: programs["cold"][slot] for slot in COLD_SLOTS}
            run["cold"] = shuffled_rounds(cold_programs, args.cold_rounds, order, lambda slot, program: probe(
                probe_path, "startup", program, env, on_cores + ("--evict", list_files[slot])))
    key_options = on_cores + ("--singles", str(SINGLE_RELEASES), "--bursts", str(BURSTS),
                              "--burst-length", str(BURST_LENGTH))
    run["keys"] = shuffled_rounds(programs["keys"], args.key_rounds, order, lambda slot, program: probe(
        probe_path, "keys", program, env, key_options))
    return run


def round_value(figures, field):
    """One round's figure of one program: a start-up field, or the median of a key round's list."""
    value = figures[field]
    return statistics.median(value) if isinstance(value, list) else value


def round_list(figures, field):
    value = figures[field]
    return value if isinstance(value, list) else [value]


def startup_target(set_name):
    return STARTUP_RATIO_TARGETS.get(set_name, 0.95)


# (label, part of a run, numerator, denominator, field, estimate, target or None, with p95)
def comparisons(set_name):
    return [
        ("Start-up to first pixels, game against the toolkit floor", "startup", "game", "toolkit floor",
         "first_frame_ms", RATIO, startup_target(set_name), True),
        ("A/A: toolkit floor against itself", "startup", "toolkit floor, again", "toolkit floor", "first_frame_ms",
         RATIO, None, True),
        ("Start-up, game against the content floor", "startup", "game", "content floor", "first_frame_ms", RATIO,
         None, True),
        ("Start-up, content floor against the toolkit floor (a JPEG and two labels)", "startup", "content floor",
         "toolkit floor", "first_frame_ms", RATIO, None, False),
        ("Start-up, game against the Xlib floor", "startup", "game", "platform floor", "first_frame_ms", RATIO, None,
         False),
        ("Cold start-up (files evicted), game against the toolkit floor", "cold", "game", "toolkit floor",
         "first_frame_ms", RATIO, COLD_RATIO_TARGET, True),
        ("Cold start-up, the developer build (`make run`'s program) against the game", "cold",
         "developer build", "game", "first_frame_ms", RATIO, DEVELOPER_COLD_TARGET, True),
        ("Cold A/A: toolkit floor against itself", "cold", "toolkit floor, again", "toolkit floor", "first_frame_ms",
         RATIO, None, True),
        ("Peak resident memory (VmHWM), game − toolkit floor", "startup", "game", "toolkit floor", "peak_rss_kib",
         MEDIAN_DIFFERENCE, PEAK_ALLOWANCE_KIB, False),
        ("Private dirty memory, game − toolkit floor", "startup", "game", "toolkit floor", "private_dirty_kib",
         MEDIAN_DIFFERENCE, PRIVATE_DIRTY_ALLOWANCE_KIB, False),
        ("Key release → pixels, game against the picture floor (a car's picture moved over the road's)", "keys",
         "game", "picture floor", "single_release_us", RATIO, KEY_RATIO_TARGET, True),
        ("Key release → pixels, game against the Qt floor (a label of text)", "keys", "game", "Qt floor",
         "single_release_us", RATIO, None, True),
        ("Key release → pixels, picture floor against the Qt floor", "keys", "picture floor", "Qt floor",
         "single_release_us", RATIO, None, True),
        ("Key release → pixels, game against the Xlib floor", "keys", "game", "Xlib floor", "single_release_us",
         RATIO, None, True),
        ("First release after start → pixels, game − the picture floor's first", "keys", "game", "picture floor",
         "first_release_us", MEAN_DIFFERENCE, FIRST_RELEASE_ALLOWANCE_US, False),
        ("First release after start → pixels, game − the Qt floor's first", "keys", "game", "Qt floor",
         "first_release_us", MEAN_DIFFERENCE, FIRST_RELEASE_ALLOWANCE_US, False),
        ("First release after start, game against the picture floor's first", "keys", "game", "picture floor",
         "first_release_us", RATIO, None, True),
        (f"{BURST_LENGTH} releases back to back → last pixels, game against the picture floor", "keys", "game",
         "picture floor", "burst_us", RATIO, KEY_RATIO_TARGET, True),
        (f"{BURST_LENGTH} releases back to back → last pixels, game against the Qt floor", "keys", "game",
         "Qt floor", "burst_us", RATIO, None, True),
    ]


def present(runs, part):
    return all(part in run for run in runs)


def compare(runs, part, numerator, denominator, field, kind):
    """Each run's paired estimate and the pooled one, from the per-round values."""
    values = [per_round([round_value(f, field) for f in run[part][numerator]],
                        [round_value(f, field) for f in run[part][denominator]], kind) for run in runs]
    return [within_run(v, kind) for v in values], pooled(values, kind)


def compare_p95(runs, part, numerator, denominator, field, order):
    """The ratio of the two programs' 95th percentiles, each run's and pooled."""
    rounds = [[[round_list(f, field) for f in run[part][slot]] for run in runs] for slot in (numerator, denominator)]
    return quantile_ratio(rounds[0], rounds[1], p95, order)


def spread(each):
    """The runs' estimates, lowest to highest."""
    values = [e.value for e in each]
    if each[0].kind == RATIO:
        return f"{min(values):.3f}–{max(values):.3f}"
    unit = "µs" if each[0].kind == MEAN_DIFFERENCE else "KiB"
    return f"{min(values):+,.0f} – {max(values):+,.0f} {unit}"


def estimate_figures(runs, set_name, order):
    """Every comparison of one set of cores: label -> (runs' estimates, pooled, the p95's
    runs' estimates and pooled, or None), for the comparisons whose part was measured."""
    figures = {}
    for label, part, numerator, denominator, field, kind, target, with_p95 in comparisons(set_name):
        if not present(runs, part):
            continue
        each, together = compare(runs, part, numerator, denominator, field, kind)
        tail = compare_p95(runs, part, numerator, denominator, field, order) if with_p95 else None
        figures[label] = (each, together, tail, target, kind)
    return figures


def target_text(target, kind):
    if target is None:
        return "–"
    if kind == RATIO:
        return f"≤ {target:.2f} ×"
    return f"≤ +{target:,} µs" if kind == MEAN_DIFFERENCE else f"≤ +{target:,} KiB"


def comparison_table(figures, runs_count):
    """The table of one set of cores: each run, pooled, the p95 pooled, the target, whether met."""
    header = "| Figure | " + " | ".join(f"run {i + 1}" for i in range(runs_count)) + \
             " | pooled [95 % CI] | p95 against p95, pooled | target | met |"
    lines = [header, "|---" * (runs_count + 5) + "|"]
    verdicts = []
    for label, (each, together, tail, target, kind) in figures.items():
        verdict = "–" if target is None else together.verdict(target)
        lines.append(f"| {label} | " + " | ".join(e.text() for e in each) + f" | {together.text()} | "
                     f"{tail[1].text() if tail else '–'} | {target_text(target, kind)} | {verdict} |")
        if target is not None:
            verdicts.append((label, together, target_text(target, kind), verdict))
    return lines, verdicts


def medians_table(runs):
    """Each program's median and p95 in each run, for reading the ratios."""
    rows = [("start-up to first pixels", "startup", "first_frame_ms", "ms", STARTUP_SLOTS),
            ("cold start-up", "cold", "first_frame_ms", "ms", COLD_SLOTS),
            ("peak resident memory", "startup", "peak_rss_kib", "KiB", STARTUP_SLOTS),
            ("private dirty memory", "startup", "private_dirty_kib", "KiB", STARTUP_SLOTS),
            ("first release after start → pixels", "keys", "first_release_us", "µs", KEY_SLOTS),
            ("key release → pixels", "keys", "single_release_us", "µs", KEY_SLOTS),
            (f"{BURST_LENGTH} releases → last pixels", "keys", "burst_us", "µs", KEY_SLOTS)]
    lines = ["| Median (p95) of each run | program | runs |", "|---|---|---|"]
    for label, part, field, unit, slots in rows:
        if not present(runs, part):
            continue
        for slot in slots:
            cells = []
            for run in runs:
                values = [v for f in run[part][slot] for v in round_list(f, field)]
                if unit == "KiB":
                    cells.append(f"{statistics.median(values):,.0f}")
                else:
                    cells.append(f"{statistics.median(values):,.1f} ({p95(values):,.1f})")
            lines.append(f"| {label} | {slot} | {' / '.join(cells)} {unit} |")
    return lines


def unseen_text(runs):
    rounds = [f for run in runs if "keys" in run for slot in KEY_SLOTS for f in run["keys"][slot]]
    unseen = sum(f["unseen_releases"] for f in rounds)
    return (f"Key rounds: {unseen:.0f} of {len(rounds) * (SINGLE_RELEASES + BURSTS)} single releases and bursts "
            "changed no pixel on the screen.")


def cold_eviction_text(runs):
    runs = [run for run in runs if "cold" in run]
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


# The figures of the summary, each with its p95 beside where it has one: (label, p95 too).
SUMMARY = [
    ("Start-up to first pixels, game against the toolkit floor", True),
    ("Key release → pixels, game against the picture floor (a car's picture moved over the road's)", True),
    ("Key release → pixels, game against the Qt floor (a label of text)", True),
    ("First release after start → pixels, game − the picture floor's first", False),
    ("First release after start, game against the picture floor's first", True),
    (f"{BURST_LENGTH} releases back to back → last pixels, game against the picture floor", True),
    ("Cold start-up (files evicted), game against the toolkit floor", True),
    ("Cold start-up, the developer build (`make run`'s program) against the game", True),
    ("Peak resident memory (VmHWM), game − toolkit floor", False),
    ("Private dirty memory, game − toolkit floor", False),
]


def set_title(name, cores):
    return f"{name} ({len(cores)} core{'s' if len(cores) > 1 else ''}: {cores_text(cores)})"


def summary_table(figures, before_figures, sets):
    """The figures players feel, on every set of cores: before, now, the interval and the runs'
    spread of now, the target and whether it is met."""
    lines = ["| Figure | cores | before | now | now, 95 % CI | run-to-run spread (now) | target | met |",
             "|---|---|---|---|---|---|---|---|"]
    for name, cores in sets:
        for label, with_p95 in SUMMARY:
            if label not in figures[name]:
                continue
            each, together, tail, target, kind = figures[name][label]
            old = before_figures.get(name, {}).get(label)
            rows = [("", each, together, old[1] if old else None, target)]
            if with_p95 and tail:
                rows.append((", p95 against p95", tail[0], tail[1], old[2][1] if old and old[2] else None, target))
            for suffix, runs_each, estimate, previous, goal in rows:
                value = estimate.text().split(" [")[0]
                interval = "[" + estimate.text().split(" [", 1)[1]
                lines.append(f"| {label}{suffix} | {set_title(name, cores)} | "
                             f"{previous.text() if previous else '–'} | {value} | {interval} | {spread(runs_each)} | "
                             f"{target_text(goal, kind)} | {'–' if goal is None else estimate.verdict(goal)} |")
    return lines


def method_text(args, sets, load, seconds):
    return [
        "# Benchmark results",
        "",
        f"Written by `make bench` (`bench/run_bench.py`), in {seconds / 60:.1f} minutes. The game measured is the "
        "one the package ships: built with the package's flags (`RelWithDebInfo`, `-O2`, Debian's hardening) and "
        "installed stripped as the package installs it (`cmake --install --strip`); the floors are built with the "
        "same flags and stripped too. The *developer build* is the same build as `make run` starts it, not stripped. "
        "Every program is measured from outside, the same way, by `bench/outside_probe`: it starts the program on "
        "an Xvfb of the run's own (`-noreset -nolisten tcp`, on a display it picks with `-displayfd`, no window "
        "manager) and times start-up from just before the spawn to the first XDamage report of pixels drawn once a "
        "window has mapped; once the program has gone idle (no CPU time in any thread and no new pixels for 20 ms) "
        "it reads the program's memory from `/proc/PID/status` (peak resident, VmHWM) and "
        "`/proc/PID/smaps_rollup` (private dirty), then ends it by its pid.",
        "",
        "Each set of cores (" + "; ".join(set_title(name, cores) for name, cores in sets) + f") has {args.runs} "
        "independent runs, each with its own Xvfb and private `dbus-daemon --session`. The X server, the bus and "
        "the program measured run on the set's cores, as on a machine of that many cores; the probe runs on the "
        "others where there are any. Each run has "
        f"{args.rounds} start-up rounds (the Xlib floor, the toolkit floor twice for the A/A pair, the content "
        f"floor, the game) and {args.key_rounds} key rounds (the game and its three floors, each started and sent "
        f"its first release and then {SINGLE_RELEASES - 1} single releases of A and K, each after the program is "
        f"idle with the key held, and {BURSTS} bursts of {BURST_LENGTH} releases back to back, by XTest: one "
        "release is timed to its first pixels, a burst from its first release to its last pixels); the runs on "
        f"the most cores also have {args.cold_rounds} cold rounds (the toolkit floor twice, the game and the "
        "developer build, each with its files evicted from the page cache right before it starts). Every round "
        "runs its programs in an order shuffled afresh; a first round of each only warms up.",
        "",
        "Within a run every ratio is the geometric mean of the per-round ratios with its 95 % interval; a "
        "difference of the first release is the mean of the per-round differences with its t interval; a memory "
        "difference is the median of the per-round differences with its distribution-free 95 % interval (memory "
        "comes in whole pages, with a tail of starts in which a thread's malloc arena holds more). Beside each "
        "ratio of medians stands the ratio of the two programs' 95th percentiles (every start-up, or every single "
        "release, of the run), with a paired bootstrap interval over the rounds: what a player feels is the slow "
        "tail. The pooled estimate is the mean over the runs; its interval is the wider of the one over all rounds "
        "and the one from the runs' estimates alone, so a spread between runs wider than one run's noise widens "
        "it. A target is met only when the whole pooled interval lies within it.",
        "",
        "The floors: the *toolkit floor* is a bare Qt main window of the race window's client size with the "
        "game's menu bar; the *content floor* is the same window that also decodes a JPEG of the road's size "
        "and shows it, and draws two labels in PT Sans bold, as a plain Qt program would; the *picture floor* of "
        "the key path is the toolkit floor with a label holding the road's picture and, over it, a label holding "
        "a car's picture with its transparent pixels, which each release of A or K moves a step; the *Qt floor* "
        "moves a label of text instead; the *Xlib floor* is a bare Xlib window that paints a rectangle, and moves "
        "it a step on each key release.",
        "",
        f"This machine has {os.cpu_count()} cores (this run could use {cores_text(os.sched_getaffinity(0))}); "
        f"load average {load[0]:.2f} before the run and {load[1]:.2f} after it, from other work on the machine.",
        "",
    ]


def trial_table(runs, trials, set_name, order):
    """The trial builds of --trial against the toolkit floor and the game, in the same rounds."""
    lines = []
    for trial in trials:
        for label, denominator, field, kind in (
                (f"trial {trial} against the toolkit floor", "toolkit floor", "first_frame_ms", RATIO),
                (f"trial {trial} against the game", "game", "first_frame_ms", RATIO),
                (f"trial {trial}, peak resident − floor", "toolkit floor", "peak_rss_kib", MEDIAN_DIFFERENCE),
                (f"trial {trial}, private dirty − floor", "toolkit floor", "private_dirty_kib", MEDIAN_DIFFERENCE)):
            each, together = compare(runs, "startup", trial, denominator, field, kind)
            tail = compare_p95(runs, "startup", trial, denominator, field, order)[1].text() if kind == RATIO else "–"
            lines.append(f"| {label} | " + " | ".join(e.text() for e in each) + f" | {together.text()} | {tail} | – | – |")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the bench build folder, with the game installed in installed/")
    parser.add_argument("--output", help="where the Markdown table goes")
    parser.add_argument("--cores", action="append", default=[], metavar="NAME=LIST",
                        help="a set of cores to measure on, e.g. one=10 or many=10-14 (again for more sets); "
                             "by default one core, two cores and every core this runs on")
    parser.add_argument("--runs", type=int, default=3, help="independent runs on each set of cores")
    parser.add_argument("--rounds", type=int, default=101, help="start-up rounds a run")
    parser.add_argument("--cold-rounds", type=int, default=21, help="cold start-up rounds a run, on the most cores")
    parser.add_argument("--key-rounds", type=int, default=15, help="key rounds a run")
    parser.add_argument("--rounds-without-bus", type=int, default=41, help="start-up rounds with no session bus")
    parser.add_argument("--seed", type=int, default=15, help="seed of the order within each round")
    parser.add_argument("--game", help="another build of the game to measure (default: the bench build's, installed)")
    parser.add_argument("--developer-build", help="another developer build (default: the bench build's, unstripped)")
    parser.add_argument("--before", help="the samples.json of an earlier run (or its .gz), whose figures stand "
                                         "beside these")
    parser.add_argument("--samples", help="where every round's figures go (default: the build's bench/samples.json)")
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
    game = os.path.abspath(args.game) if args.game else os.path.join(build, GAME)
    developer_build = os.path.abspath(args.developer_build) if args.developer_build else \
        os.path.join(build, DEVELOPER_BUILD)
    if not os.path.exists(game):
        sys.exit(f"run_bench: no game at {game}: install the bench build stripped first (make bench does)")

    def path_of(relative):
        return {GAME: game, DEVELOPER_BUILD: developer_build}.get(relative, os.path.join(build, relative))

    trials = {}
    for trial in args.trial:
        label, _, definition = trial.partition("=")
        program, *settings = definition.split(",")
        trials[label] = (os.path.abspath(program), dict(setting.split("=", 1) for setting in settings))
    programs = {slot: (path_of(path), {}) for slot, path in STARTUP_SLOTS.items()}
    programs.update({"trials": trials, "cold": {slot: path_of(path) for slot, path in COLD_SLOTS.items()},
                     "keys": {slot: path_of(path) for slot, path in KEY_SLOTS.items()}})
    sets = core_sets(args.cores)
    most = max(len(cores) for _, cores in sets)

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
    measured = {}
    try:
        eviction_lists, opened, resident, frame_file, digest = {}, None, {}, None, None
        if not args.startup_only:
            print("tracing what each program opens, its memory map and the game's first frame", file=sys.stderr)
            with session(base_env, runtime_dir, True) as env:
                quitting_env = {key: value for key, value in env.items() if key != "GRAVLAN_BENCH_KEEP_RUNNING"}
                for slot in COLD_SLOTS:
                    eviction_lists[slot] = files_opened(probe_path, programs["cold"][slot], env, runtime_dir)
                if shutil.which("strace"):
                    opened = {name: opened_at_start(os.path.join(bench_dir, name), quitting_env)
                              for name in QT_PROGRAMS}
                resident = {slot: resident_by_mapping(probe_path, programs[slot][0], env)
                            for slot in ("toolkit floor", "game")}
                digest, frame_file = first_frame_digest(os.path.join(bench_dir, "game_startup"), quitting_env)
        for name, cores in sets:
            runs = []
            for number in range(args.runs):
                print(f"{set_title(name, cores)}, run {number + 1} of {args.runs}: on a fresh Xvfb and bus",
                      file=sys.stderr)
                with session(base_env, runtime_dir, True, cores) as env:
                    runs.append(one_run(args, env, order, eviction_lists, programs, cores, len(cores) == most))
            measured[name] = {"cores": cores, "runs": runs}
        print(f"start-up without a session bus: {args.rounds_without_bus} rounds", file=sys.stderr)
        no_bus_args = argparse.Namespace(**dict(vars(args), rounds=args.rounds_without_bus, startup_only=True))
        last_cores = sets[-1][1]
        with session(base_env, runtime_dir, False, last_cores) as env:
            without_bus = one_run(no_bus_args, env, order, eviction_lists, programs, last_cores, False)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)

    figures = {name: estimate_figures(measured[name]["runs"], name, order) for name, _ in sets}
    if args.startup_only:
        for name, cores in sets:
            print(f"{set_title(name, cores)}:")
            lines, _ = comparison_table(figures[name], args.runs)
            print("\n".join(lines + trial_table(measured[name]["runs"], trials, name, order)))
        return

    before_figures = {}
    if args.before:
        with (gzip.open if args.before.endswith(".gz") else open)(args.before, "rt") as kept:
            before = json.load(kept)
        before_figures = {name: estimate_figures(entry["runs"], name, order) for name, entry in before["sets"].items()}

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

    report = method_text(args, sets, (load_before[0], load_after[0]), time.monotonic() - started)
    report += ["## The figures players feel, on every set of cores", "",
               ("Before: " + os.path.basename(args.before) + " (the same bench, an earlier build); " if args.before
                else "No earlier run was given (`--before`); ") + "now: this run.", "",
               *summary_table(figures, before_figures, sets), ""]
    all_verdicts = []
    for name, cores in sets:
        runs = measured[name]["runs"]
        table, verdicts = comparison_table(figures[name], args.runs)
        all_verdicts += [(f"{label}, {set_title(name, cores)}", *rest) for label, *rest in verdicts]
        report += [f"## {set_title(name, cores)}: each run and pooled", "", *table, "",
                   *medians_table(runs), "", unseen_text(runs), ""]
        if present(runs, "cold"):
            report += [cold_eviction_text(runs), ""]
    no_bus = estimate_figures([without_bus], sets[-1][0], order)
    no_bus = {label: (each, together, tail, None, kind) for label, (each, together, tail, _, kind) in no_bus.items()
              if label.startswith(("Start-up to first pixels", "A/A"))}
    report += [*targets_summary(all_verdicts), "",
               f"Without a session bus (one run of {args.rounds_without_bus} rounds on {set_title(*sets[-1])}; Qt "
               "then tries to start a bus itself), reported only (the pooled column is that one run's):", "",
               *comparison_table(no_bus, 1)[0], "",
               "## The key path offscreen, and instructions", "",
               "Offscreen: key releases delivered through Qt's platform layer as a keyboard's are, each followed by "
               "its repaint; a car that has left the window is put back at the start between releases (untimed), so "
               "every release moves a car in sight. Instructions are counted by callgrind: the soak's first and last "
               f"{COUNTED_RELEASES:,} releases are counted, the {SOAK_RELEASES:,} between them run uncounted.", "",
               *key_path_table(keys, instructions, (digest, reference)), "",
               opened_section(opened), resident_section(resident)]
    text = "\n".join(report)
    if args.notes and os.path.exists(args.notes):
        with open(args.notes) as notes:
            text += "\n" + notes.read()
    with open(args.output, "w") as output:
        output.write(text)
    samples = args.samples or os.path.join(bench_dir, "samples.json")
    with open(samples, "w") as raw:
        json.dump({"game": game, "sets": measured, "without_bus": without_bus, "eviction_lists": eviction_lists},
                  raw, separators=(",", ":"))
    print("\n".join(summary_table(figures, before_figures, sets) + [""] + targets_summary(all_verdicts)))
    print(f"\nfirst frame of the game: {frame_file}; every round's figures: {samples}", file=sys.stderr)
    print(f"written to {args.output} after {(time.monotonic() - started) / 60:.1f} minutes", file=sys.stderr)


if __name__ == "__main__":
    main()
