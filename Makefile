# Thin wrappers around CMake. `make play` and `make test` do all the set-up.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test test-sanitize test-reliability test-reliability-long play web play-web bench bench-server format clean

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTOLKA_SANITIZE=ON
	cmake --build $(BUILD)-sanitize -j$(JOBS)
	ctest --test-dir $(BUILD)-sanitize --output-on-failure -j$(JOBS)

# Load, SIGKILL, outages, slow clients, ThreadSanitizer, fuzzing and the soak, with a table at
# the end (docs/reliability.md). CI runs the short form; the long one takes about an hour.
test-reliability: build
	scripts/install-deps --reliability
	tests/reliability/run $(BUILD)

test-reliability-long: build
	scripts/install-deps --reliability
	tests/reliability/run --long $(BUILD)

play: build
	scripts/play $(BUILD)

# The browser build (scripts/web-build; the libraries are built once into $(BUILD)/web-prefix).
web: build
	scripts/web-build $(BUILD)

play-web: web
	scripts/play-web $(BUILD)

bench:
	scripts/install-deps --bench
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j$(JOBS)
	scripts/run-benchmarks $(BUILD)

# The server's table beside nginx (docs/performance.md), in a Release build of its own.
bench-server:
	scripts/install-deps --bench
	cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD)-release -j$(JOBS) --target tolka-server tolka-loadgen tolka-bench-server tolka-bench-fill
	bench/server/run.sh $(BUILD)-release

format:
	find runtime game server art tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
