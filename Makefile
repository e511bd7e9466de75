# Lightbulb: every set-up step behind two commands, `make play` and `make test`.
PRESET ?= dev
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

# `make fuzz` fuzzes each loader this many seconds (CI: a short run); `make soak` runs this many kills and
# monkey runs of 2000 events from every start this many times (1,008,000 events) under the sanitizers.
FUZZ_SECONDS ?= 10
SOAK_KILLS   ?= 3000
SOAK_SEEDS   ?= 42

.PHONY: all deps configure build play test asan bench audio format clean fuzz soak

all: build

deps:
	@./scripts/install-deps.sh

build/$(PRESET)/build.ninja: | deps
	cmake --preset $(PRESET)

configure: build/$(PRESET)/build.ninja

build: deps configure
	cmake --build --preset $(PRESET) -j $(JOBS)

play: build
	./build/$(PRESET)/src/app/lightbulb $(ARGS)

test: build
	ctest --preset $(PRESET)
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

asan:
	$(MAKE) test PRESET=asan

# The loaders under libFuzzer (clang): every harness over its seeds, then FUZZ_SECONDS each.
fuzz: deps
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz.sh

# The long kill test and monkey, under the address and undefined-behaviour sanitizers.
soak: deps
	$(MAKE) build PRESET=asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/asan/tests/kill_test --kills $(SOAK_KILLS) --jobs $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ./build/asan/tests/monkey --all --events 2000 --seeds $(SOAK_SEEDS) --jobs $(JOBS)

bench: deps
	$(MAKE) build PRESET=release
	./build/release/bench/lightbulb_cost $(ARGS)

# Writes content/audio again with our own generator (tools/audiogen).
audio: deps configure
	cmake --preset $(PRESET) -DLB_BUILD_TOOLS=ON
	cmake --build --preset $(PRESET) -j $(JOBS) --target audio-clips

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
