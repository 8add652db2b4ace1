#!/usr/bin/env bash
# Builds and starts the database updater Remozar on the demo office, prepared as run-outbound.sh does
# (optimised build in build-release, demo office in <build>/demo-office). Remozar runs the "Ver_*.sql"
# scripts of its own folder, so the program is put beside the demo's update scripts in
# Corvane/Remozar and started there. Arguments go to the program: with "manual:<version>" that is the
# target version, otherwise the office's version file gives it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/oficina-demo.sh
preparar_oficina_demo run-remozar Remozar
mkdir -p "$ProgramFiles/Corvane/Remozar"
install -m 755 "$build/dbupdate/Remozar" "$ProgramFiles/Corvane/Remozar/Remozar"
exec "$ProgramFiles/Corvane/Remozar/Remozar" "$@"
