# Splicora: `make run` and `make test` install what is missing, build and go.
BUILD      ?= build
BUILD_WIN  ?= build-win
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build run test test-native test-windows bench screenshot package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links: the tests and benchmarks wait for `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target splicora
	@bash scripts/run.sh $(BUILD)

test: test-native test-windows

test-native: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-windows: deps
	@bash scripts/test-windows.sh $(BUILD_WIN)

bench: build
	@bash bench/run.sh $(BUILD)

screenshot: build
	@bash scripts/screenshot.sh $(BUILD)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(BUILD_WIN)
