# make run: install what is missing, build, start Pelmora.
# make test: install what is missing, build, run every test.
# make deb: install what is missing, build, make the Debian package pelmora_*.deb here.
JOBS ?= 2
# make test SANITIZE=1: the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, in a build directory of its own.
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_EXTRA := -DPELMORA_SANITIZE=ON
TEST_ENV := ASAN_OPTIONS=halt_on_error=1:detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
else
BUILD ?= build
endif

DEBS := cmake g++ make pkg-config qt6-base-dev qt6-charts-dev qt6-image-formats-plugins \
        qt6-translations-l10n libzip-dev libgsf-1-dev libgl-dev fonts-dejavu-core \
        xvfb xauth unzip python3-xlrd imagemagick poppler-utils \
        desktop-file-utils appstream shared-mime-info man-db dpkg-dev file xdotool locales ccache
FUZZ_DEBS := clang libfuzzer-14-dev libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: all deps build run test fuzz fuzz-deps bench torture format clean deb screenshots

all: build

# Installs only the packages that are missing, without questions.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

# The tests run pelmora-cli under the French locale as well as under C.
LOCALE := fr_FR.UTF-8

deps:
	$(call install_missing,$(DEBS))
	@if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then \
	  echo "Generating the locale $(LOCALE)"; \
	  if grep -q '^# *$(LOCALE) UTF-8' /etc/locale.gen; then \
	    $(SUDO) sed -i 's/^# *\($(LOCALE) UTF-8\)/\1/' /etc/locale.gen; \
	  else \
	    echo '$(LOCALE) UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  fi; \
	  $(SUDO) locale-gen; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_EXTRA)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/Pelmora

test: build
	cd $(BUILD) && $(TEST_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

fuzz-deps: deps
	$(call install_missing,$(FUZZ_DEBS))

# Fuzz targets: make fuzz builds them; make fuzz FUZZ_SECONDS=N also runs each
# for N seconds from its seeds in tests/fixtures, with a scratch corpus (what
# libFuzzer finds goes to fuzz-build/findings, outside the repository).
FUZZ_SECONDS ?=
fuzz: fuzz-deps
	cmake -S . -B fuzz-build -DPELMORA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build fuzz-build -j$(JOBS)
ifneq ($(FUZZ_SECONDS),)
	@mkdir -p fuzz-build/findings
	@for t in fuzz-build/bin/fuzz_*; do \
	  name=$$(basename $$t); seeds=tests/fixtures/$$(echo $$name | sed 's/^fuzz_//; s/_pieces$$//'); \
	  corpus=$$(mktemp -d); [ -d "$$seeds" ] || seeds=""; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=fuzz-build/findings/$$name- \
	    $$corpus $$seeds 2>&1 | grep -E '^(stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)' ; \
	  rm -rf $$corpus; \
	done
	@if ls fuzz-build/findings/* >/dev/null 2>&1; then echo "findings in fuzz-build/findings"; exit 1; fi
endif

# make deb: the Debian package pelmora_VERSION_ARCH.deb, in the top directory.
deb: build
	cd $(BUILD) && cpack -G DEB
	mv $(BUILD)/pelmora_*.deb .

# Remakes the screenshots in docs/ from the program under a virtual display.
screenshots: build
	docs/make-screenshots.sh $(BUILD)

# One line per target: the figure, its floor measured in the same run, the
# ratio against the goal (a few minutes; the full output in BUILD/bench.log).
bench: build
	cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	bench/run.sh $(BUILD)

# Kills pelmora-cli a thousand times mid-write and checks every file after each
# kill (a few minutes; not part of make test). KILLS=N to change the count.
KILLS ?= 1000
torture: build
	cmake --build $(BUILD) -j$(JOBS) --target torture
	$(BUILD)/bin/torture $(KILLS)

format: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target format

clean:
	rm -rf build build-sanitize fuzz-build
