# The two commands of the README: `make run` and `make test`. Both install
# what is missing, build, and prepare build/data (the generated asset set).
BUILD := build
CMAKE_FLAGS ?=
# Options of the game for `make run`, e.g. ARGS="--lang en".
ARGS ?=

.PHONY: run test deps configure build bench clean

run: build
	cd $(BUILD)/data && ../bin/mirelto $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

bench: build
	$(BUILD)/bin/mirelto-bench

clean:
	rm -rf $(BUILD)
