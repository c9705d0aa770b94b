# The front door: `make run` builds and starts the game, `make test` builds and passes every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
WINDOWS_DIR ?= build-windows
WEB_DIR ?= build-web

.PHONY: all run test build configure dependencies clean bench bench-configure bench-windows package screenshot \
	fresh-test windows web run-web bench-web

all: build

dependencies:
	@sh scripts/install-dependencies.sh

# The game's warnings are errors in `make test` (a target-specific setting its prerequisites share).
WERROR ?= OFF
test: WERROR = ON

configure: dependencies
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLAN_WERROR=$(WERROR) \
	    > $(BUILD_DIR).configure.log 2>&1 \
	    || { cat $(BUILD_DIR).configure.log; exit 1; }

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the game itself: the tests are built by `make test`.
run: configure
	cmake --build $(BUILD_DIR) --target gravlan-zari -j $(JOBS)
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2; \
	    exit 1; \
	fi
	./$(BUILD_DIR)/gravlan-zari

# The game for 64-bit Windows, cross-built with MinGW-w64: $(WINDOWS_DIR)/gravlan-zari.exe, static,
# needing only system DLLs. The picture table and the icon are made by tools of the normal build,
# which run here; the Win32 tests run under Wine.
windows: configure
	cmake --build $(BUILD_DIR) --target gravlan-picture-pixels gravlan-icon-file -j $(JOBS)
	@cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW64Toolchain.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DGRAVLAN_WERROR=$(WERROR) \
	    -DGRAVLAN_PICTURE_PIXELS_TOOL=$(abspath $(BUILD_DIR))/tools/gravlan-picture-pixels \
	    -DGRAVLAN_ICON_FILE_TOOL=$(abspath $(BUILD_DIR))/tools/gravlan-icon-file \
	    -DGRAVLAN_HOST_BUILD=$(abspath $(BUILD_DIR)) \
	    > $(WINDOWS_DIR).configure.log 2>&1 || { cat $(WINDOWS_DIR).configure.log; exit 1; }
	cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The game as a web page, built with Debian's Emscripten: $(WEB_DIR)/site/ holds index.html, the
# script, the .wasm and the pictures, and $(WEB_DIR) the zip of them. The pictures are written by
# a tool of the normal build, which runs here; the toolkit-neutral tests run under node.
web: configure
	cmake --build $(BUILD_DIR) --target gravlan-picture-pixels gravlan-page-pictures -j $(JOBS)
	@emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/EmscriptenToolchain.cmake) \
	    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
	    -DCMAKE_BUILD_TYPE=Release -DGRAVLAN_WERROR=$(WERROR) \
	    -DGRAVLAN_PICTURE_PIXELS_TOOL=$(abspath $(BUILD_DIR))/tools/gravlan-picture-pixels \
	    -DGRAVLAN_PAGE_PICTURES_TOOL=$(abspath $(BUILD_DIR))/tools/gravlan-page-pictures \
	    > $(WEB_DIR).configure.log 2>&1 || { cat $(WEB_DIR).configure.log; exit 1; }
	cmake --build $(WEB_DIR) -j $(JOBS)

# Serves the page on 127.0.0.1 until Ctrl+C; PORT=8000 by default.
PORT ?= 8000
run-web: web
	@echo "The game is at http://127.0.0.1:$(PORT)/ (Ctrl+C ends the server)"
	python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(WEB_DIR)/site

# Every test twice: in the normal build, then in a second build under AddressSanitizer and
# UndefinedBehaviorSanitizer; then the Windows build's tests under Wine, and the web build's under
# node and in Chromium. The builds come first, so the runs' summaries end the output.
test: build windows web
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLAN_SANITIZE=ON -DGRAVLAN_WERROR=ON \
	    > $(SANITIZE_DIR).configure.log 2>&1 || { cat $(SANITIZE_DIR).configure.log; exit 1; }
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --output-log $(BUILD_DIR).ctest.log
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) --output-log $(SANITIZE_DIR).ctest.log
	ctest --test-dir $(WINDOWS_DIR) --output-on-failure -j $(JOBS) --output-log $(WINDOWS_DIR).ctest.log
	ctest --test-dir $(WEB_DIR) --output-on-failure -j $(JOBS) --output-log $(WEB_DIR).ctest.log
	@echo "normal build:    $$(grep 'tests passed' $(BUILD_DIR).ctest.log)"
	@echo "sanitizer build: $$(grep 'tests passed' $(SANITIZE_DIR).ctest.log)"
	@echo "windows build:   $$(grep 'tests passed' $(WINDOWS_DIR).ctest.log)"
	@echo "web build:       $$(grep 'tests passed' $(WEB_DIR).ctest.log)"

