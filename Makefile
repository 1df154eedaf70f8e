# Two entry points: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
GEN ?= $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

RELEASE_DIR := build/release
TEST_DIR := build/test
ASAN_DIR := build/asan

.PHONY: play test test-asan bench fuzz deps build-release build-test clean install deb

deps:
	@bash scripts/install-deps.sh


build-release: deps
	@test -f $(RELEASE_DIR)/CMakeCache.txt || cmake -S . -B $(RELEASE_DIR) -G "$(GEN)" -DCMAKE_BUILD_TYPE=Release -DODEN_TESTS=OFF -DODEN_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

play: build-release
	./$(RELEASE_DIR)/oden $(ARGS)

build-test: deps
	@test -f $(TEST_DIR)/CMakeCache.txt || cmake -S . -B $(TEST_DIR) -G "$(GEN)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DODEN_BENCH=OFF -DODEN_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	@if [ -f $(WEB_DIR)/index.html ]; then $(MAKE) --no-print-directory web-test; fi

test-asan: deps
	@test -f $(ASAN_DIR)/CMakeCache.txt || cmake -S . -B $(ASAN_DIR) -G "$(GEN)" -DCMAKE_BUILD_TYPE=Debug -DODEN_SANITIZE=ON -DODEN_BENCH=OFF -DODEN_WERROR=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# The game as a desktop program: under PREFIX, or as a Debian package in build/release.
PREFIX ?= /usr/local
install: build-release
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

deb: build-release
	cd $(RELEASE_DIR) && cpack -G DEB

bench: build-release
	./$(RELEASE_DIR)/oden_bench

# The libFuzzer targets (clang only) of the codec and the master-data loader, built on their
# own; FUZZ_SECONDS bounds each run.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	@test -f $(FUZZ_DIR)/CMakeCache.txt || cmake -S fuzz -B $(FUZZ_DIR) -G "$(GEN)" -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	mkdir -p $(FUZZ_DIR)/corpus
	./$(FUZZ_DIR)/nrbf_fuzz -dict=fuzz/nrbf.dict -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=1024 \
		-artifact_prefix=$(FUZZ_DIR)/ $(FUZZ_DIR)/corpus fuzz/corpus
	mkdir -p $(FUZZ_DIR)/corpus_master_data
	./$(FUZZ_DIR)/master_data_fuzz -dict=fuzz/master_data.dict -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 \
		-artifact_prefix=$(FUZZ_DIR)/master_data- $(FUZZ_DIR)/corpus_master_data fuzz/corpus_master_data

clean:
	rm -rf build

# The game in a web page (Debian's emscripten), in build/web: the libraries from Debian's
# sources (scripts/web-deps.sh, kept until their pins change), pictures and sounds drawn by
# a host build, fonts cut to the texts' characters. `make web-serve` shows it on this machine.
WEB_DIR := build/web
WEB_CMAKE := build/web-cmake
WEB_HOST := build/web-host
WEB_PACK := build/web-pack
WEB_PORT ?= 8080
export NODE_PATH ?= /usr/share/nodejs
.PHONY: web web-deps web-serve web-test
web-deps:
	@bash scripts/install-deps.sh --web

web: web-deps
	bash scripts/web-deps.sh
	@test -f $(WEB_HOST)/CMakeCache.txt || cmake -S . -B $(WEB_HOST) -G "$(GEN)" -DCMAKE_BUILD_TYPE=Release -DODEN_TESTS=OFF -DODEN_BENCH=OFF
	cmake --build $(WEB_HOST) -j $(JOBS) --target art sound
	bash scripts/web-pack.sh $(WEB_HOST)/assets/Resources $(WEB_PACK)
	@test -f $(WEB_CMAKE)/CMakeCache.txt || emcmake cmake -S . -B $(WEB_CMAKE) -G "$(GEN)" -DCMAKE_BUILD_TYPE=Release -DODEN_WEB_PACK=$(abspath $(WEB_PACK))
	cmake --build $(WEB_CMAKE) -j $(JOBS) --target oden_web
	rm -rf $(WEB_DIR) && mkdir -p $(WEB_DIR) && cp $(WEB_CMAKE)/out/index.html $(WEB_CMAKE)/out/index.js $(WEB_CMAKE)/out/index.wasm $(WEB_CMAKE)/out/index.data $(WEB_DIR)/
	@du -cb $(WEB_DIR)/* | awk '{printf "web: %-24s %8.1f KiB\n", $$2, $$1/1024}'

# The browser test on the current web build; SHOTS=DIR keeps its screenshots.
web-test: web-deps
	node tests/web/browser_test.mjs $(WEB_DIR)

web-serve:
	@test -f $(WEB_DIR)/index.html || { echo "no web build: run make web first"; exit 1; }
	@echo "serving $(WEB_DIR) on http://127.0.0.1:$(WEB_PORT)/"
	/usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_DIR)
