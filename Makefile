# Thin wrapper over CMake. Every target installs missing packages first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench asan screenshots install package pot clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd $(BUILD_DIR)/game && ./corvalen

test: build
	scripts/with-display.sh ctest --test-dir $(BUILD_DIR) --output-on-failure

# Installs into /usr/local unless PREFIX says otherwise (`sudo make install`, `make install PREFIX=~/.local`).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# corvalen_<version>_amd64.deb in the build folder, copied next to this Makefile.
package: build
	cd $(BUILD_DIR) && cpack -G DEB
	cp $(BUILD_DIR)/corvalen_*.deb .

# po/corvalen.pot afresh from the window texts the sources mark for translation.
pot:
	scripts/write-pot.sh

# The timedemo's largest window needs a screen of at least 1920x1080.
bench: build
	XVFB_SCREEN=1920x1080x24 scripts/with-display.sh scripts/bench.sh $(BUILD_DIR)

# Plays a scripted session of the built game under Xvfb and writes the README's PNGs into docs/screenshots/.
screenshots: build
	scripts/with-display.sh scripts/screenshots.sh $(BUILD_DIR)

# The whole suite (the built game's end-to-end runs included) under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer. Reports go to files, so one from a child
# process whose exit status a test does not check still fails the run (LeakSanitizer's warnings
# about threads it could not stop in forked death-test children are not reports). The preloaded
# library keeps the GL driver loaded until the leak check (see its source).
ASAN_DIR ?= build-asan
SANITIZER_LOGS = $(CURDIR)/$(ASAN_DIR)/sanitizer-logs
GL_DRIVER_KEEPER = $(CURDIR)/$(ASAN_DIR)/keep_gl_driver_loaded.so
asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVALEN_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	$(CC) -shared -fPIC -o $(GL_DRIVER_KEEPER) tests/sanitizer/keep_gl_driver_loaded.c -ldl
	rm -rf $(SANITIZER_LOGS) && mkdir -p $(SANITIZER_LOGS)
	LD_PRELOAD=$(GL_DRIVER_KEEPER) \
	ASAN_OPTIONS=log_path=$(SANITIZER_LOGS)/asan:verify_asan_link_order=0 \
	UBSAN_OPTIONS=log_path=$(SANITIZER_LOGS)/ubsan:print_stacktrace=1 \
	scripts/with-display.sh ctest --test-dir $(ASAN_DIR) --output-on-failure; status=$$?; \
	reports=$$(grep -lE 'ERROR: |runtime error: ' $(SANITIZER_LOGS)/* 2>/dev/null); \
	if [ -n "$$reports" ]; then cat $$reports; echo "Sanitizer reports above."; status=1; fi; \
	exit $$status

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) corvalen_*.deb
