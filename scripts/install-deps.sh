#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs to build, test and run.
# Only what is missing is installed; "apt-get update" runs once, and only when needed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libwxgtk3.2-dev
  libmozjs-102-dev
  libsqlite3-dev
  libssl-dev
  libcairo2-dev libpango1.0-dev libfreetype-dev libfontconfig-dev libpng-dev libjpeg-dev
  zlib1g-dev libbz2-dev
  libtinyxml-dev libpugixml-dev
  nlohmann-json3-dev
  libgtest-dev libgmock-dev xvfb xauth libx11-dev libxext-dev openbox
  locales
  libbenchmark-dev
  libsdl2-mixer-dev
  fonts-dejavu-core fonts-liberation fonts-dseg
  gettext
  clang libclang-rt-14-dev llvm
  python3-pandas poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "Not running as root and sudo is not available. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
