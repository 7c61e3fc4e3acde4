# Splicora: `make run` and `make test` install what is missing, build and go.
BUILD      ?= build
BUILD_WIN  ?= build-win64
# `make windows` leaves the two programs at $(BUILD_WIN)/src/win32/splicora.exe (x86_64) and
# $(BUILD_WIN32)/src/win32/splicora.exe (i686).
BUILD_WIN32 ?= build-win32
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build run test test-native test-windows windows bench screenshot package clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

test: test-native test-windows

test-native: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-windows: deps
	@bash scripts/test-windows.sh $(BUILD_WIN) $(BUILD_WIN32)

windows: deps
	@bash scripts/build-windows.sh x86_64 $(BUILD_WIN)
	@bash scripts/build-windows.sh i686 $(BUILD_WIN32)
	@echo "Built $(BUILD_WIN)/src/win32/splicora.exe (x86_64) and $(BUILD_WIN32)/src/win32/splicora.exe (i686)"

bench: build
	@bash bench/run.sh $(BUILD)

screenshot: build
	@bash scripts/screenshot.sh $(BUILD)

package: build
	@cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(BUILD_WIN) $(BUILD_WIN32)
