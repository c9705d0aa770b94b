#!/usr/bin/env python3
"""The benchmark driver: times start-up on its own Xvfb, runs the key path offscreen and under
callgrind, and writes the table of figures beside their baselines and targets."""

import argparse
import hashlib
import math
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# Every start-up round runs each of these once, in an order shuffled afresh each round; the
# toolkit floor runs twice, so that its A/A pair shows the noise of a ratio on this machine.
STARTUP_SLOTS = {
    "platform floor": "platform_floor",
    "toolkit floor": "toolkit_floor",
    "toolkit floor, again": "toolkit_floor",
    "content floor": "content_floor",
    "game": "game_startup",
}
QT_PROGRAMS = ("toolkit_floor", "content_floor", "game_startup")
COUNTED_RELEASES = 1_000
STARTUP_RATIO_TARGET = 1.00
PEAK_ALLOWANCE_KIB = 1280
PRIVATE_DIRTY_ALLOWANCE_KIB = 128
RELEASE_INSTRUCTIONS_TARGET = 60_000
RELEASE_TO_REPAINT_TARGET = 0.3
SOAK_GROWTH_TARGET_KIB = 256
SOAK_DRIFT_TARGET = 0.10
FIRST_FRAME_REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "first_frame.sha256")


def start_xvfb():
    """An X server of our own on a display it picks itself; returns (process, display name).
    With -noreset the server keeps its state, keymap included, when the last client leaves, as
    a desktop's server does; without it every program would wait for a keymap compile."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        server.wait()
        sys.exit("run_bench: Xvfb did not start")
    return server, ":" + number


def start_session_bus(runtime_dir):
    """A D-Bus session bus of our own, as every desktop session has; returns (process, address)."""
    socket = os.path.join(runtime_dir, "bus")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                            f"--address=unix:path={socket}", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        stop(bus)
        sys.exit("run_bench: dbus-daemon did not start")
    return bus, address


def children_of(pid):
    """The pids of the processes whose parent is `pid` (a bus starts the services it activates)."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid:
                found.append(int(entry))
    return found


def stop(process):
    """Ends a process this driver started, by its pid."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def stop_session_bus(bus):
    """Ends the bus and, by their pids, any service it started for the programs."""
    services = children_of(bus.pid)
    stop(bus)
    for pid in services:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass


def one_startup(program, env, extra_env=None):
    """Starts the program; returns (ms from start to its first frame, peak RSS KiB, private dirty KiB)."""
    started = time.monotonic_ns()
    child = subprocess.Popen([program], env=dict(env, **(extra_env or {})), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
    output = child.communicate()[0].decode()
    figures = parse_figures(output)
    if child.returncode != 0 or not {"first_frame_ns", "peak_rss_kib", "private_dirty_kib"} <= figures.keys():
        sys.exit(f"run_bench: {program} ended with status {child.returncode} and no first frame")
    return ((figures["first_frame_ns"] - started) / 1e6, figures["peak_rss_kib"], figures["private_dirty_kib"])


def measure_startup(bench_dir, env, rounds, seed, trials=None):
    """Runs every slot once a round, in a shuffled order, so that load from elsewhere falls on
    all alike and no program always follows the same one. Trials are further programs (trial
    builds, or the game under other settings), each (path, environment). Returns slot -> [(ms,
    rss, dirty)]."""
    order = random.Random(seed)
    programs = {slot: (os.path.join(bench_dir, program), None) for slot, program in STARTUP_SLOTS.items()}
    programs.update(trials or {})
    samples = {slot: [] for slot in programs}
    for round_number in range(rounds + 1):
        slots = list(programs)
        order.shuffle(slots)
        for slot in slots:
            path, extra_env = programs[slot]
            figure = one_startup(path, env, extra_env)
            if round_number > 0:  # the first round only warms the page cache and the bus
                samples[slot].append(figure)
    return samples


def t_quantile_975(df):
    """Student's t at 97.5 % (Cornish-Fisher expansion; within 0.1 % for df ≥ 10)."""
    z = statistics.NormalDist().inv_cdf(0.975)
    return z + (z ** 3 + z) / (4 * df) + (5 * z ** 5 + 16 * z ** 3 + 3 * z) / (96 * df ** 2)


