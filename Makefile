# Thin wrapper over CMake. Every target installs missing packages first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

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

bench: build
	scripts/with-display.sh scripts/bench.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR)
