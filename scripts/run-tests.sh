#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="$(nproc)"

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON -DTAVRIN_BUILD_TESTS=ON
cmake --build build/test -j "$jobs"
cd build/test
# Each test program runs its tests in a shuffled order, so no test leans on an
# earlier one; the seed is printed so that a failing order can be replayed.
export GTEST_SHUFFLE=1
export GTEST_RANDOM_SEED="${TAVRIN_TEST_SEED:-$(( $(date +%s) % 99999 + 1 ))}"
echo "Test order seed: $GTEST_RANDOM_SEED (replay: TAVRIN_TEST_SEED=$GTEST_RANDOM_SEED bash scripts/run-tests.sh)"
ctest --output-on-failure -j "$jobs"
