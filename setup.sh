#!/usr/bin/env bash
# Sets Mirrorgate up on Debian 12 and then plays or tests it.
#   ./setup.sh play [game options]   build, assemble build/game and start the game in it
#   ./setup.sh test                  build, then run every test, also under ASan and UBSan
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ pkg-config libbz2-dev bzip2 libsdl2-dev libsdl2-ttf-dev libpng-dev
          libfontconfig-dev fonts-dejavu-core libgtest-dev libbenchmark-dev qt6-base-dev
          libx11-dev xvfb openbox xdotool)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build dir, extra cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$(nproc)"
}

mode=${1:-play}
[ $# -gt 0 ] && shift
install_packages
case "$mode" in
  play)
    build build -DMG_TESTS=OFF
    cd build/game && exec ./mirrorgate "$@"
    ;;
  test)
    build build
    (cd build && ctest --output-on-failure -j "$(nproc)")
    build build-sanitize -DMG_SANITIZE=ON
    (cd build-sanitize && ctest --output-on-failure -j "$(nproc)")
    ;;
  *)
    echo "usage: ./setup.sh play|test" >&2
    exit 2
    ;;
esac
