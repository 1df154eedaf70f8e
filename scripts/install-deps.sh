#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: only missing packages are installed; sudo only when not root.
#   --web  also what the web build and its browser test need (emscripten, chromium, the
#          font cutter, node and the test's npm package), kept apart so `make test` stays lean.
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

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

if [ "$web" = 1 ]; then
  packages=(
    emscripten chromium python3-fonttools tcl dpkg-dev
    # the host half of the build: the pictures and sounds are drawn by host tools
    build-essential cmake pkg-config ninja-build libcairo2-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev
    libsqlite3-dev libdbus-1-dev fonts-noto-cjk
  )
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

web_test_modules() {
  [ "$web" = 1 ] || return 0
  local dir
  dir="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
  [ -d "$dir/node_modules/playwright-core" ] && return 0
  echo "install-deps: npm packages of the browser test"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
}

if [ ${#missing[@]} -eq 0 ]; then
  web_test_modules
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
web_test_modules
