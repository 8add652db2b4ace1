#!/usr/bin/env bash
# Builds a configured build folder (scripts/test.sh and scripts/fuzz.sh call it), in one pass: the first
# compile error fails the build.
#
# In a unity build (CMAKE_UNITY_BUILD=ON) each target's sources are compiled a few at a time as one
# unit, which parses the Qt and GoogleTest headers once for all of them. Every name a source keeps to
# itself (in an anonymous namespace, or static) must therefore be unique in its whole target: two
# sources that each define a kModulo clash once they share a unit. When a combined unit fails, this
# script says so after the compiler's messages, since the error then names a source that is sound on
# its own.
#
# usage: scripts/construir.sh <build folder> <jobs> [targets...]
set -uo pipefail
build=$1; jobs=$2; shift 2
objetivos=()
(($#)) && objetivos=(--target "$@")
registro=$(mktemp)
trap 'rm -f "$registro"' EXIT

cmake --build "$build" -j "$jobs" "${objetivos[@]}" 2>&1 | tee "$registro"
estado=${PIPESTATUS[0]}
if ((estado != 0)) && grep -q '^FAILED: .*/Unity/unity_[0-9]*_cxx\.cxx\.o' "$registro"; then
  echo
  echo "Unity build: a combined unit failed (above). If the error is a redefinition, a conflicting"
  echo "declaration or an ambiguous call of a name that two sources of the target each keep to"
  echo "themselves, give the newer one a name of its own (kModuloRelaciones, not a second kModulo);"
  echo "see DEVELOPERS.md, \"CI time\"."
fi
exit "$estado"
