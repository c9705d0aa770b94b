#!/usr/bin/env python3
"""The benchmark driver: times start-up on its own Xvfb, runs the key path offscreen and under
callgrind, and writes the table of figures beside their baselines and targets."""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

STARTUP_PROGRAMS = ("platform_floor", "toolkit_floor", "game_startup")
QT_PROGRAMS = ("toolkit_floor", "game_startup")
COUNTED_RELEASES = 1_000
STARTUP_RATIO_TARGET = 1.10
MEMORY_ALLOWANCE_KIB = 2 * 1024
RELEASE_TO_REPAINT_TARGET = 0.3
SOAK_GROWTH_TARGET_KIB = 256
SOAK_DRIFT_TARGET = 0.10


def start_xvfb():
    """An X server of our own on a free display; returns (process, display name)."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        server.wait()
        sys.exit("run_bench: Xvfb did not start")
    return server, ":" + number


def stop(process):
    """Ends a process this driver started, by its pid."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def one_startup(program, env):
    """Starts the program and returns (ms from start to its first frame, its peak RSS in KiB)."""
    started = time.monotonic_ns()
    child = subprocess.Popen([program], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    output = child.communicate()[0].decode()
    frame = re.search(r"first_frame_ns=(\d+)", output)
    peak = re.search(r"peak_rss_kib=(\d+)", output)
    if child.returncode != 0 or not frame or not peak:
        sys.exit(f"run_bench: {program} ended with status {child.returncode} and no first frame")
    return (int(frame.group(1)) - started) / 1e6, int(peak.group(1))


def measure_startup(bench_dir, env, runs):
    """Interleaves the programs run by run, so that load from elsewhere falls on all alike."""
    samples = {name: [] for name in STARTUP_PROGRAMS}
    for run in range(runs + 1):
        for name in STARTUP_PROGRAMS:
            figure = one_startup(os.path.join(bench_dir, name), env)
            if run > 0:  # the first round only warms the page cache
                samples[name].append(figure)
    return {name: {"ms": statistics.median(s[0] for s in runs_of),
                   "ms_spread": (min(s[0] for s in runs_of), max(s[0] for s in runs_of)),
                   "rss_kib": statistics.median(s[1] for s in runs_of)}
            for name, runs_of in samples.items()}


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
    """Resident KiB at the first frame for each mapped file, heap and anonymous memory, and the
    KiB of them that are private and written to (what no other process shares)."""
    with tempfile.NamedTemporaryFile("r", suffix=".smaps") as smaps:
        subprocess.run([program], env=dict(env, GRAVLAN_BENCH_SMAPS=smaps.name), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True)
        resident, private, name = {}, 0, None
        for line in smaps:
            mapping = re.match(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$", line)
            if mapping:
                name = os.path.basename(mapping.group(1)) or "anonymous memory"
                if name == os.path.basename(program):
                    name = "the program's own binary"
                continue
            size = re.match(r"^Rss:\s+(\d+) kB", line)
            if size:
                resident[name] = resident.get(name, 0) + int(size.group(1))
            dirty = re.match(r"^Private_Dirty:\s+(\d+) kB", line)
            if dirty:
                private += int(dirty.group(1))
    return resident, private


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


def build_report(startup, keys, instructions):
    game, toolkit, platform = (startup[n] for n in ("game_startup", "toolkit_floor", "platform_floor"))
    startup_ratio = game["ms"] / toolkit["ms"]
    memory_over = game["rss_kib"] - toolkit["rss_kib"]
    release_ratio = keys["release_ns"] / keys["full_repaint_ns"]
    two_cars = 2 * keys["car_rect_px"]
    soak_growth = keys["soak_rss_end_kib"] - keys["soak_rss_start_kib"]
    soak_drift = keys["soak_last_tenth_ns"] / keys["soak_first_tenth_ns"] - 1
    area_ok = keys["area_max_px"] <= two_cars and keys["area_releases_outside"] == 0

    def spread(figures):
        low, high = figures["ms_spread"]
        return f"{low:.1f}–{high:.1f}"

    rows = [
        ("Start-up to first frame, game", f"{game['ms']:.1f} ms (runs {spread(game)})",
         f"toolkit floor {toolkit['ms']:.1f} ms (runs {spread(toolkit)}); target ≤ {STARTUP_RATIO_TARGET:.2f} ×",
         f"{startup_ratio:.2f} ×", met(startup_ratio <= STARTUP_RATIO_TARGET)),
        ("Start-up, against the platform floor", f"{game['ms']:.1f} ms",
         f"Xlib floor {platform['ms']:.1f} ms (runs {spread(platform)}); reported only",
         f"{game['ms'] / platform['ms']:.1f} ×", "–"),
        ("Peak resident memory, game", mib(game["rss_kib"]),
         f"toolkit floor {mib(toolkit['rss_kib'])}; target ≤ floor + 2 MiB; Xlib floor {mib(platform['rss_kib'])}",
         f"{'+' if memory_over >= 0 else '−'}{mib(abs(memory_over))}", met(memory_over <= MEMORY_ALLOWANCE_KIB)),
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
        (f"Instructions for {COUNTED_RELEASES:,} releases with their repaints (callgrind Ir)", f"{instructions:,}",
         f"{instructions / COUNTED_RELEASES:,.0f} per release; no target", "–", "–"),
    ]
    lines = [
        "| Figure | Measured | Baseline / target | Ratio | Met |",
        "|---|---|---|---|---|",
        *(f"| {' | '.join(row)} |" for row in rows),
    ]
    targets = [
        ("start-up ≤ 1.10 × the toolkit floor", startup_ratio <= STARTUP_RATIO_TARGET,
         f"{startup_ratio:.2f} ×, {(startup_ratio / STARTUP_RATIO_TARGET - 1):+.1%} against the target, "
         f"{game['ms'] - toolkit['ms']:+.1f} ms against the floor"),
        ("peak memory ≤ the toolkit floor + 2 MiB", memory_over <= MEMORY_ALLOWANCE_KIB,
         f"{mib(memory_over)} over the floor, {memory_over - MEMORY_ALLOWANCE_KIB:+,.0f} KiB against the target"),
        ("one release ≤ 0.3 × one full repaint", release_ratio <= RELEASE_TO_REPAINT_TARGET, f"{release_ratio:.3f} ×"),
        ("area per release no larger than the two car rectangles, within old ∪ new", area_ok,
         f"largest {keys['area_max_px']:.0f} px² against {two_cars:.0f} px²"),
        ("soak memory growth ≤ 256 KiB", soak_growth <= SOAK_GROWTH_TARGET_KIB, f"{soak_growth:+,.0f} KiB"),
        ("soak last tenth within 10 % of the first", abs(soak_drift) <= SOAK_DRIFT_TARGET, f"{soak_drift:+.1%}"),
    ]
    summary = ["Targets:", ""] + [f"- {'met' if ok else '**missed**'}: {name} ({detail})"
                                  for name, ok, detail in targets]
    return "\n".join(lines) + "\n\n" + "\n".join(summary)


def opened_section(opened):
    if not opened:
        return "strace is not installed: what Qt opens at start was not traced.\n"
    floor, game = opened["toolkit_floor"], opened["game_startup"]
    out = ["What each Qt program opens before its first frame (traced once, plugins loaded with "
           "`LD_DEBUG=files`, files opened with `strace -e openat`):", "",
           "| | toolkit floor | game |", "|---|---|---|"]
    for kind in floor:
        out.append(f"| {kind} | {len(floor[kind])} | {len(game[kind])} |")
    out.append("")
    for kind in floor:
        extra = sorted(set(game[kind]) - set(floor[kind]))
        missing = sorted(set(floor[kind]) - set(game[kind]))
        if extra:
            out.append(f"- {kind}, the game's and not the floor's: " + ", ".join(f"`{p}`" for p in extra))
        if missing:
            out.append(f"- {kind}, the floor's and not the game's: " + ", ".join(f"`{p}`" for p in missing))
    shared = sorted(set(game["plugins loaded"]) & set(floor["plugins loaded"]))
    out.append("- plugins both load: " + ", ".join(f"`{os.path.basename(p)}`" for p in shared))
    return "\n".join(out) + "\n"


def resident_section(resident):
    (floor, floor_private), (game, game_private) = resident["toolkit_floor"], resident["game_startup"]
    differences = sorted(((game.get(name, 0) - floor.get(name, 0), name) for name in set(floor) | set(game)),
                         reverse=True)
    out = [f"Resident memory at the first frame (from `/proc/self/smaps`, one run): toolkit floor "
           f"{sum(floor.values()):,} KiB, game {sum(game.values()):,} KiB; of that private and written to "
           f"(shared with no other process): floor {floor_private:,} KiB, game {game_private:,} KiB "
           f"({game_private - floor_private:+,} KiB). Where the game holds more:", "",
           "| mapping | game − floor |", "|---|---|"]
    out += [f"| {name} | {difference:+,} KiB |" for difference, name in differences[:10] if difference > 0]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", required=True, help="the release build folder with bench/ programs")
    parser.add_argument("--output", required=True, help="where the Markdown table goes")
    parser.add_argument("--runs", type=int, default=41, help="start-up runs of each program")
    parser.add_argument("--notes", help="a Markdown file of closing notes appended to the table")
    args = parser.parse_args()
    bench_dir = os.path.join(args.build, "bench")

    runtime_dir = tempfile.mkdtemp(prefix="gravlan-bench-")
    os.chmod(runtime_dir, 0o700)
    base_env = {key: value for key, value in os.environ.items()
                if not key.startswith(("QT_", "WAYLAND_")) and key not in ("DISPLAY", "XAUTHORITY")}
    base_env["XDG_RUNTIME_DIR"] = runtime_dir
    load_before = os.getloadavg()

    server, display = start_xvfb()
    try:
        x_env = dict(base_env, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        print(f"start-up: {args.runs} runs of each program on Xvfb {display}", file=sys.stderr)
        startup = measure_startup(bench_dir, x_env, args.runs)
        opened = None
        if shutil.which("strace"):
            opened = {name: opened_at_start(os.path.join(bench_dir, name), x_env) for name in QT_PROGRAMS}
        resident = {name: resident_by_mapping(os.path.join(bench_dir, name), x_env) for name in QT_PROGRAMS}
    finally:
        stop(server)

    offscreen_env = dict(base_env, QT_QPA_PLATFORM="offscreen")
    print("key path: offscreen releases, burst and soak", file=sys.stderr)
    keys = measure_key_path(bench_dir, offscreen_env)
    print("key path: callgrind", file=sys.stderr)
    instructions = count_instructions(bench_dir, offscreen_env)
    load_after = os.getloadavg()
    shutil.rmtree(runtime_dir, ignore_errors=True)

    table = build_report(startup, keys, instructions)
    header = [
        "# Benchmark results",
        "",
        "Written by `make bench` (release build, `bench/run_bench.py`). Start-up: the median of "
        f"{args.runs} runs of each program, interleaved, from the driver starting the process to the "
        "program's first painted frame, on an Xvfb the driver starts itself, no window manager; peak "
        "resident memory is each program's own high-water mark (VmHWM) at that frame. "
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
    print(f"\nwritten to {args.output}", file=sys.stderr)


if __name__ == "__main__":
    main()
