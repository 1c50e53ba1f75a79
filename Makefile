# The README's commands. Each one installs what is missing, configures and builds first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
CLANGXX ?= clang++-14
# The sanitizer and fuzzer builds: clang, light optimisation with debug information for
# readable reports, and no benchmarks.
CLANG_BUILD = -DCMAKE_CXX_COMPILER=$(CLANGXX) -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DQUILLMOOR_BUILD_BENCH=OFF

.PHONY: all deps bullet configure build play play-dev test test-dev test-sanitize test-tsan fuzz soak economy bench screenshots format clean web serve-web test-web bench-web

all: build

deps:
	@bash scripts/install-deps.sh

# The release and developer builds link Bullet as static libraries built once from Debian's
# source package into $(NATIVE_CACHE) by scripts/build-bullet.sh (faster than the shared
# libbullet, same results). The sanitizer, TSan and fuzz builds keep Debian's shared Bullet.
NATIVE_CACHE ?= $(or $(QUILLMOOR_NATIVE_CACHE),$(HOME)/.cache/quillmoor-native)
NATIVE_BULLET = -DQUILLMOOR_BULLET_PREFIX=$(NATIVE_CACHE)/prefix

bullet: deps
	@QUILLMOOR_NATIVE_CACHE=$(NATIVE_CACHE) JOBS=$(JOBS) bash scripts/build-bullet.sh

configure: bullet
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(NATIVE_BULLET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone: the tests and benches are not built to play.
play: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillmoor
	./$(BUILD_DIR)/quillmoor $(ARGS)

play-dev: bullet
	@cmake -S . -B $(BUILD_DIR)-dev -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUILLMOOR_DEV_MODE=ON \
		$(NATIVE_BULLET) >/dev/null
	@cmake --build $(BUILD_DIR)-dev -j $(JOBS) --target quillmoor
	./$(BUILD_DIR)-dev/quillmoor $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure

# The developer tools' tests again in a developer build, where the panels show, and a bot's
# first run through them.
test-dev: bullet
	@cmake -S . -B $(BUILD_DIR)-dev -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUILLMOOR_DEV_MODE=ON \
		-DQUILLMOOR_BUILD_BENCH=OFF $(NATIVE_BULLET) >/dev/null
	@cmake --build $(BUILD_DIR)-dev -j $(JOBS) --target quillmoor_tests
	@cd $(BUILD_DIR)-dev && ./quillmoor_tests \
		--gtest_filter='Dev*:Diagnostics*:Screenshot*:AutoplayRunTest.AFirstRun*'

# Every test again under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) $(CLANG_BUILD) -DQUILLMOOR_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@bash scripts/run-sanitized-tests.sh $(SANITIZE_DIR)

# Every fuzzer for FUZZ_SECONDS; findings are left in $(FUZZ_DIR)/fuzz-findings.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) $(CLANG_BUILD) -DQUILLMOOR_FUZZ=ON -DQUILLMOOR_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@bash scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The tests under ThreadSanitizer (clang 14), in a build directory of their own; benches off.
# Any race reported fails the run.
TSAN_DIR ?= $(BUILD_DIR)-tsan
TSAN_FLAGS = -fsanitize=thread -fno-omit-frame-pointer
test-tsan: deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DQUILLMOOR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$(TSAN_FLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target quillmoor_tests
	@cd $(TSAN_DIR) && TSAN_OPTIONS="halt_on_error=1 exitcode=66 suppressions=$(CURDIR)/scripts/tsan.supp $(TSAN_OPTIONS)" ./quillmoor_tests

# The bot plays SOAK_LEVELS levels from a fresh start once per seed, SOAK_JOBS runs at a time;
# each run is bounded in game time and in wall time (SOAK_WALL seconds).
SOAK_LEVELS ?= 1000
SOAK_SEEDS ?= 1 2 3
SOAK_JOBS ?= 1
soak: build
	@bash scripts/soak.sh $(BUILD_DIR) $(SOAK_LEVELS) $(SOAK_JOBS) $(SOAK_SEEDS)

# The stars held and the level each skin becomes affordable at, with videos and without.
ECONOMY_LEVELS ?= 100
ECONOMY_SEEDS ?= 1 2 3
economy: build
	@bash scripts/economy.sh $(BUILD_DIR) $(ECONOMY_LEVELS) $(ECONOMY_SEEDS)

bench: build
	@bash scripts/run-benches.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/take-screenshots.sh $(BUILD_DIR)

# The game for the browser, in $(WEB_DIR): the web libraries come from Debian's source
# packages, built once into $(WEB_CACHE) by scripts/web/build-deps.sh.
WEB_DIR ?= build-web
WEB_CACHE ?= $(or $(QUILLMOOR_WEB_CACHE),$(HOME)/.cache/quillmoor-web)
WEB_PORT ?= 8080
web:
	@QUILLMOOR_WEB_CACHE=$(WEB_CACHE) JOBS=$(JOBS) bash scripts/web/build-deps.sh
	@. scripts/web/env.sh && emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DQUILLMOOR_WEB_PREFIX=$(WEB_CACHE)/prefix >/dev/null
	@. scripts/web/env.sh && cmake --build $(WEB_DIR) -j $(JOBS)

# The web build played in Debian's Chromium, headless, as a phone (scripts/web/test-web.mjs);
# its pictures of the main screen and of a stage go to docs/screenshots/web-*.png. The script
# bounds itself to 4 minutes; timeout is the last resort.
test-web: web
	@bash scripts/web/install-deps.sh --browser
	@timeout --kill-after=10 300 node scripts/web/test-web.mjs $(WEB_DIR) --shots docs/screenshots

# The browser benches in headless Chromium against their goals: the game's page load and
# download, and the physics step in the page against the desktop's (scripts/web/bench-web.sh).
bench-web: web configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillmoor-bench-chunks
	@. scripts/web/env.sh && cmake --build $(WEB_DIR) -j $(JOBS) --target quillmoor_bench_chunks
	@bash scripts/web/install-deps.sh --browser
	@bash scripts/web/bench-web.sh $(WEB_DIR) $(BUILD_DIR)/quillmoor-bench-chunks

# Serves $(WEB_DIR) on 127.0.0.1:$(WEB_PORT) with the headers the game's threads need.
serve-web: web
	python3 scripts/web/serve.py $(WEB_DIR) --port $(WEB_PORT)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-dev $(SANITIZE_DIR) $(FUZZ_DIR)

	rm -rf $(BUILD_DIR) $(BUILD_DIR)-dev $(BUILD_DIR)-tsan
