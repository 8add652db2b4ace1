#!/usr/bin/env bash
# Builds and starts the database updater Remozar on the demo office: installs what is missing,
# configures, builds, creates the demo office in build/demo-office when it is not there yet, puts the
# program beside the demo's update scripts (Remozar runs the "Ver_*.sql" scripts of its own folder) and
# starts it there with ProgramFiles pointing at the office. Arguments go to the program: with
# "manual:<version>" that is the target version, otherwise the office's version file gives it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" --target Remozar CrearOficinaDemo
office=${OFFICE_DIR:-$build/demo-office}
"$build/db/CrearOficinaDemo" "$office" --si-falta
export ProgramFiles
ProgramFiles=$(cd "$office" && pwd)
mkdir -p "$ProgramFiles/Corvane/Remozar"
install -m 755 "$build/dbupdate/Remozar" "$ProgramFiles/Corvane/Remozar/Remozar"
exec "$ProgramFiles/Corvane/Remozar/Remozar" "$@"
