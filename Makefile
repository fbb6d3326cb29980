# make run   - install what is missing, build, start the accounting program on run/
# make test  - install what is missing, build with sanitizers, run every test
# make bench - build and run the benchmarks
# make fuzz  - build the fuzz targets with clang
# make test-opt - the tests in the optimized build that make run makes
JOBS ?= $(shell nproc)
BUILD ?= build
TESTBUILD ?= build-test
OPTBUILD ?= build-opt
# Warnings of our own code as errors (make test and CI set it; a user's build does not).
WERROR ?= OFF

.PHONY: run test test-opt ctest-in bench bench-qt fuzz deps test-deps fuzz-deps build clean

deps:
	@tools/deps.sh debian-packages.txt

test-deps:
	@tools/deps.sh debian-packages.txt debian-test-packages.txt

fuzz-deps:
	@tools/deps.sh debian-packages.txt debian-fuzz-packages.txt

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_TESTS=OFF -DVEMO_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p run
	$(BUILD)/src/app/vemo --home run

# Line tables are enough for the sanitizers' reports, and keep the binaries small.
# A fresh build takes the tests' times from tests/test-costs.txt, so that ctest
# starts the longest first; later runs use their own.
test: test-deps
	cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMO_SANITIZE=ON -DVEMO_WERROR=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1"
	cmake --build $(TESTBUILD) -j $(JOBS)
	$(MAKE) --no-print-directory ctest-in DIR=$(TESTBUILD)

# The same tests built as make run builds (optimized, the same linker), with
# warnings as errors: what the sanitizer build cannot see.
test-opt: test-deps
	cmake -S . -B $(OPTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_WERROR=ON
	cmake --build $(OPTBUILD) -j $(JOBS)
	$(MAKE) --no-print-directory ctest-in DIR=$(OPTBUILD)

ctest-in:
	mkdir -p $(DIR)/tmp $(DIR)/Testing/Temporary
	test -f $(DIR)/Testing/Temporary/CTestCostData.txt || \
	  cp tests/test-costs.txt $(DIR)/Testing/Temporary/CTestCostData.txt
	cd $(DIR) && TMPDIR=$(CURDIR)/$(DIR)/tmp TEST_TMPDIR=$(CURDIR)/$(DIR)/tmp \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BENCH=ON -DVEMO_TESTS=OFF -DVEMO_QT=OFF
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do echo "== $$b"; $$b; done

# The benchmarks that paint through the Qt layers (bulk invoice PDFs).
bench-qt: deps
	cmake -S . -B build-bench-qt -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMO_BENCH=ON -DVEMO_TESTS=OFF -DVEMO_QT=ON
	cmake --build build-bench-qt -j $(JOBS) --target bench_bulkpdf
	build-bench-qt/bench/bench_bulkpdf

fuzz: fuzz-deps
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMO_FUZZ=ON -DVEMO_TESTS=OFF -DVEMO_QT=OFF
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(OPTBUILD) build-bench build-bench-qt build-fuzz
