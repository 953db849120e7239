# The front door: `make play` plays, `make test` tests.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test bench build deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build
	@scripts/play build/release/brindlewick

test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@scripts/run-tests $(JOBS)
	@scripts/fuzz 15

bench: build
	@scripts/bench build/release

clean:
	rm -rf build
