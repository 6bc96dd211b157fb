# Two commands for a fresh Debian 12 machine (see README.md):
#   make run    build and run the game on the sample data
#   make test   build and run every test
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# How ctest runs a test program's tests (see KORVA_TEST_PROCESSES in
# CMakeLists.txt): each test in a process of its own, so that -R picks single
# tests, or a GoogleTest suite to a process, as CI and the sanitizer build run
# them. `make test TEST_PROCESSES=suite` runs the tests as CI does.
TEST_PROCESSES ?= test
SANITIZE_TEST_PROCESSES ?= suite
# The sample-data run is a developer's run: the grave-accent key opens the
# console. RUN_ARGS= starts the program as a player would.
RUN_ARGS ?= -qorp
# ccache (when installed) shares compiled objects between checkouts: paths are
# hashed relative to the build folder, not by where the checkout lives.
export CCACHE_BASEDIR ?= /
export CCACHE_NOHASHDIR ?= 1
# The test programs include a precompiled header: ccache caches those
# compiles only when told it cannot see the macros and time stamps behind it.
export CCACHE_SLOPPINESS ?= pch_defines,time_macros

.PHONY: run test check deps configure build program sanitize-build sanitize-test soak fuzz clean

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_TEST_PROCESSES=$(TEST_PROCESSES)

# Everything: the program, the tests, the benchmarks and the fuzz replays.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The program alone, for make run.
program: configure
	cmake --build $(BUILD) -j$(JOBS) --target korva

# A first run starts from the configuration shipped with the sample data:
# the default settings and the texts of the menus (engine variables).
run: program
	@[ -f save/config.ini ] || { mkdir -p save && cp data/misc/config.ini save/config.ini; }
	$(BUILD)/app/korva $(RUN_ARGS)

test: build
	scripts/run-tests.sh $(BUILD)

# The fences: system library headers only in platform/, includes along the
# layer order, every file as .clang-format writes it.
check:
	scripts/check-fences.sh

# The tests again with AddressSanitizer and UndefinedBehaviorSanitizer, built
# by clang: it builds the instrumented code in two thirds of GCC's time, and
# the instrumented tests run a little faster.
sanitize-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKORVA_SANITIZE=ON -DKORVA_BENCH=OFF \
		-DKORVA_TEST_PROCESSES=$(SANITIZE_TEST_PROCESSES)
	cmake --build $(ASAN_BUILD) -j$(JOBS)

sanitize-test: sanitize-build
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
		scripts/run-tests.sh $(ASAN_BUILD)

# The soak test's full run: an hour of game time (108,000 ticks) of the
# sample game under random input, headless; `make test` runs a short one.
# SEED=n repeats the random player of an earlier run.
soak: build
	KORVA_SOAK_TICKS=108000 KORVA_SOAK_SEED=$(SEED) $(BUILD)/tests/korva_soak_tests

# libFuzzer programs (clang), for fuzzing runs outside CI:
#   build-fuzz/fuzz/variable_block_fuzz fuzz/corpus/variable_block
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVA_FUZZ=ON -DKORVA_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target korva_fuzz_programs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
