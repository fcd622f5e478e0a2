# Entry points: `make run` and `make test` install what is missing, build, then run.
BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
# -noreset: by default the X server resets when its last client leaves, and a test that connects
# during the reset is refused ("Can't open display"), as happened between end-to-end tests.
XVFB      := xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
# Room for a full-HD window: the benchmarks', and under wine, which keeps a window within the
# screen, the tests'.
BENCH_XVFB := xvfb-run -a -s "-screen 0 1920x1200x24 -noreset"
# The Windows suite's displays are looked for from another number on, so that it can start beside
# the Linux suite: `xvfb-run -a` takes the first number without a lock file, and two started
# at once can pick the same one.
WINDOWS_XVFB := xvfb-run -a -n 150 -s "-screen 0 1920x1200x24 -noreset"
FILE      ?=
# Warnings are errors in every build made here; a packager's plain `cmake` leaves them warnings.
WERROR    := -DTEVUN_WERROR=ON
# Test programs compiled in batches of files (CMakeLists.txt), in every build here but lint's.
UNITY     := -DTEVUN_UNITY_TESTS=ON

.PHONY: all deps configure build run check test test-sanitize clean install uninstall package

all: build

deps:
	@bash scripts/install-deps.sh build test package

# TEVUN_PACKAGE: the pixel icons and manual pages as well, so that the plain suite checks the
# Debian package; the sanitizer build below makes no package.
LINUX_CMAKE := -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) -DTEVUN_PACKAGE=ON
configure: deps
	@cmake -S . -B $(BUILD_DIR) $(LINUX_CMAKE) $(UNITY) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ]; then \
	    echo "tevun-editor needs an X display; without one, try: xvfb-run -a $(BUILD_DIR)/tevun-editor$(if $(FILE), "$(FILE)")"; \
	    exit 1; \
	fi
	@$(BUILD_DIR)/tevun-editor $(if $(FILE),"$(FILE)")

SANITIZE_DIR ?= build-sanitize
# LeakSanitizer's own tracer crashed now and then at exit ("Tracer caught signal 11" in
# ScanRangeForPointers), scanning the thread-local storage of threads that GTK's file chooser,
# its accessibility bridge and llvmpipe start and stop (GCC's and clang's runtimes alike; up to
# 3 of 16 tests on a loaded machine). With use_tls=0 it does not scan thread-local storage: no
# crash in over 300 test runs. That only removes roots, so it can report more, never less; the
# loader's own thread-local allocations are listed in lsan.supp. Single-threaded llvmpipe (same
# pixels) and no accessibility bridge keep the thread churn down as well.
SANITIZE_ENV := LP_NUM_THREADS=0 NO_AT_BRIDGE=1 ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0:use_tls=0 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The plain suite only, for quick work; `make test` is the full gate.
check: build
	@$(XVFB) ctest --test-dir $(BUILD_DIR) --output-on-failure

test: check
	@$(MAKE) --no-print-directory test-sanitize

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer: at -O1, as
# the sanitizers' own guide advises, with line tables only (-g1), which is all their reports
# name, and without the benchmarks, which it does not run.
SANITIZE_FLAGS := -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DTEVUN_BENCH=OFF
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVUN_SANITIZE=ON $(SANITIZE_FLAGS) \
	    $(WERROR) $(UNITY) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@$(SANITIZE_ENV) $(XVFB) ctest --test-dir $(SANITIZE_DIR) --output-on-failure

PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	@xargs -r rm -f -- < $(BUILD_DIR)/install_manifest.txt

# Every time a package records (its files' times, the Windows programs' headers) is the last
# commit's, so that two builds of one commit give the same bytes; outside a git work tree (a
# source archive), the date of the changelog's latest entry, as Debian's own builds take it.
SOURCE_DATE_EPOCH ?= $(shell if [ -e .git ]; then git log -1 --format=%ct; \
                             else dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp; fi)
package windows-package windows-test release: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)

# build/tevun-editor_VERSION_ARCH.deb. CPack gives the .deb's three members the mode the umask
# leaves them, where dpkg-deb writes 644 whatever it is.
package: build
	@umask 022 && cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)

clean:
	@rm -rf $(BUILD_DIR)

.PHONY: bench fuzz screenshot lint
bench: build
	@$(BENCH_XVFB) $(BUILD_DIR)/bench/tevun-bench
	@$(BENCH_XVFB) $(BUILD_DIR)/bench/startup/tevun-startup-bench

FUZZ_SECONDS ?= 60
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTEVUN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_height_file fuzz_height_file_toolkit fuzz_paste_text
	@build-fuzz/fuzz/fuzz_height_file -max_total_time=$(FUZZ_SECONDS) -max_len=4096 fuzz/corpus
	@build-fuzz/fuzz/fuzz_paste_text -max_total_time=$(FUZZ_SECONDS) -max_len=4096 fuzz/corpus-paste

screenshot: build
	@$(XVFB) bash scripts/screenshot.sh $(BUILD_DIR)/tevun-editor docs/screenshot.png

# clang-tidy needs only the compile commands, which configuring writes: the plain build's,
# each file alone, in a folder of its own, so that the linters can run beside a build (.ci/run).
LINT_DIR ?= build-lint
lint: deps
	@cmake -S . -B $(LINT_DIR) $(LINUX_CMAKE) >/dev/null
	@bash scripts/lint.sh $(LINT_DIR)

