#!/usr/bin/env bash
# Sets Mirrorgate up on Debian 12 and then plays or tests it.
#   ./setup.sh play [game options]   build, assemble build/game and start the game in it
#   ./setup.sh test                  build, then run every test, also under ASan and UBSan
set -euo pipefail
cd "$(dirname "$0")"

# What the game needs to build and run; the tests add GoogleTest, Google Benchmark, Qt for
# the monster record editor, an X server with a window manager for the window's test, and
# the validators of the menu entry, the metainfo and the Debian package.
game_packages=(cmake make g++ pkg-config libbz2-dev bzip2 libsdl2-dev libsdl2-ttf-dev libpng-dev libx11-dev
               libfontconfig-dev fonts-dejavu-core libncurses-dev ncurses-term)
test_packages=(libgtest-dev libbenchmark-dev qt6-base-dev xvfb openbox xdotool tmux
               desktop-file-utils appstream lintian dpkg-dev file)

install_packages() {  # packages...
  local missing=()
  for p in "$@"; do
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
case "$mode" in
  play)
    install_packages "${game_packages[@]}"
    build build -DMG_TESTS=OFF -DMG_BESTIARIST=OFF
    cd build/game && exec ./mirrorgate "$@"
    ;;
  test)
    install_packages "${game_packages[@]}" "${test_packages[@]}"
    build build -DMG_TESTS=ON -DMG_BESTIARIST=ON -DMG_WERROR=ON
    (cd build && ctest --output-on-failure -j "$(nproc)")
    # The second pass looks for memory and undefined-behaviour faults in the game: the
    # benchmarks and the Qt editor, which the first pass built and tested, stay out of it.
    build build-sanitize -DMG_TESTS=ON -DMG_BESTIARIST=OFF -DMG_BENCHMARKS=OFF -DMG_WERROR=ON -DMG_SANITIZE=ON
    (cd build-sanitize && ctest --output-on-failure -j "$(nproc)")
    ;;
  *)
    echo "usage: ./setup.sh play|test" >&2
    exit 2
    ;;
esac
