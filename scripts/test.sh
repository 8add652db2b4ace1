#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the whole test suite: every test on its own
# (CTest), then every test binary once whole, its tests in a shuffled order.
#
#   scripts/test.sh               the Debug build (folder build, or BUILD_DIR)
#   scripts/test.sh --sanitizers  a lean build with AddressSanitizer and UndefinedBehaviorSanitizer
#                                 (folder build-asan, or BUILD_DIR); any report fails the run
#
# JOBS sets the parallel build and test jobs (default: the number of processors). The build is a unity
# build (see scripts/construir.sh); VANDREL_UNITY=0 builds each source on its own.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers=0
for a in "$@"; do
  case "$a" in
    --sanitizers) sanitizers=1 ;;
    *) echo "usage: $0 [--sanitizers]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
jobs=${JOBS:-$(nproc)}
opciones=(-G Ninja -DCMAKE_BUILD_TYPE=Debug)
# A unity build: each target's sources compiled a few at a time, which parses Qt's and GoogleTest's
# headers once for all of them (scripts/construir.sh); VANDREL_UNITY=0 builds source by source.
if [ "${VANDREL_UNITY:-1}" != 0 ]; then
  opciones+=(-DCMAKE_UNITY_BUILD=ON)
else
  opciones+=(-DCMAKE_UNITY_BUILD=OFF)
fi
# lld links the debug-information-heavy test programs several times faster than the default linker.
if command -v ld.lld >/dev/null 2>&1; then
  opciones+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi
if ((sanitizers)); then
  build=${BUILD_DIR:-build-asan}
  # -O1 keeps the instrumented build and its tests quick; line tables are enough for the reports.
  # The benchmarks are built (and compiled for Windows) with the Debug build; not again here.
  opciones+=(-DVANDREL_SANITIZERS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
  supresiones=$(pwd)/tests/sanitizers/lsan.supp
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
  export LSAN_OPTIONS=suppressions=$supresiones:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  build=${BUILD_DIR:-build}
fi

cmake -S . -B "$build" "${opciones[@]}" >/dev/null
bash scripts/construir.sh "$build" "$jobs"
export QT_QPA_PLATFORM=offscreen

estado=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || estado=1

# CTest runs one test per process; run each binary whole too, in a shuffled order, so that a test that
# leaves state behind for another one fails here. The seed is printed for a rerun. This run also records
# the statements that the code under test sends, in <build>/sentencias (scripts/sentencias_tsql.py
# checks them).
rm -rf "$build/sentencias"
export VANDREL_SENTENCIAS=$(cd "$build" && pwd)/sentencias
echo "Test binaries, whole and shuffled:"
# As many binaries at a time as build jobs; each one's result is printed in the binaries' order.
resultados=$(mktemp -d)
trap 'rm -rf "$resultados"' EXIT
n=0
while IFS= read -r binario; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  n=$((n + 1))
  semilla=$((RANDOM % 99999 + 1))
  (
    registro="$resultados/$n.log"
    if LC_ALL=C "$binario" --gtest_shuffle --gtest_random_seed="$semilla" --gtest_brief=1 >"$registro" 2>&1; then
      echo "  passed  $(basename "$binario") (seed $semilla)" >"$resultados/$n.res"
    else
      { echo "  FAILED  $(basename "$binario") (seed $semilla)"; cat "$registro"; } >"$resultados/$n.res"
    fi
  ) &
done < <(find "$build/tests" -type f -name '*_test' -perm -u+x | sort)
wait
for ((i = 1; i <= n; i++)); do
  if [ -f "$resultados/$i.res" ]; then
    cat "$resultados/$i.res"
    if grep -q '^  FAILED' "$resultados/$i.res"; then estado=1; fi
  else
    echo "  FAILED  binary $i gave no result"
    estado=1
  fi
done

exit "$estado"
