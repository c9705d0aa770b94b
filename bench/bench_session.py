"""The benchmark's X server and session bus, and the outside probe that starts a program there
and measures it from outside."""

import contextlib
import os
import re
import signal
import subprocess
import sys
import tempfile

def on_cores(cores):
    """For Popen's preexec_fn: the child runs on `cores` alone (all of ours where None)."""
    return None if cores is None else (lambda: os.sched_setaffinity(0, cores))


def start_xvfb(cores=None):
    """An X server of our own on a display it picks itself; returns (process, display name).
    With -noreset the server keeps its state, keymap included, when the last client leaves, as
    a desktop's server does; without it every program would wait for a keymap compile."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=on_cores(cores))
    os.close(write_end)
    with os.fdopen(read_end) as announced:
        number = announced.readline().strip()
    if not number:
        server.kill()
        server.wait()
        sys.exit("run_bench: Xvfb did not start")
    return server, ":" + number


def start_session_bus(runtime_dir, cores=None):
    """A D-Bus session bus of our own, as every desktop session has; returns (process, address)."""
    socket = os.path.join(runtime_dir, "bus")
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                            f"--address=unix:path={socket}", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, preexec_fn=on_cores(cores))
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


@contextlib.contextmanager
def session(base_env, runtime_dir, with_bus, cores=None):
    """A fresh Xvfb, and a private session bus if asked, for one run, on `cores` as the programs
    are (a machine of that many cores runs its X server and bus on them too); yields the
    environment the programs run in. Both are ended by their pids when the run is over."""
    server, display = start_xvfb(cores)
    bus = None
    try:
        env = dict(base_env, DISPLAY=display, QT_QPA_PLATFORM="xcb", GRAVLAN_BENCH_KEEP_RUNNING="1")
        if with_bus:
            bus, address = start_session_bus(runtime_dir, cores)
            env["DBUS_SESSION_BUS_ADDRESS"] = address
        yield env
    finally:
        if bus:
            stop_session_bus(bus)
        stop(server)


def parse_figures(text):
    """The name=value lines of a benchmark program; a value may be a comma-separated list."""
    figures = {}
    for key, value in re.findall(r"^(\w+)=([-\d.,]*)$", text, re.M):
        numbers = [float(item) for item in value.split(",") if item]
        figures[key] = numbers[0] if len(numbers) == 1 and "," not in value else numbers
    return figures


def probe(probe_path, mode, program, env, options=()):
    """Runs the outside probe on `program`, a path or a command as a list; returns its figures."""
    command = [program] if isinstance(program, str) else list(program)
    result = subprocess.run([probe_path, mode, *options, "--", *command], env=env, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"run_bench: the probe failed on {program}: {result.stderr.strip()}")
    return parse_figures(result.stdout)


def files_opened(probe_path, program, env, runtime_dir):
    """Every regular file the program opens until it is idle after its first frame, with the
    program itself and its dynamic loader: what a cold start must read from the disk. Traced
    through the probe; the probe's own files are left out."""
    with tempfile.NamedTemporaryFile("r", suffix=".strace") as trace:
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat,open", "-o", trace.name, probe_path, "startup",
                        "--", program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        lines = trace.read().splitlines()
    probe_pid = lines[0].split()[0] if lines else None
    opened = {os.path.realpath(program), os.path.realpath("/lib64/ld-linux-x86-64.so.2")}
    for line in lines:
        match = re.match(r'(\d+)\s+open(?:at)?\([^"]*"([^"]+)".*\) = \d+', line)
        if match and match.group(1) != probe_pid:
            path = os.path.realpath(match.group(2))
            if not path.startswith(("/proc/", "/sys/", "/dev/", runtime_dir)) and os.path.isfile(path):
                opened.add(path)
    return sorted(opened)
