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

.PHONY: all deps configure build play play-dev test test-sanitize fuzz bench screenshots format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/quillmoor $(ARGS)

play-dev: deps
	@cmake -S . -B $(BUILD_DIR)-dev -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DQUILLMOOR_DEV_MODE=ON >/dev/null
	@cmake --build $(BUILD_DIR)-dev -j $(JOBS) --target quillmoor
	./$(BUILD_DIR)-dev/quillmoor $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure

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

bench: build
	@bash scripts/run-benches.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/take-screenshots.sh $(BUILD_DIR)

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-dev $(SANITIZE_DIR) $(FUZZ_DIR)
