#!/usr/bin/env bash
# Halvico set-up: installs what the build needs (Debian 12, as root), builds and runs.
#   bash build.sh run    build the program folder and start the simulator on the demo line
#   bash build.sh test   build and run every test (release, then AddressSanitizer + UBSan with clang,
#                        then half a minute of fuzzing every reader of outside input); below four
#                        cores only the sanitizer build and the fuzzing
#   bash build.sh bench  build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

# Each package by the name dpkg lists once it is installed (not a name another package only
# provides: dpkg never lists that one, and every run would go to the package servers for it).
PACKAGES="build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-serialport-dev libgl-dev libxcb1-dev
  libsdl2-dev fonts-liberation nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick openbox"

# The listed packages dpkg does not list as installed.
missing_packages() {
  local missing=""
  for p in $PACKAGES; do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" = installed ] ||
      missing="$missing $p"
  done
  echo "$missing"
}

# Asks the package servers only for what is missing, and only as root; then every listed package
# must be installed, or the set-up stops and says which.
install_packages() {
  local missing
  missing="$(missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing:$missing" >&2
    echo "Install them as root, then run this command again:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $missing
  missing="$(missing_packages)"
  if [ -n "$missing" ]; then
    echo "After the install dpkg still does not list as installed:$missing" >&2
    exit 1
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

build_release() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build -j "$(jobs)"
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}"
# Paths below the checkout hash alike from any clone, so a second clone reuses the cache: the
# compile lines name the checkout's files by paths the cache takes relative to it, none carries a
# path of the checkout otherwise, and the build folder is left out of the hash of the sanitizer
# build's debugging objects (whose debugging information then names the folder of the clone that
# filled the cache).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

case "${1:-}" in
  run)
    install_packages
    build_release
    exec ./build/program/halvico
    ;;
  test)
    install_packages
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    # Below four cores the release pass is left out: the sanitizer build runs the same tests, and
    # the two full builds together would take too long there.
    if [ "$(jobs)" -ge 4 ]; then
      build_release
      ctest --test-dir build -j "$(jobs)" --output-on-failure
    fi
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVICO_SANITIZE=ON -DHALVICO_BENCH=OFF \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
    cmake --build build-asan -j "$(jobs)"
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan -j "$(jobs)" --output-on-failure
    FUZZ_JOBS="$(jobs)" bash tests/fuzz/run_fuzz.sh 30
    ;;
  bench)
    install_packages
    export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
    build_release
    ./build/bench/halvico_bench
    ;;
  *)
    echo "usage: bash build.sh run|test|bench" >&2
    exit 2
    ;;
esac
