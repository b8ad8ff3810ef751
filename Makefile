# Front door: `make run` and `make test` set up a fresh Debian 12 or 13 machine, build and go.
# CMake does the real work in build/.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# What building and running the game needs, and what the tests, the Windows build, the
# package and the checks need beside it; by names that Debian 12 and 13 both have (unversioned
# where Debian has a name that follows its default compiler).
GAME_PACKAGES := make g++ cmake ninja-build pkg-config \
                 qt6-base-dev qt6-translations-l10n libgl-dev libfontconfig-dev libxcb1-dev \
                 fonts-dejavu-core
TEST_PACKAGES := $(GAME_PACKAGES) \
                 qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev \
                 xvfb xauth xdotool xclip x11-utils imagemagick libx11-dev libxdamage-dev dbus-daemon \
                 openbox qt6-gtk-platformtheme at-spi2-core python3-pyatspi \
                 sway grim wl-clipboard qt6-wayland xwayland libwayland-dev libxkbcommon-dev wayland-protocols \
                 desktop-file-utils appstream binutils-mingw-w64-i686 \
                 dpkg-dev file time \
                 clang libclang-rt-dev libtsan2 \
                 g++-mingw-w64-x86-64-posix wine64 nsis \
                 lintian \
                 mmdebstrap rsync qemu-user

.PHONY: all setup setup-game game configure build check test windows-qt windows-build windows-test windows-package \
        tsan sanitize fuzz clang test-debian13 test-first-day test-parts run bench package clean

all: build

# Installs what is missing of a package list (1), with apt-get's options (2): through sudo when
# not root. Without apt, names the packages and stops.
define install_missing
@missing=""; \
for p in $(1); do \
  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed' \
    || missing="$$missing $$p"; \
done; \
if [ -n "$$missing" ]; then \
  if ! command -v apt-get >/dev/null 2>&1; then \
    echo "Lampiro needs these Debian packages (or their equivalents):$$missing"; \
    echo "This system has no apt-get: please install them and run make again."; \
    exit 1; \
  fi; \
  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
  echo "Installing:$$missing"; \
  $$sudo apt-get update -qq && \
  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $(2) $$missing; \
fi
endef

# A player's set-up: the game alone. Recommended packages stay out: they would bring GTK and
# image libraries that neither the build nor the game uses.
setup-game:
	$(call install_missing,$(GAME_PACKAGES),--no-install-recommends)

# A maintainer's: every layer, the Windows build, the package and the checks. sway refuses
# root, so a root's Wayland cases run it as a system user without login or home, made here once.
setup:
	$(call install_missing,$(TEST_PACKAGES))
	@[ "$$(id -u)" -ne 0 ] || id -u lampiro-compositor >/dev/null 2>&1 || \
	  useradd --system --user-group --no-create-home --home-dir /nonexistent \
	          --shell /usr/sbin/nologin --comment "Lampiro's test compositor" lampiro-compositor

# The game without the test layers; a build folder configured for tests before keeps them, and
# only the game is built here.
game: setup-game
	@[ -f $(BUILD_DIR)/build.ninja ] || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) --target lampiro

# With the tests, also in a folder that `make game` configured without them.
configure: setup
	@[ -f $(BUILD_DIR)/build.ninja ] && ! grep -qx 'BUILD_TESTING:BOOL=OFF' $(BUILD_DIR)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=ON

build: configure
	cmake --build $(BUILD_DIR)

# Cases run side by side, one per core: each has its own X server, compositor, bus and scratch
# folder. The Wine cases stay one at a time (make windows-test).
TEST_JOBS ?= $(shell nproc)

# The quick loop for a developer: build and every ctest case, nothing else; the Windows game's
# cases (label wine) come with make windows-test.
check: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -LE wine -j $(TEST_JOBS)

# The full run that CI uses, part by part; .ci/run times each part as a stage of its own
# (`make test-parts` names them). The sanitized run comes last, so ctest's summary stays the
# last line.
TEST_PARTS := check windows-test fuzz tsan sanitize
test: check
	@for part in $(filter-out check,$(TEST_PARTS)); do $(MAKE) --no-print-directory $$part || exit 1; done