def paired_ratio(numerators, denominators):
    """The geometric mean of the per-round ratios with its 95 % confidence interval."""
    logs = [math.log(a / b) for a, b in zip(numerators, denominators)]
    centre = statistics.fmean(logs)
    half = t_quantile_975(len(logs) - 1) * statistics.stdev(logs) / math.sqrt(len(logs))
    return math.exp(centre), math.exp(centre - half), math.exp(centre + half)


def paired_difference(minuends, subtrahends):
    """The mean of the per-round differences with its 95 % confidence interval."""
    differences = [a - b for a, b in zip(minuends, subtrahends)]
    centre = statistics.fmean(differences)
    half = t_quantile_975(len(differences) - 1) * statistics.stdev(differences) / math.sqrt(len(differences))
    return centre, centre - half, centre + half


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


def resident_by_mapping(program, env):
    """For each mapped file, the heap and anonymous memory at the first frame: (resident KiB,
    private dirty KiB)."""
    with tempfile.NamedTemporaryFile("r", suffix=".smaps") as smaps:
        subprocess.run([program], env=dict(env, GRAVLAN_BENCH_SMAPS=smaps.name), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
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


def parse_figures(text):
    return {key: float(value) for key, value in re.findall(r"^(\w+)=([-\d.]+)$", text, re.M)}


def measure_key_path(bench_dir, env):
    result = subprocess.run([os.path.join(bench_dir, "key_path")], env=env, capture_output=True, text=True,
                            check=True)
    return parse_figures(result.stdout)


def count_instructions(bench_dir, env):
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                        "--toggle-collect=countedReleases", f"--callgrind-out-file={out}",
                        os.path.join(bench_dir, "key_path"), "counted", str(COUNTED_RELEASES)],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(out) as profile:
            match = re.search(r"^totals:\s*(\d+)", profile.read(), re.M)
    return int(match.group(1))


def met(condition):
    return "yes" if condition else "**no**"


def mib(kib):
    return f"{kib / 1024:.1f} MiB"


def ratio_text(figure):
    ratio, low, high = figure
    return f"{ratio:.3f} × [{low:.3f}–{high:.3f}]"


def difference_text(figure):
    centre, low, high = figure
    return f"{centre:+,.0f} KiB [{low:+,.0f} – {high:+,.0f}]"


def verdict(figure, target):
    """met when the whole confidence interval lies within the target, within noise when only
    the estimate does, missed otherwise."""
    estimate, _, high = figure
    if high <= target:
        return "yes"
    return "within noise" if estimate <= target else "**no**"


def column(samples, slot, index):
    return [run[index] for run in samples[slot]]


def startup_rows(samples, with_bus):
    """The start-up ratios of one bus setting, each paired round by round."""
    ms = {slot: column(samples, slot, 0) for slot in samples}
    median = {slot: statistics.median(values) for slot, values in ms.items()}
    bus = "with a session bus" if with_bus else "no session bus"
    game_to_floor = paired_ratio(ms["game"], ms["toolkit floor"])
    rows = [
        (f"Start-up to first frame, game ({bus})", f"{median['game']:.1f} ms",
         f"toolkit floor {median['toolkit floor']:.1f} ms" + (f"; target ≤ {STARTUP_RATIO_TARGET:.2f} ×" if with_bus else
                                                            "; reported only"),
         ratio_text(game_to_floor), verdict(game_to_floor, STARTUP_RATIO_TARGET) if with_bus else "–"),
        (f"A/A: toolkit floor against itself ({bus})", f"{median['toolkit floor, again']:.1f} ms",
         f"toolkit floor {median['toolkit floor']:.1f} ms; the noise of a ratio",
         ratio_text(paired_ratio(ms["toolkit floor, again"], ms["toolkit floor"])), "–"),
        (f"Start-up, game against the content floor ({bus})", f"{median['game']:.1f} ms",
         f"content floor {median['content floor']:.1f} ms; reported only",
         ratio_text(paired_ratio(ms["game"], ms["content floor"])), "–"),
        (f"Start-up, content floor against the toolkit floor ({bus})", f"{median['content floor']:.1f} ms",
         f"toolkit floor {median['toolkit floor']:.1f} ms; what a JPEG and two labels cost",
         ratio_text(paired_ratio(ms["content floor"], ms["toolkit floor"])), "–"),
        (f"Start-up, game against the platform floor ({bus})", f"{median['game']:.1f} ms",
         f"Xlib floor {median['platform floor']:.1f} ms; reported only",
         ratio_text(paired_ratio(ms["game"], ms["platform floor"])), "–"),
    ]
    return rows, game_to_floor


