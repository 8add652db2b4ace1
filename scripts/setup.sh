#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine; quiet and quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-odbc qt6-translations-l10n
  libsqlite3-dev sqlite3 unixodbc-dev odbcinst libsqliteodbc tdsodbc
  libbenchmark-dev
  clang libclang-rt-14-dev lld
  libzip-dev zipcmp zipmerge ziptool unzip
  libpugixml-dev
  fonts-dejavu-core xvfb xauth
  sqlfluff
  g++-mingw-w64-x86-64-posix python3
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "setup: ${#missing[@]} packages are missing and this user can neither install them nor use sudo." >&2
      echo "setup: run this script as root once, or have root run:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    sudo_cmd=(sudo)
  fi
  echo "Installing ${#missing[@]} packages (about 1.5 GB on a fresh machine): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The operators' language, Spanish of Argentina: scripts/test.sh runs the test binaries whole in it, so
# that a test that reads text another program writes in the machine's language fails here too.
if ! locale -a 2>/dev/null | grep -qix 'es_AR\.utf-\?8'; then
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i es_AR -c -f UTF-8 es_AR.UTF-8
  elif command -v sudo >/dev/null 2>&1; then
    sudo localedef -i es_AR -c -f UTF-8 es_AR.UTF-8
  else
    echo "setup: the locale es_AR.UTF-8 is missing; the tests run in the C locale until root runs:" >&2
    echo "  localedef -i es_AR -c -f UTF-8 es_AR.UTF-8" >&2
  fi
fi