# The Windows program, cross-built with mingw-w64 against the toolkit's MSW port, which
# scripts/windows-toolkit.sh builds once from Debian's source package into a cache outside the
# tree; the test suite for Windows runs under wine on a virtual display.
.PHONY: windows-deps windows-caches windows windows-test windows-package
WINDOWS_DIR ?= build-windows
# The version, as project() in CMakeLists.txt sets it, names the packages.
VERSION := $(shell sed -n 's/^project.[A-Za-z]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
WINDOWS_SETUP = $(WINDOWS_DIR)/tevun-editor-$(VERSION)-setup.exe
WINDOWS_ZIP = $(WINDOWS_DIR)/tevun-editor-$(VERSION)-windows.zip
# tevun-export.exe as well where the packages carry it (asked when the line runs, after the build).
WINDOWS_PROGRAMS = tevun-editor $$(test -f $(WINDOWS_DIR)/windows/programs/tevun-export.exe && echo tevun-export)
WINDOWS_CMAKE = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
                -DTEVUN_BENCH=OFF $(WERROR) $(UNITY) -DwxWidgets_CONFIG_EXECUTABLE=$$wx/bin/wx-config
# A private wine prefix; no prompts to install wine's .NET and HTML engines.
# No desktop entries written into this machine's home either (winemenubuilder).
WINE_ENV := WINEPREFIX=$(CURDIR)/$(WINDOWS_DIR)/wine WINEDEBUG=-all \
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's server and its helpers outlive a program for a while, bound to the display they started
# on: one left from an earlier run would serve this run from a display that is gone. So none is
# left before, and this run's ends with the display it has.
WINE_RUN := wineserver -k 2>/dev/null; wine "$$0"; status=$$?; wineserver -w; exit $$status;

windows-deps:
	@bash scripts/install-deps.sh build windows package

# The toolkit and GoogleTest for Windows, built into their caches if they are not there yet.
windows-caches: windows-deps
	@bash scripts/windows-toolkit.sh >/dev/null && bash scripts/windows-googletest.sh >/dev/null

windows: windows-deps
	@wx=$$(bash scripts/windows-toolkit.sh) && \
	    cmake -S . -B $(WINDOWS_DIR) $(WINDOWS_CMAKE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target tevun-editor
	@echo "built $(WINDOWS_DIR)/tevun-editor.exe"

windows-test: windows-deps
	@wx=$$(bash scripts/windows-toolkit.sh) && gtest=$$(bash scripts/windows-googletest.sh) && \
	    cmake -S . -B $(WINDOWS_DIR) $(WINDOWS_CMAKE) -DBUILD_TESTING=ON \
	        -DGTest_DIR=$$gtest/lib/cmake/GTest >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target tevun-editor tevun_tests tevun_logic_tests \
	    tevun-screen-probe tevun-msaa-client
	@$(WINE_ENV) $(WINDOWS_XVFB) sh -c '$(WINE_RUN)' $(WINDOWS_DIR)/tests/tevun_logic_tests.exe
	@$(WINE_ENV) $(WINDOWS_XVFB) sh -c '$(WINE_RUN)' $(WINDOWS_DIR)/tests/tevun_tests.exe
	@$(WINE_ENV) $(WINDOWS_XVFB) bash tests/windows_screen_test.sh $(WINDOWS_DIR)/tevun-editor.exe \
	    $(WINDOWS_DIR)/tests/tevun-screen-probe.exe data/sample-heights.txt
	@$(WINE_ENV) $(WINDOWS_XVFB) bash tests/windows_msaa_test.sh $(WINDOWS_DIR)/tevun-editor.exe \
	    $(WINDOWS_DIR)/tests/tevun-msaa-client.exe
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-package
	@$(WINDOWS_XVFB) bash tests/windows_package_test.sh $(WINDOWS_SETUP) $(WINDOWS_ZIP) $(WINDOWS_PROGRAMS)

# The installer and the portable zip of `make windows`'s programs.
windows-package: windows-deps
	@wx=$$(bash scripts/windows-toolkit.sh) && \
	    cmake -S . -B $(WINDOWS_DIR) $(WINDOWS_CMAKE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS) --target windows-package
	@echo "built $(WINDOWS_SETUP) and $(WINDOWS_ZIP)"

# `make release`: every package, the sources, and their checksums, in release/.
RELEASE_DIR ?= release
.PHONY: release
release: package windows-package
	@rm -rf $(RELEASE_DIR) && mkdir -p $(RELEASE_DIR)
	@cp $(BUILD_DIR)/tevun-editor_$(VERSION)_$$(dpkg --print-architecture).deb $(WINDOWS_SETUP) $(WINDOWS_ZIP) \
	    $(RELEASE_DIR)/
	@git archive --format=tar.gz --prefix=tevun-editor-$(VERSION)/ -o $(RELEASE_DIR)/tevun-editor-$(VERSION).tar.gz HEAD
	@cd $(RELEASE_DIR) && sha256sum -- * > SHA256SUMS && cat SHA256SUMS

# Before a release: this commit's packages built twice, in two fresh clones at different paths,
# with a different umask, time zone and locale, and compared byte for byte (not part of `make
# test`: it builds everything twice, without ccache).
.PHONY: reproducible-check
reproducible-check:
	@bash scripts/install-deps.sh build test package windows reproducible
	@bash scripts/reproducible-check.sh
