# SPDX-License-Identifier: GPL-3.0-or-later
# Splicora: `make run` and `make test` install what is missing, build and go.
BUILD      ?= build
BUILD_WIN  ?= build-win64
# `make windows` leaves the two programs at $(BUILD_WIN)/src/win32/splicora.exe (x86_64) and
# $(BUILD_WIN32)/src/win32/splicora.exe (i686).
BUILD_WIN32 ?= build-win32
# `make package-windows` leaves the MSI installers and portable zips here.
BUILD_WIN_PACKAGES ?= build-win-packages
WIN_EXE_X64 := $(BUILD_WIN)/src/win32/splicora.exe
WIN_EXE_X86 := $(BUILD_WIN32)/src/win32/splicora.exe
WIN_VERSION_HEADER := $(BUILD_WIN)/generated/splicora_version.h
JOBS       ?= $(shell nproc)
# `make fuzz`: where the fuzz target is built and how long it runs.
BUILD_FUZZ   ?= build-fuzz
FUZZ_SECONDS ?= 600
CMAKE_GEN  := -G Ninja

.PHONY: all deps deps-linux configure build run test test-native test-windows test-windows-packages windows package-windows bench fuzz screenshot screenshot-windows package clean

all: build

# The Linux program's needs only; the tests, benchmarks and Windows programs add theirs with `deps`.
deps-linux:
	@bash scripts/install-deps.sh linux

deps:
	@bash scripts/install-deps.sh all

# The first configure of a build folder takes a while: it shows what it does. Later ones are quiet.
configure: deps-linux
	@if [ -f $(BUILD)/CMakeCache.txt ]; then \
		cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null; \
	else \
		cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links: the tests and benchmarks wait for `make test`.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target splicora
	@bash scripts/run.sh $(BUILD)

# The Windows goals one after the other, even under `make -j`: each builds in the same folders.
test: test-native
	@$(MAKE) --no-print-directory test-windows
	@$(MAKE) --no-print-directory test-windows-packages

test-native: deps build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-windows: deps
	@bash scripts/test-windows.sh $(BUILD_WIN) $(BUILD_WIN32)

windows: deps
	@bash scripts/build-windows.sh x86_64 $(BUILD_WIN)
	@bash scripts/build-windows.sh i686 $(BUILD_WIN32)
	@echo "Built $(BUILD_WIN)/src/win32/splicora.exe (x86_64) and $(BUILD_WIN32)/src/win32/splicora.exe (i686)"

package-windows: windows
	@bash scripts/package-windows.sh $(WIN_VERSION_HEADER) $(BUILD_WIN_PACKAGES) \
		x64=$(WIN_EXE_X64) x86=$(WIN_EXE_X86)

# Installs, upgrades and removes the packages under Wine; the helper reads the installed exe's version.
test-windows-packages: package-windows
	@bash scripts/build-windows.sh x86_64 $(BUILD_WIN) file_version
	@bash tests/packaging/check_windows_packages.sh $(BUILD_WIN_PACKAGES) $(WIN_VERSION_HEADER) \
		$(WIN_EXE_X64) $(WIN_EXE_X86) $(BUILD_WIN)/tests/packaging/file_version.exe $(BUILD_WIN_PACKAGES)/test

bench: deps build
	@bash bench/run.sh $(BUILD)

# The DVD title reader under libFuzzer for FUZZ_SECONDS, then its line coverage; `make test`
# replays the committed corpus (fuzz/corpus) without clang.
fuzz:
	@bash scripts/install-deps.sh fuzz
	@bash scripts/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

screenshot-windows: deps
	@bash scripts/screenshot-windows.sh $(BUILD_WIN)

screenshot: deps build
	@bash scripts/screenshot.sh $(BUILD)

# Only what the package holds: the program (the rest of it comes from the source tree). cpack
# itself installs into its staging folder, where the package target would build every test first.
package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target splicora
	@cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(BUILD_WIN) $(BUILD_WIN32) $(BUILD_WIN_PACKAGES)
