"""A real keyboard under a French layout: Chromium on an X server of the test's own, set to AZERTY
with setxkbmap, the keys sent by X key code through XTest. The key that bears A (where a US
keyboard has Q) moves the blue car; the key at the US A's place, which bears Q here, does not."""

import argparse
import ctypes
import ctypes.util
import os
import sys
import time

import page_session


class XTest:
    """Key codes and pointer moves into one X display, as a keyboard and a mouse would send them."""

    def __init__(self, display):
        x11_name, xtst_name = ctypes.util.find_library("X11"), ctypes.util.find_library("Xtst")
        if not x11_name or not xtst_name:
            page_session.skip("libX11 and libXtst (Debian's libx11-6, libxtst6) are not installed")
        self.x11, self.xtst = ctypes.CDLL(x11_name), ctypes.CDLL(xtst_name)
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open the X display {display}")

    def key_code_bearing(self, letter):
        return self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(letter.encode()))

    def tap(self, key_code):
        for press in (1, 0):
            self.xtst.XTestFakeKeyEvent(self.display, key_code, press, 0)
            self.x11.XSync(self.display, 0)

    def point_at(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XSync(self.display, 0)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def car_steps(driver, car):
    return driver.execute_script(
        "var e = document.querySelector('.view [aria-label=\"' + arguments[0] + '\"]');"
        "return e.getAttribute('aria-valuenow');", car)


def wait_for_steps(driver, car, steps):
    """Whether the car's value reaches `steps`; a generous bound only against a lost key."""
    return driver.execute_async_script(
        "var car = arguments[0], steps = arguments[1], done = arguments[2], end = performance.now() + 20000;"
        "(function poll() { var e = document.querySelector('.view [aria-label=\"' + car + '\"]');"
        " if (e.getAttribute('aria-valuenow') === steps) done(true);"
        " else if (performance.now() > end) done(false); else setTimeout(poll, 10); })();", car, str(steps))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    arguments = parser.parse_args()
    started = time.monotonic()
    with page_session.xvfb("fr") as display, page_session.served(arguments.site) as url:
        xtest = XTest(display)
        try:
            environment = {**os.environ, "DISPLAY": display}
            environment.pop("WAYLAND_DISPLAY", None)
            with page_session.Browser(headless=False, environment=environment) as browser:
                driver = browser.driver
                driver.get(url)
                driver.execute_async_script(
                    "var done = arguments[0]; (function wait() { if (window.gravlanFirstFrame !== undefined) done();"
                    " else setTimeout(wait, 20); })();")
                # The server's focus follows the pointer on a bare X server: over the page.
                xtest.point_at(450, 300)
                key_a, us_a_place = xtest.key_code_bearing("a"), 38
                print(f"under fr, the key that bears A has X key code {key_a}")
                failures = []
                if key_a == us_a_place:
                    failures.append("setxkbmap fr left A at the US place")
                xtest.tap(key_a)
                if not wait_for_steps(driver, "Синяя машина", 1):
                    failures.append(f"the key that bears A left the blue car at {car_steps(driver, 'Синяя машина')}")
                # The key at the US A's place, then K: once the red car has moved, the key before it
                # has been handled too.
                xtest.tap(us_a_place)
                xtest.tap(xtest.key_code_bearing("k"))
                if not wait_for_steps(driver, "Красная машина", 1):
                    failures.append("the key that bears K did not move the red car")
                if car_steps(driver, "Синяя машина") != "1":
                    failures.append("the key at the US A's place, which bears Q, moved the blue car")
                shown = driver.execute_script("return navigator.keyboard ? 'layout map' : 'no layout map'")
                print(f"Chromium here has {shown}; {time.monotonic() - started:.1f} s")
        finally:
            xtest.close()
    for failure in failures:
        print("FAIL", failure)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
