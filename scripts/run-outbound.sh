#!/usr/bin/env bash
# Builds and starts the outbound program ProcesoVandrelB2V on the embedded demo office: installs what
# is missing, configures, builds, creates the demo office in build/demo-office when it is not there
# yet, and starts the program with ProgramFiles pointing at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target ProcesoVandrelB2V CrearOficinaDemo
office=${OFFICE_DIR:-$build/demo-office}
"$build/db/CrearOficinaDemo" "$office" --si-falta
export ProgramFiles
ProgramFiles=$(cd "$office" && pwd)
exec "$build/outbound/ProcesoVandrelB2V" "$@"
