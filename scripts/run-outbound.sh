#!/usr/bin/env bash
# Builds and starts the outbound program ProcesoVandrelB2V on the embedded demo office: installs what
# is missing, configures an optimised build (RelWithDebInfo, in build-release unless BUILD_DIR says
# otherwise), creates the demo office in <build>/demo-office when it is not there yet, and starts the
# program with ProgramFiles pointing at it and VANDREL_REGISTRO naming its stand-in of the machine's
# registry (the installed release and the version file's server). OFFICE_DIR names another office
# (one that holds Corvane/datagatewayconfig.ini is used as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/oficina-demo.sh
preparar_oficina_demo run-outbound ProcesoVandrelB2V
exec "$build/outbound/ProcesoVandrelB2V" "$@"
