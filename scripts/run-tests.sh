#!/usr/bin/env bash
# Builds every test twice and runs each build: with AddressSanitizer and
# UndefinedBehaviorSanitizer (build/test), and optimised as writers run the
# editor (build/rel). The optimised code is faster and its allocator hands
# freed memory out again at once, which shows faults the sanitizer build hides.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
# The leak check's scan of the thread-local storage of libraries loaded at run
# time read a stale block with this compiler's sanitizer runtime and C library,
# and crashed at a test program's exit now and then ("Tracer caught signal 11",
# about one run in fifty under load). That storage is left untracked; the leak
# check of everything else stays as it was.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="$(nproc)"

# Each test program runs its tests in a shuffled order, so no test leans on an
# earlier one; the seed is printed so that a failing order can be replayed.
export GTEST_SHUFFLE=1
export GTEST_RANDOM_SEED="${TAVRIN_TEST_SEED:-$(( $(date +%s) % 99999 + 1 ))}"
echo "Test order seed: $GTEST_RANDOM_SEED (replay: TAVRIN_TEST_SEED=$GTEST_RANDOM_SEED bash scripts/run-tests.sh)"

# The two builds take about 7 GB between them; a disk that fills up half-way
# fails as a link error, so say beforehand what there is.
free_kb="$(df -Pk . | awk 'NR == 2 { print $4 }')"
echo "Free disk space here: $((free_kb / 1024 / 1024)) GB"
if [ "$free_kb" -lt $((8 * 1024 * 1024)) ]; then
  echo "warning: less than 8 GB free; the builds may stop with \"No space left on device\""
fi

failed=()
build_and_test() {  # build folder, build type, further CMake options...
  local folder="$1" type="$2"
  shift 2
  local start=$SECONDS
  echo "== $folder ($type $*)"
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTAVRIN_BUILD_TESTS=ON "$@"
  cmake --build "$folder" -j "$jobs"
  echo "== $folder built in $((SECONDS - start)) s"
  start=$SECONDS
  (cd "$folder" && ctest --output-on-failure -j "$jobs") || failed+=("$folder")
  echo "== $folder tested in $((SECONDS - start)) s"
}

# Both builds run even when the first one's tests fail, so one run tells all.
build_and_test build/test Debug -DTAVRIN_SANITIZE=ON
build_and_test build/rel RelWithDebInfo -DTAVRIN_SANITIZE=OFF

if [ ${#failed[@]} -gt 0 ]; then
  echo "Tests failed in: ${failed[*]} (seed $GTEST_RANDOM_SEED)"
  exit 1
fi
echo "All tests passed in both builds (seed $GTEST_RANDOM_SEED)"
