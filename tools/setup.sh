#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine, configures and builds.
#   tools/setup.sh run    build (Release) and start the program
#   tools/setup.sh test   build and run every test
#   tools/setup.sh build  build only
set -euo pipefail
mode=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}

packages=(build-essential cmake ninja-build ccache pkg-config
          qt6-base-dev libqt6sql6-sqlite libxlsxwriter-dev
          libgtest-dev libbenchmark-dev fonts-liberation xvfb xdotool
          unzip)  # unzip: the export tests read the written .xlsx files back
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths relative to the checkout, so every clone and work tree shares the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=1
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

case "$mode" in
  run)  exec "$build/app/soundmask" ;;
  test) cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" ;;
  build) ;;
  *) echo "usage: tools/setup.sh run|test|build" >&2; exit 2 ;;
esac
