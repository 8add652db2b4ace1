#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the whole test suite: every test on its own
# (CTest), then every test binary once whole, its tests in a shuffled order.
#
#   scripts/test.sh               the Debug build (folder build, or BUILD_DIR)
#   scripts/test.sh --sanitizers  a lean build with AddressSanitizer and UndefinedBehaviorSanitizer
#                                 (folder build-asan, or BUILD_DIR); any report fails the run
#
# JOBS sets the parallel build and test jobs (default: the number of processors).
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
if ((sanitizers)); then
  build=${BUILD_DIR:-build-asan}
  # -O1 keeps the instrumented build and its tests quick; line tables are enough for the reports.
  opciones+=(-DVANDREL_SANITIZERS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")
  supresiones=$(pwd)/tests/sanitizers/lsan.supp
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
  export LSAN_OPTIONS=suppressions=$supresiones:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  build=${BUILD_DIR:-build}
fi

cmake -S . -B "$build" "${opciones[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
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
while IFS= read -r binario; do
  registro=$(mktemp)
  semilla=$((RANDOM % 99999 + 1))
  if LC_ALL=C "$binario" --gtest_shuffle --gtest_random_seed="$semilla" --gtest_brief=1 >"$registro" 2>&1; then
    echo "  passed  $(basename "$binario") (seed $semilla)"
  else
    echo "  FAILED  $(basename "$binario") (seed $semilla)"
    cat "$registro"
    estado=1
  fi
  rm -f "$registro"
done < <(find "$build/tests" -type f -name '*_test' -perm -u+x | sort)

exit "$estado"
