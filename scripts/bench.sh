#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all. Each benchmark measures our code against a floor
# (the same work done by a plain tool) in alternating rounds and prints one line per ratio with its
# median and range, e.g. "remozar 100x100: 1.10x floor (range 1.02-1.31, 7 rounds; ...)"; the run ends
# with every ratio and figure again, together (docs/benchmarks.md): the document (with the main window
# hidden and shown), the start-up, the reading run, Remozar, and the cleansing and transfer ("cleansing
# and transfer: ...x floor"). Absolute times differ between runs on a shared machine; the ratios of one
# run do not.
# BENCH_BUILD_DIR chooses the build folder; arguments go to every benchmark (e.g. --benchmark_filter=...).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BENCH_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANDREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vandrel_benchmarks
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# bench_ventana_lectura reads long documents through the new-operation window, shown on the platform
# chosen here ("window reading ...").
for b in "$build"/bench/bench_*; do
  if [ -f "$b" ] && [ -x "$b" ]; then
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$b" "$@" | tee -a "$log"
  fi
done
echo
echo "== ratios =="
grep -E 'x floor|per item|peak memory|against hidden' "$log" || { echo "no ratio was measured" >&2; exit 1; }