def memory_rows(samples):
    rss = {slot: column(samples, slot, 1) for slot in samples}
    dirty = {slot: column(samples, slot, 2) for slot in samples}
    peak_over = paired_difference(rss["game"], rss["toolkit floor"])
    dirty_over = paired_difference(dirty["game"], dirty["toolkit floor"])
    med = statistics.median
    rows = [
        ("Peak resident memory (VmHWM), game", mib(med(rss["game"])),
         f"toolkit floor {mib(med(rss['toolkit floor']))}; target ≤ floor + {PEAK_ALLOWANCE_KIB / 1024:.2f} MiB; "
         f"content floor {mib(med(rss['content floor']))}; Xlib floor {mib(med(rss['platform floor']))}",
         difference_text(peak_over), verdict(peak_over, PEAK_ALLOWANCE_KIB)),
        ("Private dirty memory at the first frame (smaps, after sync), game", f"{med(dirty['game']):,.0f} KiB",
         f"toolkit floor {med(dirty['toolkit floor']):,.0f} KiB; target ≤ floor + {PRIVATE_DIRTY_ALLOWANCE_KIB} KiB; "
         f"content floor {med(dirty['content floor']):,.0f} KiB; Xlib floor {med(dirty['platform floor']):,.0f} KiB",
         difference_text(dirty_over), verdict(dirty_over, PRIVATE_DIRTY_ALLOWANCE_KIB)),
        ("Private dirty memory, game against the content floor", f"{med(dirty['game']):,.0f} KiB",
         f"content floor {med(dirty['content floor']):,.0f} KiB; reported only",
         difference_text(paired_difference(dirty["game"], dirty["content floor"])), "–"),
    ]
    return rows, peak_over, dirty_over


