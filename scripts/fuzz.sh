#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour sanitizers in
# their own build folder, then runs them within a bounded total time (FUZZ_SECONDS, 60 by default: the
# targets run as many at a time as there are jobs, the rounds share the time) on a copy of each one's
# seed corpus: the tests' sample documents and discharge file. A crash, hang or sanitizer report
# fails the script and leaves the input under $BUILD_DIR/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANDREL_FUZZ=ON -DVANDREL_BUILD_TESTS=OFF -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 \
  -DVANDREL_BENCH_EN_TODO=OFF >/dev/null
bash scripts/construir.sh "$BUILD_DIR" "$JOBS" fuzz_lector_documento fuzz_archivo_descargas

muestras=tests/inbound/intake/muestras
mkdir -p "$BUILD_DIR/crashes"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}

# Each target runs in a process of its own, as many at a time as there are jobs (they share nothing but
# the crash folder), each for its full time; their reports follow in order.
run() {
  local objetivo=$1; shift
  while (($(jobs -rp | wc -l) >= JOBS)); do wait -n || true; done
  local corpus="$BUILD_DIR/corpus/$objetivo"
  rm -rf "$corpus"; mkdir -p "$corpus"
  cp "$@" "$corpus/"
  (
    estado=0
    "$BUILD_DIR/fuzz/fuzz_$objetivo" "$corpus" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/crashes/$objetivo-" \
      >"$BUILD_DIR/$objetivo.log" 2>&1 || estado=$?
    echo "$estado" >"$BUILD_DIR/$objetivo.rc"
  ) &
}

objetivos=(lector_documento archivo_descargas)
rondas=$(((${#objetivos[@]} + JOBS - 1) / JOBS))
SECONDS_EACH=$((SECONDS_EACH / rondas))
((SECONDS_EACH > 0)) || SECONDS_EACH=1
rm -f "$BUILD_DIR"/*.rc
run lector_documento "$muestras"/*.xml
run archivo_descargas "$muestras"/descargas.txt
wait

estado=0
for objetivo in "${objetivos[@]}"; do
  echo "fuzz: $objetivo for ${SECONDS_EACH}s"
  tail -n 15 "$BUILD_DIR/$objetivo.log"
  rc=$(cat "$BUILD_DIR/$objetivo.rc" 2>/dev/null || echo 1)
  [ "$rc" -eq 0 ] || estado=1
done
exit "$estado"
