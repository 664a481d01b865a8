#!/usr/bin/env bash
# Halvico set-up: installs what the build needs (Debian 12, as root), builds and runs.
#   bash build.sh run    build the program folder and start the simulator on the demo line
#   bash build.sh test   build and run every test (release, then AddressSanitizer + UBSan with clang,
#                        then half a minute of fuzzing every reader of outside input); below four
#                        cores only the sanitizer build and the fuzzing
#   bash build.sh bench  build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES="build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-serialport-dev libqt6serialport6-dev libgl-dev
  libsdl2-dev fonts-liberation nlohmann-json3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool imagemagick"

install_packages() {
  local missing=""
  for p in $PACKAGES; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing
  fi
}

jobs() { nproc 2>/dev/null || echo 2; }

build_release() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
  cmake --build build -j "$(jobs)"
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}"
# Paths below the checkout hash alike from any clone, so a second clone reuses the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"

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