test-parts:
	@echo $(TEST_PARTS)

# Qt for 64-bit Windows, built once per machine from Debian's own qt6-base source of the
# installed Qt version (scripts/build-qt-windows.sh) and kept in QT_WINDOWS_CACHE, like the Debian
# 13 root: about 35 minutes on 2 cores the first time (docs/windows.md), then nothing until the version or the
# configuration changes. Needs root, or sudo, for the cache folder.
QT_WINDOWS_CACHE ?= /var/cache/lampiro
QT_WINDOWS = $(shell scripts/build-qt-windows.sh --where $(QT_WINDOWS_CACHE))
windows-qt: setup
	@sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	$$sudo scripts/build-qt-windows.sh $(QT_WINDOWS_CACHE) >/dev/null

# The whole game cross-built for 64-bit Windows with that Qt, in $(WINDOWS_DIR): lampiro.exe,
# static, and everything without Qt with its tests. The tools the build runs come from the
# Linux build in $(BUILD_DIR). A folder configured otherwise before (without Qt, or with another
# Qt) is configured afresh.
WINDOWS_DIR ?= build-windows
WINE ?= /usr/lib/wine/wine64
WINDOWS_CONFIGURE = cmake --fresh -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
    -DCMAKE_TOOLCHAIN_FILE=$(QT_WINDOWS)/lib/cmake/Qt6/qt.toolchain.cmake \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake \
    -DLAMPIRO_HOST_TOOLS=$(abspath $(BUILD_DIR))/LampiroHostTools.cmake \
    -DLAMPIRO_QT_SOURCE_VERSION=$$(dpkg-query -W -f='$${source:Version}' qt6-base-dev)
windows-build: windows-qt build
	@grep -qs 'CMAKE_TOOLCHAIN_FILE:.*=$(QT_WINDOWS)/' $(WINDOWS_DIR)/CMakeCache.txt || $(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_DIR)

# The installer and the zip for Windows players, in $(WINDOWS_DIR)/package.
windows-package: windows-build
	cmake --build $(WINDOWS_DIR) --target windows_package

