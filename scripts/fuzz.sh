#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour sanitizers in
# their own build folder, then runs each for a bounded time (FUZZ_SECONDS, 60 by default) on a copy of
# its seed corpus: the tests' sample documents and discharge file. A crash, hang or sanitizer report
# fails the script and leaves the input under $BUILD_DIR/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANDREL_FUZZ=ON -DVANDREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS" --target fuzz_lector_documento fuzz_archivo_descargas

muestras=tests/inbound/intake/muestras
mkdir -p "$BUILD_DIR/crashes"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

run() {
  local objetivo=$1; shift
  local corpus="$BUILD_DIR/corpus/$objetivo"
  rm -rf "$corpus"; mkdir -p "$corpus"
  cp "$@" "$corpus/"
  echo "fuzz: $objetivo for ${SECONDS_EACH}s"
  "$BUILD_DIR/fuzz/fuzz_$objetivo" "$corpus" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$objetivo-" 2>&1 | tail -n 15
  return "${PIPESTATUS[0]}"
}

run lector_documento "$muestras"/*.xml
run archivo_descargas "$muestras"/descargas.txt
