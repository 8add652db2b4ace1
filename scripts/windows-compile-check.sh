#!/usr/bin/env bash
# Compiles every translation unit of the build again (sources, tests, moc and rcc output, as listed in
# compile_commands.json) with the MinGW-w64 cross compiler against the same Qt headers, without
# linking and with warnings as errors, so that Qt's headers and our own code take their Windows
# branches. It also fails when one of our files includes a POSIX-only header (unistd.h, sys/...,
# fcntl.h, dlfcn.h, pthread.h) outside a non-Windows guard: MinGW ships some of them, MSVC does not.
#
# Usage: scripts/windows-compile-check.sh [build folder]   (BUILD_DIR, default "build"; it must be
# configured and built, since moc and rcc output are compiled too). JOBS sets the parallel jobs (2).
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=${1:-${BUILD_DIR:-build}}
jobs=${JOBS:-2}
cxx=${WINDOWS_CXX:-x86_64-w64-mingw32-g++-posix}

if ! command -v "$cxx" >/dev/null; then
  echo "Windows compile check: $cxx is missing (scripts/setup.sh installs g++-mingw-w64-x86-64-posix)" >&2
  exit 1
fi
[ -f "$build/compile_commands.json" ] || { echo "Windows compile check: no $build/compile_commands.json" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The third-party headers that the Linux compiler finds in /usr/include, and only those: the rest
# of /usr/include is the C library of Linux, which must not shadow MinGW's own.
shim="$work/include"
mkdir -p "$shim"
for h in gtest gmock benchmark sqlite3.h sqlite3ext.h zip.h zipconf.h pugixml.hpp pugiconfig.hpp; do
  [ -e "/usr/include/$h" ] && ln -s "/usr/include/$h" "$shim/$h"
done
for h in /usr/include/*/zipconf.h; do
  [ -e "$h" ] && ln -sf "$h" "$shim/zipconf.h"
done

# One line per unit: the folder to compile in, the source, how far to compile it, then the Linux
# command's flags that keep their meaning for the cross compiler (defines, include folders, language
# options). The programs' own sources are compiled to code, since the warnings about what a Windows
# branch leaves unused come only then; tests and moc and rcc output are only checked, which takes
# Qt's Windows branches at a third less time.
# A unity build (scripts/test.sh) lists its combined files. Each source of the programs' own code that
# one includes is compiled here on its own, with its target's flags, as the Windows build of the programs
# compiles it: a source that compiles only thanks to an include of the source before it fails here. A
# target of tests or benchmarks is compiled as its combined file, whole: its sources take the Windows
# branches of the same headers, and the headers are parsed once for all of them.
python3 - "$build/compile_commands.json" "$work/units" "$src" "$(cd "$build" && pwd)" <<'PY'
import json, os, re, shlex, sys
src, build = sys.argv[3] + os.sep, sys.argv[4] + os.sep
herramientas = (src + "tests" + os.sep, src + "bench" + os.sep)
entries = []
for e in json.load(open(sys.argv[1])):
    f = os.path.abspath(os.path.join(e["directory"], e["file"]))
    if re.fullmatch(r"unity_\d+_cxx\.cxx", os.path.basename(f)) and os.sep + "Unity" + os.sep in f:
        incluidos = re.findall(r'^#include "([^"]+)"\s*$', open(f).read(), re.M)
        rutas = [os.path.abspath(os.path.join(e["directory"], i)) for i in incluidos]
        if rutas and all(r.startswith(herramientas) for r in rutas):
            # Benchmarks are code (-c); tests only checked.
            entries.append(dict(e, codigo=any(r.startswith(src + "bench" + os.sep) for r in rutas)))
        else:
            for incluido in incluidos:
                entries.append(dict(e, file=incluido, unity=e["file"]))
    else:
        entries.append(e)
with open(sys.argv[2], "w") as out:
    for e in entries:
        f = os.path.abspath(os.path.join(e["directory"], e["file"]))
        codigo = e.get("codigo", f.startswith(src) and not f.startswith(build) and not f.startswith(src + "tests" + os.sep))
        modo = "-c" if codigo else "-fsyntax-only"
        args = e.get("arguments") or shlex.split(e["command"])
        keep, skip = [], False
        for a in args[1:]:
            if skip:
                skip = False
                continue
            if a in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
                continue
            # The sanitizers' options of an instrumented build (CI's) belong to the Linux run only.
            if a in ("-c", "-fPIC", "-MD", "-MMD", e["file"], e.get("unity")) or a.startswith("-W") or a.startswith("-O") \
                    or a.startswith("-g") or a.startswith("-fsanitize") or a.startswith("-fno-sanitize"):
                continue
            keep.append(a)
        out.write("\t".join([e["directory"], e["file"], modo] + keep) + "\n")
PY
total=$(wc -l <"$work/units")

compilar() {
  local linea=$1 dir file n modo
  IFS=$'\t' read -r -a campos <<<"$linea"
  dir=${campos[0]}
  file=${campos[1]}
  n=$(printf '%s' "$file" | md5sum | cut -c1-16)
  modo=${campos[2]}
  salida=()
  [ "$modo" = -c ] && salida=(-o /dev/null -O0)
  # A combined unit includes its sources as headers, so GCC would take a test's fixture in an anonymous
  # namespace, used by a TEST_F outside it, for a header's type with internal linkage.
  case $file in */Unity/unity_*_cxx.cxx) salida+=(-Wno-subobject-linkage) ;; esac
  if (cd "$dir" && "$CXX" "$modo" "${salida[@]}" -H -Wall -Wextra -Werror -DUNICODE -D_UNICODE -isystem "$SHIM" \
      "${campos[@]:3}" "$file") 2>"$WORK/$n.err"; then
    : >"$WORK/$n.ok"
  else
    : >"$WORK/$n.fail"
  fi
  # -H lists every header with its depth in dots; a POSIX-only header whose includer is one of our
  # files (the unit itself at depth 1) was included outside a non-Windows guard.
  awk -v unit="$file" -v src="$SRC/" '
    /^\.+ / {
      d = length($1); path = $2; who = (d == 1) ? unit : parent[d - 1]; parent[d] = path
      if (index(who, src) == 1 && path ~ /\/(unistd|fcntl|dlfcn|pthread)\.h$|\/sys\/[^\/]+\.h$/) {
        h = path; sub(/.*\/include\//, "", h)
        printf "%s: includes <%s> outside a non-Windows guard\n", who, h
      }
    }' "$WORK/$n.err" >"$WORK/$n.posix"
  if [ -s "$WORK/$n.posix" ]; then : >"$WORK/$n.fail"; fi
  # Keep the diagnostics only, without the header list.
  awk '/^Multiple include guards/ { rest = 1 } !rest && !/^\.+ /' "$WORK/$n.err" >"$WORK/$n.msg"
}
export -f compilar
export CXX=$cxx SHIM=$shim WORK=$work SRC=$src

start=$(date +%s)
tr '\n' '\0' <"$work/units" | xargs -0 -P "$jobs" -I{} bash -c 'compilar "$1"' _ {}
elapsed=$(( $(date +%s) - start ))

failed=0
for f in "$work"/*.fail; do
  [ -e "$f" ] || continue
  failed=$((failed + 1))
  n=$(basename "$f" .fail)
  cat "$work/$n.posix" "$work/$n.msg"
done
echo "Windows compile check ($cxx, $jobs jobs, ${elapsed}s): $total units, $failed failures"
[ "$failed" -eq 0 ]
