# The two commands of the README: `make run` builds and starts the program on the sample banks,
# `make test` builds and runs every test (the Windows build's too, under wine, where the cross
# compiler is installed). `make windows` cross-builds ratko.exe and its zip in build-win/.
# `make web` builds the web page in build-web/ (Emscripten), `make serve` serves it on localhost.

BUILD ?= build
WINDOWS_BUILD ?= build-win
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
# Debian's emcc runs its JavaScript tools with the node modules of Debian's packages.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
MINGW_CXX = x86_64-w64-mingw32-g++-posix

.PHONY: all run test bench deps deps-test deps-windows build windows windows-build clean deps-web web web-build serve

all: build

deps:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

deps-windows:
	@tools/install-deps.sh windows

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/ratko

windows: deps-windows windows-build

windows-build:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test: deps-test $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -DRATKO_WEB_BUILD=$(abspath $(WEB_BUILD)) -DRATKO_WINDOWS_BUILD=$(abspath $(WINDOWS_BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	@if command -v emcc >/dev/null 2>&1; then $(MAKE) --no-print-directory web-build WEB_TARGETS="ratko web-page ratko-script"; \
	else echo "No emcc: the web build and its tests are skipped"; fi
	@if command -v $(MINGW_CXX) >/dev/null 2>&1; then $(MAKE) --no-print-directory windows-build; \
	else echo "No $(MINGW_CXX): the Windows build and its tests are skipped"; fi
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@grep -h -E "time to the first screen|idle task time|key-to-screen latency" $(BUILD)/Testing/Temporary/LastTest.log 2>/dev/null | sed 's/^/web page: /' || true
	tools/monkey.sh
	tools/fuzz.sh 20

# Builds and runs the benchmarks of bench/ (load time, memory, terminal bytes); not part of test.
bench: deps $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target ratko_bench
	$(BUILD)/bench/ratko_bench

# The web page: the sealed sample data of the native build packed with the program built by emcc.
deps-web:
	@tools/install-deps.sh web

web: deps-web $(BUILD)/CMakeCache.txt web-build

WEB_TARGETS ?= ratko web-page
web-build:
	cmake --build $(BUILD) -j $(JOBS) --target sealed-data
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DRATKO_NATIVE_BUILD=$(abspath $(BUILD)) >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target $(WEB_TARGETS)

serve: web
	@echo "ratko: http://localhost:$(WEB_PORT)/ (Ctrl+C ends)"
	cd $(WEB_BUILD) && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

clean:
	rm -rf $(BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)