# The Debian package (install with `apt install ./$(BUILD_DIR)/gravlan-zari_*.deb`), a source tarball,
# the Windows downloads that `make windows` makes: the portable zip and the MSI installer, and the
# web page's static files as a zip for any web server.
package: build windows web
	cmake --build $(BUILD_DIR) --target package package_source
	cp $(WINDOWS_DIR)/gravlan-zari-*-windows-x64.zip $(WINDOWS_DIR)/gravlan-zari-*-x64.msi $(BUILD_DIR)/
	cp $(WEB_DIR)/gravlan-zari-*-web.zip $(BUILD_DIR)/

# The README's pictures of a race under way, taken from the real game on a private X server:
# once at scale 1, once at scale 2 (QT_SCALE_FACTOR=2 on a screen twice the size).
screenshot: build
	@mkdir -p docs
	$(BUILD_DIR)/tests/program/race_screenshot docs/screenshot.png
	$(BUILD_DIR)/tests/program/race_screenshot docs/screenshot-hidpi.png 2

# Timings of the game as its package ships it: built with the package's flags, installed stripped
# as the package installs it; writes bench/results.md and prints its table, then the Windows part
# (bench-windows) and the web page's (bench-web). Start-up and keys are measured on one core,
# two cores and every core this runs on; BENCH_CORES names other sets, e.g. BENCH_CORES="one=10 two=10,11 many=10-14". The figures
# of BENCH_BEFORE, an earlier run's samples, stand beside the new ones.
BENCH_CORES ?=
BENCH_BEFORE ?= bench/samples-before-f7da74b.json.gz
bench: bench-configure
	cmake --build $(BENCH_DIR) --target benchmarks -j $(JOBS)
	@rm -rf $(BENCH_DIR)/installed
	@cmake --install $(BENCH_DIR) --strip --prefix $(abspath $(BENCH_DIR))/installed > $(BENCH_DIR)/install.log
	python3 bench/run_bench.py --build $(BENCH_DIR) --output bench/results.md --notes bench/closing_notes.md \
	    $(foreach set,$(BENCH_CORES),--cores $(set)) $(if $(BENCH_BEFORE),--before $(BENCH_BEFORE))
	@$(MAKE) --no-print-directory bench-windows
	@$(MAKE) --no-print-directory bench-web

bench-configure:
	@sh scripts/install-dependencies.sh scripts/dependencies.txt scripts/bench-dependencies.txt
	@mkdir -p $(BENCH_DIR)
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVLAN_BENCHMARKS=ON \
	    > $(BENCH_DIR)/configure.log 2>&1 || { cat $(BENCH_DIR)/configure.log; exit 1; }

# The .exe's start-up under Wine against the Windows floor, timed by the bench build's outside
# probe, and its stripped size; writes bench/results-windows.md and prints its table.
bench-windows: bench-configure windows
	cmake --build $(BENCH_DIR) --target outside_probe -j $(JOBS)
	python3 bench/windows_startup.py --windows-build $(WINDOWS_DIR) --probe $(BENCH_DIR)/bench/outside_probe \
	    --output bench/results-windows.md --notes bench/closing_notes-windows.md

# The page's start-up in headless Chromium against the web floor page, and the bytes it sends
# gzipped; writes bench/results-web.md and prints it.
bench-web: web
	/usr/bin/python3 bench/web_startup.py --site $(WEB_DIR)/site --output bench/results-web.md

# The README's claim on a brand-new Debian 12 root: only git and make, then `make test` (needs root,
# downloads packages; not part of CI). FRESH_TARGET=bench proves the benchmark's list the same way.
FRESH_TARGET ?= test
fresh-test:
	@sh scripts/fresh-test.sh $(FRESH_TARGET)

# Every build folder and every log beside them.
clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(WINDOWS_DIR) $(WEB_DIR) \
	    $(WEB_DIR).configure.log $(WEB_DIR).ctest.log \
	    $(BUILD_DIR).configure.log $(BUILD_DIR).ctest.log \
	    $(WINDOWS_DIR).configure.log $(WINDOWS_DIR).ctest.log \
	    $(SANITIZE_DIR).configure.log $(SANITIZE_DIR).ctest.log
