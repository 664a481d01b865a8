#!/usr/bin/env bash
# Builds the scenario fuzz target in the sanitizer build (build-asan, clang) and runs it for a bounded time from a
# seed corpus made of the demo line's files.
#   bash tests/fuzz/run_fuzz.sh [seconds]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_TO_RUN="${1:-60}"
JOBS="${FUZZ_JOBS:-4}"
BUILD=build-asan

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVICO_SANITIZE=ON -DHALVICO_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target fuzz_scenario linee_scenari

CORPUS="$BUILD/fuzz_corpus/scenario"
mkdir -p "$CORPUS"
cp -f "$BUILD"/program/scenari/*.si3 "$BUILD"/program/scenari/*.da3 "$CORPUS"/
# The line's track points are large: seed with their first few kilobytes only.
for f in "$BUILD"/program/scenari/*_linea.da3; do
  head -c 4096 "$f" > "$CORPUS/$(basename "$f").inizio"
  rm -f "$CORPUS/$(basename "$f")"
done

mkdir -p "$BUILD/fuzz_artifacts"
ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$BUILD/tests/fuzz/fuzz_scenario" "$CORPUS" \
  -max_total_time="$SECONDS_TO_RUN" -rss_limit_mb=2048 -timeout=10 -max_len=131072 \
  -artifact_prefix="$BUILD/fuzz_artifacts/" -print_final_stats=1
