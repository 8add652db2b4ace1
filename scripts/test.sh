#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs the whole test suite: every test on its own
# (CTest; the cases over ODBC excepted) and, at the same time, every test binary once whole, its tests
# in a shuffled order.
#
#   scripts/test.sh               the Debug build (folder build, or BUILD_DIR)
#   scripts/test.sh --sanitizers  the Debug build with AddressSanitizer and UndefinedBehaviorSanitizer
#                                 (folder build-asan, or BUILD_DIR); any report fails the run. CI runs
#                                 this one only: each unit is compiled once for both guards.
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
# A unity build: each target's sources compiled as one unit, which parses Qt's and GoogleTest's
# headers once for all of them, and makes any two file-local names of a target that clash fail here,
# whichever sources they are in (scripts/construir.sh); VANDREL_UNITY=0 builds source by source.
if [ "${VANDREL_UNITY:-1}" != 0 ]; then
  opciones+=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0)
else
  opciones+=(-DCMAKE_UNITY_BUILD=OFF)
fi
# lld links the debug-information-heavy test programs several times faster than the default linker.
if command -v ld.lld >/dev/null 2>&1; then
  opciones+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi
if ((sanitizers)); then
  build=${BUILD_DIR:-build-asan}
  # Without optimisation: the instrumented units compile in about half the time they take at -O1
  # (UndefinedBehaviorSanitizer's checks are what the optimiser spends it on), which is more than
  # the tests then lose; every check the sanitizers make is still made. Line tables are enough for the
  # reports.
  # The benchmarks are not built: this run does not run them; they stay configured, and their moc
  # output is generated, for the Windows compile check of this folder (.ci/run).
  opciones+=(-DVANDREL_SANITIZERS=ON "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" -DVANDREL_BENCH_EN_TODO=OFF)
  supresiones=$(pwd)/tests/sanitizers/lsan.supp
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
  export LSAN_OPTIONS=suppressions=$supresiones:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  opciones+=(-DVANDREL_BENCH_EN_TODO=ON)
  build=${BUILD_DIR:-build}
fi

cmake -S . -B "$build" "${opciones[@]}" >/dev/null
bash scripts/construir.sh "$build" "$jobs"
if ((sanitizers)); then
  # Every target's moc output, the benchmarks' included (the others' is there already).
  autogen=$(ninja -C "$build" -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\):.*/\1/p')
  if [ -n "$autogen" ]; then
    # shellcheck disable=SC2086
    bash scripts/construir.sh "$build" "$jobs" $autogen >/dev/null
  fi
fi
export QT_QPA_PLATFORM=offscreen

estado=0
resultados=$(mktemp -d)
trap 'rm -rf "$resultados"' EXIT

# CTest runs one test per process, so that a test that needs what another one left fails; at the same
# time (the tests wait on files and databases part of their time) each binary runs whole, in a
# shuffled order, so that a test that leaves state behind for another one fails. Each half has the
# jobs to itself. CTest's report follows the binaries' one.
# The cases over ODBC (label `odbc`, given by name in tests/CMakeLists.txt) run only in their binary's
# whole run: they are there to carry the programs' statements across the driver, which that run
# records, and a failure there fails this script as any other.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 -LE odbc >"$resultados/ctest.log" 2>&1 &
ctest_pid=$!

# The whole binaries' run also records the statements that the code under test sends, in
# <build>/sentencias (scripts/sentencias_tsql.py checks them). The seed is printed for a rerun.
rm -rf "$build/sentencias"
export VANDREL_SENTENCIAS=$(cd "$build" && pwd)/sentencias
# The binaries run whole in the operators' language where the machine has it (scripts/setup.sh makes
# it), CTest's run in the environment's: a test that reads a text another program writes in the
# machine's language, or a number or date in the workstation's form, meets both.
idioma=C
if locale -a 2>/dev/null | grep -qix 'es_AR\.utf-\?8'; then
  idioma=es_AR.UTF-8
fi
echo "Test binaries, whole and shuffled (LC_ALL=$idioma):"
# As many binaries at a time as jobs; each one's result is printed in the binaries' order.
n=0
while IFS= read -r binario; do
  while (($(jobs -rp | wc -l) >= jobs + 1)); do wait -n || true; done
  n=$((n + 1))
  semilla=$((RANDOM % 99999 + 1))
  (
    registro="$resultados/$n.log"
    if LC_ALL=$idioma "$binario" --gtest_shuffle --gtest_random_seed="$semilla" --gtest_brief=1 >"$registro" 2>&1; then
      echo "  passed  $(basename "$binario") (seed $semilla)" >"$resultados/$n.res"
    else
      { echo "  FAILED  $(basename "$binario") (seed $semilla)"; cat "$registro"; } >"$resultados/$n.res"
    fi
  ) &
done < <(find "$build/tests" -type f -name '*_test' -perm -u+x | sort)
binarios_pids=$(jobs -rp | grep -vx "$ctest_pid" || true)
for p in $binarios_pids; do wait "$p" || true; done
for ((i = 1; i <= n; i++)); do
  if [ -f "$resultados/$i.res" ]; then
    cat "$resultados/$i.res"
    if grep -q '^  FAILED' "$resultados/$i.res"; then estado=1; fi
  else
    echo "  FAILED  binary $i gave no result"
    estado=1
  fi
done

echo "Every test on its own (CTest), but those over ODBC:"
wait "$ctest_pid" || estado=1
grep -E '^[0-9]+% tests passed|^The following tests|^[[:space:]]+[0-9]+ - |Errors while running' "$resultados/ctest.log" || true
if ! grep -q '^100% tests passed' "$resultados/ctest.log"; then
  cat "$resultados/ctest.log"
  estado=1
fi

exit "$estado"
