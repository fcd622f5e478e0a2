# Entry points: `make run` and `make test` install what is missing, build, then run.
BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
XVFB      := xvfb-run -a -s "-screen 0 1280x1024x24"
FILE      ?=

.PHONY: all deps configure build run test clean install uninstall

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
	    echo "tevun-editor needs an X display; without one, try: xvfb-run -a $(BUILD_DIR)/tevun-editor $(FILE)"; \
	    exit 1; \
	fi
	@$(BUILD_DIR)/tevun-editor $(if $(FILE),"$(FILE)")

test: build
	@$(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure

PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	@xargs -r rm -f -- < $(BUILD_DIR)/install_manifest.txt

clean:
	@rm -rf $(BUILD_DIR)

.PHONY: bench fuzz screenshot
bench: build
	@$(XVFB) $(BUILD_DIR)/bench/tevun-bench

FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTEVUN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_height_file
	@build-fuzz/fuzz/fuzz_height_file -max_total_time=$(FUZZ_SECONDS) -max_len=4096 fuzz/corpus

screenshot: build
	@$(XVFB) bash scripts/screenshot.sh $(BUILD_DIR)/tevun-editor docs/screenshot.png
