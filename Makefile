# The two commands that matter: `make run` and `make test`.
JOBS     ?= $(shell nproc)
BUILD    ?= build
ASAN     ?= build-asan
ARGS     ?=

.PHONY: deps configure build run test test-release test-asan bench format format-check clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQM_WERROR=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/quenchmoor $(ARGS)

test-release: build
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure

test-asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DQM_SANITIZE=ON -DQM_WERROR=ON -DQM_BENCH=OFF > /dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure

test: test-release test-asan

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) $(ASAN)
