#!/usr/bin/env bash
# Builds and starts the outbound program ProcesoVandrelB2V on the embedded demo office: installs what
# is missing, configures an optimised build (RelWithDebInfo, in build-release unless BUILD_DIR says
# otherwise), creates the demo office in <build>/demo-office when it is not there yet, and starts the
# program with ProgramFiles pointing at it. OFFICE_DIR names another office (one that holds
# Corvane/datagatewayconfig.ini is used as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(uname -s)" = Linux ] && [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-outbound: the program needs a display: start it from a graphical session," >&2
  echo "run-outbound: or set QT_QPA_PLATFORM=offscreen to try it without one." >&2
  exit 1
fi
bash scripts/setup.sh
build=${BUILD_DIR:-build-release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ProcesoVandrelB2V CrearOficinaDemo
office=${OFFICE_DIR:-$build/demo-office}
"$build/db/CrearOficinaDemo" "$office" --si-falta
export ProgramFiles
ProgramFiles=$(cd "$office" && pwd)
exec "$build/outbound/ProcesoVandrelB2V" "$@"
