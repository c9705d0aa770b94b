"""The page served on 127.0.0.1 and opened in Chromium through chromedriver: what the page suite,
the screenshots and the benchmark share. Every process started here is ended by its pid."""

import contextlib
import functools
import http.server
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for the page's tests


def skip(reason):
    print(f"SKIPPED: {reason}", flush=True)
    sys.exit(SKIP)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".webp": "image/webp"}

    def log_message(self, *arguments):
        pass

    def end_headers(self):
        # Every load is a first load: nothing from the browser's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        # "?body-after=MS": the page's head at once, its body MS milliseconds later, as a slow
        # network may bring them while the other files come quickly.
        path, _, query = self.path.partition("?")
        if path in ("/", "/index.html") and query.startswith("body-after="):
            with open(os.path.join(self.directory, "index.html"), "rb") as file:
                page = file.read()
            split = page.index(b"<body>")
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page[:split])
            self.wfile.flush()
            time.sleep(int(query.partition("=")[2]) / 1000)
            self.wfile.write(page[split:])
            return
        super().do_GET()


class Server(http.server.ThreadingHTTPServer):
    # The page asks for its files at once; the default backlog of 5 refuses some of them.
    request_queue_size = 64


@contextlib.contextmanager
def served(folder):
    """The folder served over HTTP on 127.0.0.1 on a free port, in a thread of this process."""
    server = Server(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


def chromium_paths():
    browser = shutil.which("chromium")
    driver = shutil.which("chromedriver")
    if not browser or not driver:
        skip("chromium and chromedriver (Debian's chromium, chromium-driver) are not installed")
    try:
        import selenium  # noqa: F401
    except ImportError:
        skip("selenium for python3 (Debian's python3-selenium) is not installed")
    return browser, driver


def chromium_arguments(scale=None, headless=True):
    arguments = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-default-apps", "--no-default-browser-check",
                 "--disable-features=Translate,MediaRouter,OptimizationHints", "--password-store=basic",
                 "--window-size=900,600"]
    if headless:
        arguments.append("--headless=new")
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")  # Chromium refuses to start as root with its sandbox
    if scale is not None:
        arguments.append(f"--force-device-scale-factor={scale}")
    return arguments


class Browser:
    """One Chromium through chromedriver, with a profile of its own that goes with it."""

    def __init__(self, scale=None, headless=True, environment=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        browser, driver = chromium_paths()
        self.profile = tempfile.mkdtemp(prefix="gravlan-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = browser
        for argument in chromium_arguments(scale, headless) + [f"--user-data-dir={self.profile}"]:
            options.add_argument(argument)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service(executable_path=driver, port=free_port(), env=environment)
        try:
            self.driver = webdriver.Chrome(service=self.service, options=options)
        except Exception:
            self._end_service()
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(60)
        self.driver.set_page_load_timeout(60)

    def _end_service(self):
        process = getattr(self.service, "process", None)
        if process and process.poll() is None:
            process.kill()
            process.wait()

    def _browser_processes(self):
        """The pids of the Chromium processes of this profile: its own flag names it."""
        flag = f"--user-data-dir={self.profile}".encode()
        pids = []
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/cmdline", "rb") as file:
                        if flag in file.read().split(b"\0"):
                            pids.append(int(entry))
                except OSError:
                    pass
        return pids

    def close(self):
        try:
            self.driver.quit()  # ends the browser it started
        finally:
            self._end_service()
            # Whatever of this browser outlived its driver, ended by its pid.
            for pid in self._browser_processes():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


@contextlib.contextmanager
def xvfb(layout=None):
    """An X server of our own on a free display, with its keyboard layout set, ended by its pid."""
    xvfb_program = shutil.which("Xvfb")
    setxkbmap = shutil.which("setxkbmap")
    if not xvfb_program or not setxkbmap:
        skip("Xvfb and setxkbmap (Debian's xvfb, x11-xkb-utils) are not installed")
    read_end, write_end = os.pipe()
    server = subprocess.Popen([xvfb_program, "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as display_pipe:
            number = display_pipe.readline().strip()
        if not number:
            skip("Xvfb did not start")
        display = f":{number}"
        if layout:
            subprocess.run([setxkbmap, "-display", display, layout], check=True, timeout=60)
        yield display
    finally:
        server.kill()
        server.wait()