def build_report(with_bus, without_bus, keys, instructions, frame):
    bus_rows, startup_ratio = startup_rows(with_bus, True)
    no_bus_rows, _ = startup_rows(without_bus, False)
    memory, peak_over, dirty_over = memory_rows(with_bus)
    release_ratio = keys["release_ns"] / keys["full_repaint_ns"]
    per_release = instructions / COUNTED_RELEASES
    two_cars = 2 * keys["car_rect_px"]
    soak_growth = keys["soak_rss_end_kib"] - keys["soak_rss_start_kib"]
    soak_drift = keys["soak_last_tenth_ns"] / keys["soak_first_tenth_ns"] - 1
    area_ok = keys["area_max_px"] <= two_cars and keys["area_releases_outside"] == 0
    digest, reference = frame
    frame_ok = reference is None or digest == reference

    rows = bus_rows + no_bus_rows + memory + [
        ("First frame of the game, as the X server shows it (SHA-256 of its PNG)", f"`{digest[:16]}…`",
         f"reference `{reference[:16]}…` in bench/first_frame.sha256" if reference else "no reference kept",
         "identical" if digest == reference else "differs" if reference else "–", met(frame_ok) if reference else "–"),
        ("One release, delivery to end of repaint", f"{keys['release_ns'] / 1000:.1f} µs",
         f"full repaint {keys['full_repaint_ns'] / 1000:.1f} µs; target ≤ {RELEASE_TO_REPAINT_TARGET} ×",
         f"{release_ratio:.3f} ×", met(release_ratio <= RELEASE_TO_REPAINT_TARGET)),
        ("Area repainted per release", f"{keys['area_median_px']:.0f} px² (largest {keys['area_max_px']:.0f})",
         f"two car rectangles {two_cars:.0f} px²; old ∪ new car rectangle {keys['area_allowed_median_px']:.0f} px²; "
         f"client area {keys['client_px']:.0f} px²",
         f"{keys['area_releases_outside']:.0f} of {keys['area_releases']:.0f} releases painted outside old ∪ new",
         met(area_ok)),
        ("Burst of 100,000 alternating A/K releases", f"{keys['burst_per_second']:,.0f} releases/s",
         f"with the driver's own overhead {keys['burst_wall_per_second']:,.0f} releases/s; no target", "–", "–"),
        ("Soak of 1,000,000 releases: resident memory",
         f"{keys['soak_rss_start_kib']:,.0f} → {keys['soak_rss_end_kib']:,.0f} KiB",
         f"target growth ≤ {SOAK_GROWTH_TARGET_KIB} KiB", f"{soak_growth:+,.0f} KiB",
         met(soak_growth <= SOAK_GROWTH_TARGET_KIB)),
        ("Soak: cost per release, first → last tenth (median)",
         f"{keys['soak_first_tenth_ns'] / 1000:.2f} → {keys['soak_last_tenth_ns'] / 1000:.2f} µs",
         f"target within {SOAK_DRIFT_TARGET:.0%}; means {keys['soak_first_tenth_mean_ns'] / 1000:.2f} → "
         f"{keys['soak_last_tenth_mean_ns'] / 1000:.2f} µs", f"{soak_drift:+.1%}", met(abs(soak_drift) <= SOAK_DRIFT_TARGET)),
        (f"Instructions per release with its repaint (callgrind Ir over {COUNTED_RELEASES:,})",
         f"{per_release:,.0f}", f"target ≤ {RELEASE_INSTRUCTIONS_TARGET:,}; {instructions:,} in all",
         f"{per_release / RELEASE_INSTRUCTIONS_TARGET:.3f} × the target", met(per_release <= RELEASE_INSTRUCTIONS_TARGET)),
    ]
    lines = [
        "| Figure | Measured | Baseline / target | Ratio or difference [95 % CI] | Met |",
        "|---|---|---|---|---|",
        *(f"| {' | '.join(row)} |" for row in rows),
    ]

    def against(figure, target, unit):
        estimate, low, high = figure
        return f"{estimate:,.3f}{unit} [{low:,.3f}–{high:,.3f}] against ≤ {target:,}{unit}" if unit == " ×" else \
            f"{estimate:+,.0f} KiB [{low:+,.0f} – {high:+,.0f}] against ≤ +{target:,} KiB"

    targets = [
        ("start-up ≤ 1.00 × the toolkit floor, with a session bus", verdict(startup_ratio, STARTUP_RATIO_TARGET),
         against(startup_ratio, STARTUP_RATIO_TARGET, " ×")),
        ("peak resident memory ≤ the toolkit floor + 1.25 MiB", verdict(peak_over, PEAK_ALLOWANCE_KIB),
         against(peak_over, PEAK_ALLOWANCE_KIB, " KiB")),
        ("private dirty memory ≤ the toolkit floor + 128 KiB", verdict(dirty_over, PRIVATE_DIRTY_ALLOWANCE_KIB),
         against(dirty_over, PRIVATE_DIRTY_ALLOWANCE_KIB, " KiB")),
        ("one release ≤ 60,000 instructions with its repaint", met(per_release <= RELEASE_INSTRUCTIONS_TARGET),
         f"{per_release:,.0f}"),
        ("the first frame is the reference frame", met(frame_ok) if reference else "–", "identical" if digest == reference else
         "differs" if reference else "no reference"),
        ("one release ≤ 0.3 × one full repaint", met(release_ratio <= RELEASE_TO_REPAINT_TARGET), f"{release_ratio:.3f} ×"),
        ("area per release no larger than the two car rectangles, within old ∪ new", met(area_ok),
         f"largest {keys['area_max_px']:.0f} px² against {two_cars:.0f} px²"),
        ("soak memory growth ≤ 256 KiB", met(soak_growth <= SOAK_GROWTH_TARGET_KIB), f"{soak_growth:+,.0f} KiB"),
        ("soak last tenth within 10 % of the first", met(abs(soak_drift) <= SOAK_DRIFT_TARGET), f"{soak_drift:+.1%}"),
    ]
    words = {"yes": "met", "**no**": "**missed**", "within noise": "met by the estimate, within noise",
             "–": "not judged"}
    summary = ["Targets (met: the whole 95 % interval within the target):", ""] + \
              [f"- {words[ok]}: {name} ({detail})" for name, ok, detail in targets]
    return "\n".join(lines) + "\n\n" + "\n".join(summary)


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
    floor, game = resident["toolkit_floor"], resident["game_startup"]
    names = set(floor) | set(game)

    def change(name, index):
        return game.get(name, (0, 0))[index] - floor.get(name, (0, 0))[index]

    differences = sorted(((change(name, 0), change(name, 1), name) for name in names), reverse=True)
    total = [sum(m[i] for m in floor.values()) for i in (0, 1)], [sum(m[i] for m in game.values()) for i in (0, 1)]
    out = [f"Memory at the first frame by mapping (from `/proc/self/smaps`, one run each): resident, toolkit "
           f"floor {total[0][0]:,} KiB, game {total[1][0]:,} KiB; private dirty, floor {total[0][1]:,} KiB, "
           f"game {total[1][1]:,} KiB. Where the game holds more:", "",
           "| mapping | resident, game − floor | private dirty, game − floor |", "|---|---|---|"]
    out += [f"| {name} | {rss:+,} KiB | {dirty:+,} KiB |" for rss, dirty, name in differences[:10] if rss > 0 or dirty > 0]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build folder with bench/ programs")
    parser.add_argument("--output", required=True, help="where the Markdown table goes")
    parser.add_argument("--runs", type=int, default=101, help="start-up rounds with a session bus")
    parser.add_argument("--runs-without-bus", type=int, default=41, help="start-up rounds without one")
    parser.add_argument("--seed", type=int, default=15, help="seed of the order within each round")
    parser.add_argument("--notes", help="a Markdown file of closing notes appended to the table")
    parser.add_argument("--startup-only", action="store_true", help="print the start-up rows only")
    parser.add_argument("--trial", action="append", default=[], metavar="LABEL=PROGRAM[,VAR=VALUE...]",
                        help="with --startup-only: a further program in every round, e.g. a trial build of "
                             "game_startup or the game under an environment variable, compared with the floors")
    args = parser.parse_args()
    bench_dir = os.path.join(args.build, "bench")
    trials = {}
    for trial in args.trial:
        label, _, definition = trial.partition("=")
        program, *settings = definition.split(",")
        trials[label] = (os.path.abspath(program), dict(setting.split("=", 1) for setting in settings))

    runtime_dir = tempfile.mkdtemp(prefix="gravlan-bench-")
    os.chmod(runtime_dir, 0o700)
    base_env = {key: value for key, value in os.environ.items()
                if not key.startswith(("QT_", "WAYLAND_", "DBUS_"))
                and key not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER")}
    base_env["XDG_RUNTIME_DIR"] = runtime_dir
    load_before = os.getloadavg()
    # Pages of a freshly linked program are dirty in the page cache until written back, and
    # smaps would count them as the program's private dirty memory.
    os.sync()

    server, display = start_xvfb()
    bus = None
    try:
        x_env = dict(base_env, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        print(f"start-up: {args.runs_without_bus} rounds without a session bus on Xvfb {display}", file=sys.stderr)
        without_bus = measure_startup(bench_dir, x_env, args.runs_without_bus, args.seed, trials)
        bus, address = start_session_bus(runtime_dir)
        bus_env = dict(x_env, DBUS_SESSION_BUS_ADDRESS=address)
        print(f"start-up: {args.runs} rounds with a session bus", file=sys.stderr)
        with_bus = measure_startup(bench_dir, bus_env, args.runs, args.seed + 1, trials)
        if args.startup_only:
            for label, samples in (("with a session bus", with_bus), ("without", without_bus)):
                rows = startup_rows(samples, samples is with_bus)[0] + (memory_rows(samples)[0] if samples is with_bus
                                                                         else [])
                print(f"{label}:\n" + "\n".join(f"  {row[0]}: {row[1]}; {row[2]}; {row[3]}" for row in rows))
                ms = {slot: column(samples, slot, 0) for slot in samples}
                for trial in trials:
                    print(f"  trial {trial}: {statistics.median(ms[trial]):.1f} ms; against the toolkit floor "
                          f"{ratio_text(paired_ratio(ms[trial], ms['toolkit floor']))}; against the game "
                          f"{ratio_text(paired_ratio(ms[trial], ms['game']))}; peak RSS − floor "
                          f"{difference_text(paired_difference(column(samples, trial, 1), column(samples, 'toolkit floor', 1)))}; "
                          f"private dirty − floor "
                          f"{difference_text(paired_difference(column(samples, trial, 2), column(samples, 'toolkit floor', 2)))}")
            return
        opened = None
        if shutil.which("strace"):
            opened = {name: opened_at_start(os.path.join(bench_dir, name), bus_env) for name in QT_PROGRAMS}
        resident = {name: resident_by_mapping(os.path.join(bench_dir, name), bus_env) for name in QT_PROGRAMS}
        digest, frame_file = first_frame_digest(os.path.join(bench_dir, "game_startup"), bus_env)
    finally:
        if bus:
            stop_session_bus(bus)
        stop(server)
        if args.startup_only:
            shutil.rmtree(runtime_dir, ignore_errors=True)
    reference = None
    if os.path.exists(FIRST_FRAME_REFERENCE):
        with open(FIRST_FRAME_REFERENCE) as kept:
            reference = kept.read().split()[0]

    offscreen_env = dict(base_env, QT_QPA_PLATFORM="offscreen")
    print("key path: offscreen releases, burst and soak", file=sys.stderr)
    keys = measure_key_path(bench_dir, offscreen_env)
    print("key path: callgrind", file=sys.stderr)
    instructions = count_instructions(bench_dir, offscreen_env)
    load_after = os.getloadavg()
    shutil.rmtree(runtime_dir, ignore_errors=True)

    table = build_report(with_bus, without_bus, keys, instructions, (digest, reference))
    header = [
        "# Benchmark results",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`). Start-up: from the driver starting "
        "the process to the program's first painted frame, on an Xvfb the driver starts itself "
        "(`-noreset -nolisten tcp`, on a display it picks with `-displayfd`), no window manager. Each round "
        "runs the Xlib floor, the toolkit floor twice (the A/A pair), the content floor and the game once, "
        "in an order shuffled each round; a first round only warms up. "
        f"{args.runs} rounds run with a private `dbus-daemon --session` (as on any desktop), "
        f"{args.runs_without_bus} without one (Qt then tries to start a bus itself). Every ratio is the "
        "geometric mean of the per-round ratios with its 95 % confidence interval, every memory difference "
        "the mean of the per-round differences with its interval. Peak resident memory is each program's "
        "own high-water mark (VmHWM) at its first frame; private dirty memory is the kernel's sum of "
        "`Private_Dirty` over its mappings (`smaps_rollup`) at the same moment, after a `sync`.",
        "",
        "The floors: the *toolkit floor* is a bare Qt main window of the race window's client size with the "
        "game's menu bar; the *content floor* is the same window that also decodes a JPEG of the road's size "
        "(the road itself, 652 × 198, compiled in) at start and shows it, and draws two labels in a named "
        "font (PT Sans bold, 27 and 24 px), as a plain Qt program would. Targets are judged against the "
        "toolkit floor with a session bus.",
        "",
        "Key path: the offscreen platform, key releases delivered through Qt's platform layer as a "
        "keyboard's are, each followed by its repaint; a car that has left the window is put back at "
        "the start between releases (untimed), so every release moves a car in sight.",
        "",
        f"This machine has {os.cpu_count()} cores (`nproc`: {len(os.sched_getaffinity(0))}); load average "
        f"{load_before[0]:.2f} before the run and {load_after[0]:.2f} after it, from other work on the machine.",
        "",
    ]
    report = "\n".join(header) + "\n" + table + "\n\n" + opened_section(opened) + "\n" + resident_section(resident)
    if args.notes and os.path.exists(args.notes):
        with open(args.notes) as notes:
            report += "\n" + notes.read()
    with open(args.output, "w") as output:
        output.write(report)
    print(table)
    print(f"\nfirst frame of the game: {frame_file}", file=sys.stderr)
    print(f"written to {args.output}", file=sys.stderr)


if __name__ == "__main__":
    main()
