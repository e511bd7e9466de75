# Lightbulb: every set-up step behind two commands, `make play` and `make test`.
PRESET ?= dev
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build play test asan bench audio format clean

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

asan:
	$(MAKE) test PRESET=asan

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
