# Front door: `make run` and `make test` set up a fresh Debian 12 machine, build and go.
# CMake does the real work in build/.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
# Debian 12 packages the build and every test layer need.
PACKAGES := make g++ cmake ninja-build pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev libgl-dev fonts-dejavu-core \
            xvfb xauth xdotool x11-utils imagemagick \
            desktop-file-utils appstream binutils-mingw-w64-i686 \
            dpkg-dev file time

.PHONY: all setup configure build test run bench package clean

all: build

# Installs what is missing: apt-get, through sudo when not root. Without apt, names the
# packages and stops.
setup:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' "$$p" 2>/dev/null | grep -q '^install ok installed' \
	    || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if ! command -v apt-get >/dev/null 2>&1; then \
	    echo "Lampiro needs these Debian 12 packages (or their equivalents):$$missing"; \
	    echo "This system has no apt-get: please install them and run make again."; \
	    exit 1; \
	  fi; \
	  sudo=""; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	  echo "Installing:$$missing"; \
	  $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $$missing; \
	fi

configure: setup
	@[ -f $(BUILD_DIR)/build.ninja ] || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

run: build
	$(BUILD_DIR)/src/lampiro

# Speed and memory figures; nothing here runs in make test.
bench: build
	$(BUILD_DIR)/bench/logic_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(BUILD_DIR)/bench/catalogue_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/paint_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	bench/run_window_bench.sh $(BUILD_DIR) 30

# The Debian package, lampiro_<version>_amd64.deb, in $(BUILD_DIR).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)
