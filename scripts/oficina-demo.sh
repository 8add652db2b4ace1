# Sourced by the run scripts. preparar_oficina_demo <name> <targets...>: stops when there is no display
# (unless QT_QPA_PLATFORM says how to run without one), installs what is missing, configures an
# optimised build (RelWithDebInfo, in build-release unless BUILD_DIR says otherwise), builds the targets
# and the demo office's tool, creates the demo office in <build>/demo-office when it is not there yet
# and exports ProgramFiles pointing at it, VANDREL_REGISTRO naming its stand-in of the machine's
# registry (the installed release and the version file's server) and, when the office has one (the demo
# office does), VANDREL_AJUSTES_USUARIO naming its stand-in of the user's own settings (the inbound
# program's download folder). OFFICE_DIR names another office (one that holds
# Corvane/datagatewayconfig.ini is used as it is). Leaves the build folder in $build.
preparar_oficina_demo() {
  local nombre=$1
  shift
  if [ "$(uname -s)" = Linux ] && [ -z "${QT_QPA_PLATFORM:-}" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "$nombre: the program needs a display: start it from a graphical session," >&2
    echo "$nombre: or set QT_QPA_PLATFORM=offscreen to try it without one." >&2
    exit 1
  fi
  bash scripts/setup.sh
  build=${BUILD_DIR:-build-release}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target "$@" CrearOficinaDemo
  local office=${OFFICE_DIR:-$build/demo-office}
  # The demo office's outside services do not run: their heartbeats are written anew at each start,
  # so that "Estado Servicios" shows its states; an office named by OFFICE_DIR is left as it is.
  local latidos=--latidos
  [ -n "${OFFICE_DIR:-}" ] && latidos=
  "$build/db/CrearOficinaDemo" "$office" --si-falta $latidos
  export ProgramFiles VANDREL_REGISTRO
  ProgramFiles=$(cd "$office" && pwd)
  VANDREL_REGISTRO=$ProgramFiles/Corvane/registro.ini
  if [ -f "$ProgramFiles/Corvane/ajustes_usuario.ini" ]; then
    export VANDREL_AJUSTES_USUARIO=$ProgramFiles/Corvane/ajustes_usuario.ini
  fi
}
