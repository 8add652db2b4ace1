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

# The operators' language, Spanish of Argentina: scripts/test.sh runs the test binaries whole in it, so
# that a test that reads text another program writes in the machine's language fails here too. It is
# made by listing it in /etc/locale.gen (its line uncommented, or added) and running locale-gen: the
# `locales` package makes again, at each of its upgrades, the locales listed there and drops the
# others. --keep-existing leaves the locales the machine already has as they are. One text, run here
# by root and printed for root when this user cannot.
paso_idioma="sed -i 's/^# *es_AR\\.UTF-8 UTF-8\$/es_AR.UTF-8 UTF-8/' /etc/locale.gen;"
paso_idioma+=" grep -qx 'es_AR.UTF-8 UTF-8' /etc/locale.gen || echo 'es_AR.UTF-8 UTF-8' >>/etc/locale.gen;"
paso_idioma+=" locale-gen --keep-existing"
hay_idioma() { locale -a 2>/dev/null | grep -qix 'es_AR\.utf-\?8'; }
falta_idioma=0
if ! hay_idioma || ! grep -qx 'es_AR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
  falta_idioma=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Root, or sudo where this user may use it (sudo -v asks for the password where sudo needs one; a
# user sudo does not allow gets the commands for root).
sudo_cmd=()
puede_instalar=0
if ((${#missing[@]} || falta_idioma)); then
  if [ "$(id -u)" -eq 0 ]; then
    puede_instalar=1
  elif command -v sudo >/dev/null 2>&1 && sudo -v; then
    sudo_cmd=(sudo)
    puede_instalar=1
  fi
fi

if ((${#missing[@]})); then
  if ((!puede_instalar)); then
    echo "setup: ${#missing[@]} packages are missing and this user can neither install them nor use sudo." >&2
    echo "setup: run this script as root once, or have root run:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    if ((falta_idioma)); then
      echo "  $paso_idioma" >&2
    fi
    exit 1
  fi
  echo "Installing ${#missing[@]} packages (about 1.5 GB on a fresh machine): ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ((falta_idioma)); then
  if ((puede_instalar)); then
    "${sudo_cmd[@]}" env PATH="$PATH:/usr/sbin:/sbin" sh -c "$paso_idioma"
  elif ! hay_idioma; then
    echo "setup: the locale es_AR.UTF-8 is missing; the tests run in the C locale until root runs:" >&2
    echo "  $paso_idioma" >&2
  else
    echo "setup: es_AR.UTF-8 is not listed in /etc/locale.gen, so the next upgrade of the locales package" >&2
    echo "setup: removes it; to keep it, have root run:" >&2
    echo "  $paso_idioma" >&2
  fi
fi
