#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: only missing packages are installed; sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev
  fonts-noto-cjk
  mono-mcs mono-runtime libmono-system-runtime-serialization4.0-cil
  clang libclang-rt-14-dev
  xvfb xdotool x11-apps x11-utils libx11-dev
  clang-format
  xdg-utils
  desktop-file-utils
  libdbus-1-dev dbus-daemon
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
