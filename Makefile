# make test: set up what is missing, build both targets, run each target's tests under
#            Wine in a prefix of its own (the 32-bit ones in a 64-bit prefix, as on 64-bit
#            Windows; on a kernel without 32-bit support they are built only), then
#            fuzz the HTML document model and the editing surface's edits natively, each
#            for a bounded time.
# make bench: build the benchmark and preview programs of both targets (run by hand under
#            Wine, e.g. bash cmake/session.sh build/win64 cmake/wine-run.sh
#            build/win64/bin/htmledit_surface_bench.exe), then build and run the native
#            benchmark of the HTML document model beside libgumbo.
#            `make bench-pad` runs the whole-program benchmark: the real Quillnote.exe beside
#            the bare RichEdit control, timed from another process (BENCH_ARGS="--runs 3
#            open-mail:1024 ..." to choose; by default every input at 1x, 4x and 16x;
#            TARGET=win32 for the 32-bit pad).
# make run:  set up, build, and start Quillnote under Wine (TARGET=win32 for the 32-bit pad).
# make format: apply .clang-format to every C++ file git tracks.
DEPS := $(CURDIR)/build/deps
NATIVE := $(CURDIR)/build/native
FUZZ_SECONDS ?= 45
JOBS ?= $(shell nproc)
TARGET ?= win64

.PHONY: all setup configure build test bench bench-pad run format clean
all: build

setup:
	@bash cmake/setup.sh $(DEPS)

configure: setup
	@for p in win64 win32; do \
	  { [ -f build/$$p/build.ninja ] && grep -qsx 'QUILL_TESTS:BOOL=ON' build/$$p/CMakeCache.txt; } || \
	    cmake --preset $$p >/dev/null || exit 1; \
	done

build: configure
	@cmake --build --preset win64 -j $(JOBS)
	@cmake --build --preset win32 -j $(JOBS)

# The benchmarks are built too, though not run, so that they keep building.
test: build
	@cmake --build --preset win64 -j $(JOBS) --target benchmarks
	@cmake --build --preset win32 -j $(JOBS) --target benchmarks
	@bash cmake/session.sh build/win64 ctest --preset win64 -j $(JOBS)
	@if bash cmake/runs-32bit.sh; then bash cmake/session.sh build/win32 ctest --preset win32 -j $(JOBS); fi
	@JOBS=$(JOBS) bash platform/htmledit/model/native/run-fuzz.sh $(NATIVE) $(FUZZ_SECONDS)

bench: configure
	@cmake --build --preset win64 -j $(JOBS) --target benchmarks
	@cmake --build --preset win32 -j $(JOBS) --target benchmarks
	@grep -qsx "CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)/platform/htmledit/model/native" $(NATIVE)/CMakeCache.txt || rm -rf $(NATIVE)
	@[ -f $(NATIVE)/build.ninja ] || cmake -S platform/htmledit/model/native -B $(NATIVE) -G Ninja \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) --target htmledit_bench
	@$(NATIVE)/htmledit_bench

bench-pad: configure
	@[ "$(TARGET)" != win32 ] || bash cmake/runs-32bit.sh
	@cmake --build --preset $(TARGET) -j $(JOBS) --target pad_program_bench
	@echo "load: $$(cat /proc/loadavg)"
	@echo "figures also in build/$(TARGET)/bench-pad.txt as they come"
	@bash cmake/session.sh build/$(TARGET) bash -c '/usr/lib/wine/wine64 "$$0" "$$@" </dev/null >build/$(TARGET)/bench-pad.txt 2>&1; \
	  rc=$$?; cat build/$(TARGET)/bench-pad.txt; exit $$rc' build/$(TARGET)/bin/pad_program_bench/pad_program_bench.exe $(BENCH_ARGS)

run: build
	@[ "$(TARGET)" != win32 ] || bash cmake/runs-32bit.sh
	@bash cmake/run-pad.sh build/$(TARGET)

format:
	@command -v clang-format >/dev/null || { echo "make format needs clang-format (apt-get install clang-format)"; exit 1; }
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

clean:
	rm -rf build/win64 build/win32 build/native
