#!/usr/bin/env bash
# Builds one fuzz target with clang, writes its seeds with our own writers and
# runs it: scripts/run-fuzzer.sh <Name> [seconds]. Findings land in
# build/fuzz/artifacts/<Name>/; the corpus grows in build/fuzz/corpus/<Name>/.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: run-fuzzer.sh <Name> [seconds]}"
seconds="${2:-600}"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVRIN_FUZZ=ON -DTAVRIN_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "fuzz_${name}" "seed_${name}"

corpus="build/fuzz/corpus/${name}"
artifacts="build/fuzz/artifacts/${name}"
mkdir -p "$corpus" "$artifacts"
"build/fuzz/tests/fuzz/seed_${name}" "$corpus"
# The fuzz build lets UndefinedBehaviorSanitizer go on after a report; here a report ends the run as a finding.
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}" \
"build/fuzz/tests/fuzz/fuzz_${name}" "$corpus" \
  -max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1
