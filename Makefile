# Lightbulb: every set-up step behind two commands, `make play` and `make test`.
PRESET ?= dev
JOBS   ?= $(shell nproc 2>/dev/null || echo 2)

# `make fuzz` fuzzes each loader this many seconds (CI: a short run); `make soak` runs this many kills and
# monkey runs of 2000 events from every start this many times (1,008,000 events) under the sanitizers.
FUZZ_SECONDS ?= 10
SOAK_KILLS   ?= 3000
SOAK_SEEDS   ?= 42

# The browser version: its libraries are built once into WEB_CACHE (outside the checkout) and reused;
# `make web-serve` serves build/web/site on WEB_BIND:WEB_PORT.
WEB_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/lightbulb-web
WEB_BIND  ?= 127.0.0.1
WEB_PORT  ?= 8080
WEB_ENV    = LB_WEB_PREFIX=$(WEB_CACHE)/prefix NODE_PATH=/usr/share/nodejs

.PHONY: all deps configure build play test asan bench audio format clean fuzz soak web web-serve web-test \
        screenshots package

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
	$(MAKE) web-test

# The native build checks the content and packs the level bundle the browser version ships.
web: build
	LB_WEB_CACHE=$(WEB_CACHE) JOBS=$(JOBS) ./scripts/web-deps.sh
	test -f build/web/build.ninja || $(WEB_ENV) cmake --preset web
	$(WEB_ENV) cmake --build --preset web -j $(JOBS)
	./scripts/web-stage.sh build/web build/$(PRESET)/src/app/data/levelBundle build/web/site

web-serve: web
	@echo "Lightbulb: http://$(WEB_BIND):$(WEB_PORT)/"
	python3 -m http.server --bind $(WEB_BIND) --directory build/web/site $(WEB_PORT)

# Plays the browser version in headless Chromium (puppeteer-core, which drives the system's chromium);
# LB_WEB_ALL_REPLAYS=1 plays every solution replay too.
web-test: web
	cd tests/web && { [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }
	LB_WEB_ALL_REPLAYS=$(LB_WEB_ALL_REPLAYS) node tests/web/web-test.mjs build/web/site . build/web/shots build/web/tests/web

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

# The store screenshots of every language at both phone sizes, and their contact sheet, into
# build/screenshots (staged by the replays of tools/screenshots).
screenshots: build
	JOBS=$(JOBS) ./tools/screenshots/make-screenshots.sh build/$(PRESET)/src/app/lightbulb \
	  build/$(PRESET)/tools/lb_contact_sheet build/screenshots

# The desktop game as a Debian package, build/release/package/lightbulb_<version>_<arch>.deb: the release
# build of what the install puts in place (not its tests and benchmarks), packed by cpack.
package: deps
	test -f build/release/build.ninja || cmake --preset release
	cmake --build --preset package -j $(JOBS)
	cpack --preset release

# Writes content/audio again with our own generator (tools/audiogen).
audio: deps configure
	cmake --preset $(PRESET) -DLB_BUILD_TOOLS=ON
	cmake --build --preset $(PRESET) -j $(JOBS) --target audio-clips

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
