# The front door: `make run` builds and starts the game, `make test` builds and passes every test.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all run test build configure dependencies clean

all: build

dependencies:
	@sh scripts/install-dependencies.sh

configure: dependencies
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD_DIR).configure.log 2>&1 \
	    || { cat $(BUILD_DIR).configure.log; exit 1; }

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
	    echo "make run: no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2; \
	    exit 1; \
	fi
	./$(BUILD_DIR)/gravlan-zari

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
