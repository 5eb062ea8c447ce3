# The two commands of the README: `make run` builds and starts the program on the sample banks,
# `make test` builds and runs every test.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all run test bench deps deps-test build clean

all: build

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/ratko

test: deps-test $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	tools/monkey.sh
	tools/fuzz.sh 20

# Builds and runs the benchmarks of bench/ (load time, memory, terminal bytes); not part of test.
bench: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target ratko_bench
	$(BUILD)/bench/ratko_bench

clean:
	rm -rf $(BUILD)
