#!/usr/bin/env bash
# Builds a configured build folder (scripts/test.sh and scripts/fuzz.sh call it).
#
# In a unity build (CMAKE_UNITY_BUILD=ON) each target's sources are compiled a few at a time as one
# unit, which parses the Qt and GoogleTest headers once for all of them. Two sources of a target that
# define the same name in an anonymous namespace (a kModulo in each, say) clash there: the source the
# compiler names is then compiled on its own (VANDREL_SIN_UNITY), it is named at the end, and the build
# goes on. A source that fails on its own fails the build as always.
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
  # For each combined unit that failed: "<target>=<source>" for each of our sources with an error, or
  # "<target>" when the error is elsewhere (a header).
  nuevos=$(awk '
    /^FAILED: / { objetivo = ""; if (match($0, /CMakeFiles\/[^\/ ]+\.dir\/Unity\/unity_[0-9]+_cxx\.cxx\.o/)) {
                    objetivo = substr($0, RSTART + 11, RLENGTH - 11); sub(/\.dir\/.*/, "", objetivo) }
                  next }
    /^\[[0-9]+\/[0-9]+\] / || /^ninja: / { objetivo = ""; next }
    objetivo != "" && /: error: / {
      archivo = $0; sub(/:[0-9]+:[0-9]+: error: .*/, "", archivo)
      if (archivo ~ /\.(cpp|cc|cxx)$/ && archivo !~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/) print objetivo "=" archivo
      else print objetivo
    }' "$registro" | sort -u)
  agregados=0
  while IFS= read -r e; do
    [ -n "$e" ] || continue
    case ";$sin_unity;" in
      *";$e;"*) ;;
      *) sin_unity=${sin_unity:+$sin_unity;}$e; agregados=1 ;;
    esac
  done <<<"$nuevos"
  ((agregados)) || exit 1
  echo "Unity build: compiled on their own, since they clash compiled together with other sources:"
  tr ';' '\n' <<<"$sin_unity" | sed 's/^/  /'
  cmake "$build" "-DVANDREL_SIN_UNITY=$sin_unity" >/dev/null || exit 1
done
if [ -n "$sin_unity" ]; then
  echo "Unity build: these were compiled on their own (slower; give the names they clash on names of their"
  echo "own, see DEVELOPERS.md):"
  tr ';' '\n' <<<"$sin_unity" | sed 's/^/  /'
fi