# The Windows build's tests under Wine: first its own (the logic and the catalogue tools, in a
# Wine prefix without display), then the end-to-end cases of the Linux build against
# lampiro.exe and its installer, in prefixes of their own on private X servers: one at 96 dpi,
# one at 192 (200 %, wine-display-192), each made before the first case and its Wine session
# ended (scripts/wine-display-prefix.sh). Wine now and then fails to start a program at all (no
# output, exit in milliseconds, or no window): the Windows build's own tests get up to two more
# tries for that, and an end-to-end case or the minute of random input starts the game once more
# when Wine showed none; nothing else is tried again, since a case that fails now and then is a
# fault to mend. Each run says how many retries it used (scripts/ctest-retries.sh).
WINDOWS_E2E_PREFIX = $(abspath $(WINDOWS_DIR))/wine-display
windows-test: windows-package
	scripts/ctest-retries.sh $(WINDOWS_DIR) --output-on-failure --repeat until-pass:3
	scripts/wine-display-prefix.sh $(WINE) $(WINDOWS_E2E_PREFIX) 96
	scripts/wine-display-prefix.sh $(WINE) $(WINDOWS_E2E_PREFIX)-192 192
	LAMPIRO_WINDOWS_GAME=$(abspath $(WINDOWS_DIR))/lampiro.exe \
	LAMPIRO_WINDOWS_INSTALLER=$$(ls $(abspath $(WINDOWS_DIR))/package/*-setup.exe) \
	LAMPIRO_WINDOWS_PREFIX=$(WINDOWS_E2E_PREFIX) \
	LAMPIRO_WINDOWS_FRAME=$(abspath $(WINDOWS_DIR))/lampiro-window-frame.exe \
	scripts/ctest-retries.sh $(BUILD_DIR) --output-on-failure -L wine -LE random-input
	LAMPIRO_WINDOWS_GAME=$(abspath $(WINDOWS_DIR))/lampiro.exe LAMPIRO_WINDOWS_PREFIX=$(WINDOWS_E2E_PREFIX) \
	scripts/ctest-retries.sh $(BUILD_DIR) --output-on-failure -L random-input

# ThreadSanitizer over the game's start-up, in a build folder of its own that builds only the
# game and what starts it: the game started in its own Xvfb, without and with a launcher's
# DESKTOP_STARTUP_ID (tests/tsan).
TSAN_DIR ?= build-tsan
tsan: setup
	@[ -f $(TSAN_DIR)/build.ninja ] || \
	  cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLAMPIRO_TSAN=ON
	cmake --build $(TSAN_DIR) --target tsan_tests
	ctest --test-dir $(TSAN_DIR) --output-on-failure -L tsan

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer over the layers labelled
# "sanitize" in their CMakeLists (lampiro_test_layer), in a build folder of their own.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV := ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
sanitize: setup
	@[ -f $(SANITIZE_DIR)/build.ninja ] || \
	  cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLAMPIRO_SANITIZE=ON
	$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) --target sanitize_tests
	$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -L sanitize -j $(TEST_JOBS)

# libFuzzer on catalogue loading for FUZZ_SECONDS, in a clang build of its own; crashes land in
# $(FUZZ_DIR)/findings/.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: setup
	@[ -f $(FUZZ_DIR)/build.ninja ] || \
	  cmake -S tests/fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR)
	@mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	@echo "catalogue_fuzz for $(FUZZ_SECONDS) s"; \
	$(FUZZ_DIR)/catalogue_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	  -artifact_prefix=$(FUZZ_DIR)/findings/ $(FUZZ_DIR)/corpus $(FUZZ_DIR)/corpus-seed \
	  > $(FUZZ_DIR)/fuzz.log 2>&1 || { cat $(FUZZ_DIR)/fuzz.log; exit 1; }; \
	grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' $(FUZZ_DIR)/fuzz.log

# The whole tree with Debian's clang++ as a second compiler, every warning an error; not part of
# make test (a second full build).
CLANG_DIR ?= build-clang
clang: setup
	@[ -f $(CLANG_DIR)/build.ninja ] || \
	  cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(CLANG_DIR)

# make check again in a Debian 13 (trixie) root made with mmdebstrap from this machine's Debian
# archive; the root is kept in DEBIAN13_ROOT, outside the checkout, so later runs and fresh
# clones on this machine reuse it. Needs root, or sudo.
# DEBIAN13_TARGET=build stops after the build, so that .ci/run can prepare the root, its
# packages and the build beside other work and run only the cases at the end.
DEBIAN13_ROOT ?= /var/cache/lampiro/debian13
DEBIAN13_TARGET ?= check
test-debian13: setup
	@sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	$$sudo scripts/check-in-debian13.sh $(DEBIAN13_ROOT) $(DEBIAN13_TARGET)

# A player's first day on Debian 12 and 13: `make game` in a root just made, with nothing but apt
# and make; no test tool may come with it. Each release's fresh root is kept as a tarball in
# FIRST_DAY_CACHE, outside the checkout. Needs root, or sudo.
FIRST_DAY_CACHE ?= /var/cache/lampiro
test-first-day: setup
	@sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	$$sudo scripts/check-first-day.sh $(FIRST_DAY_CACHE) bookworm trixie

run: game
	$(BUILD_DIR)/src/lampiro

# Speed and memory figures, the Windows game's under Wine where $(WINDOWS_DIR) holds it; nothing
# here runs in make test.
bench: build
	bench/run_benchmarks.sh $(BUILD_DIR) $(WINDOWS_DIR)

# The Debian package, lampiro_<version>_amd64.deb, in $(BUILD_DIR).
package: build
	scripts/make-package.sh cpack $(BUILD_DIR) $(BUILD_DIR)

# Every build folder the targets above make, the Windows build's second one beside it included;
# the kept Qt for Windows and the Debian roots stay, as they live outside the checkout.
clean:
	rm -rf $(BUILD_DIR) $(WINDOWS_DIR) $(WINDOWS_DIR)-again $(TSAN_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(CLANG_DIR)
