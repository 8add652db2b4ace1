#!/usr/bin/env bash
# Builds a configured build folder (scripts/test.sh and scripts/fuzz.sh call it).
#
# In a unity build (CMAKE_UNITY_BUILD=ON) each target's sources are compiled a few at a time as one
# unit, which parses the Qt and GoogleTest headers once for all of them. Two sources of a target that
# define the same name in an anonymous namespace (a kModulo in each, say) clash there: the target is then
# built again source by source (VANDREL_SIN_UNITY), it is named at the end, and the build goes on. A
# source that fails on its own fails the build as always.
#
# usage: scripts/construir.sh <build folder> <jobs> [targets...]
set -uo pipefail
build=$1; jobs=$2; shift 2
objetivos=()
(($#)) && objetivos=(--target "$@")
registro=$(mktemp)
trap 'rm -f "$registro"' EXIT

sin_unity=$(sed -n 's/^VANDREL_SIN_UNITY:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
while :; do
  cmake --build "$build" -j "$jobs" "${objetivos[@]}" -- -k 0 2>&1 | tee "$registro"
  [ "${PIPESTATUS[0]}" -eq 0 ] && break
  nuevos=$(sed -n 's|^FAILED: .*CMakeFiles/\([^/ ]*\)\.dir/Unity/unity_[0-9]*_cxx\.cxx\.o.*|\1|p' "$registro" | sort -u)
  agregados=0
  for t in $nuevos; do
    case ";$sin_unity;" in
      *";$t;"*) ;;
      *) sin_unity=${sin_unity:+$sin_unity;}$t; agregados=1 ;;
    esac
  done
  ((agregados)) || exit 1
  echo "Unity build: built source by source, since two of their sources clash when compiled together: ${sin_unity//;/ }"
  cmake "$build" "-DVANDREL_SIN_UNITY=$sin_unity" >/dev/null || exit 1
done
if [ -n "$sin_unity" ]; then
  echo "Unity build: these targets were built source by source (slower): ${sin_unity//;/ }."
  echo "  Give the clashing names in their sources' anonymous namespaces names of their own (DEVELOPERS.md)."
fi
