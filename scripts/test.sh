#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   scripts/test.sh              Release build in build/
#   scripts/test.sh --sanitize   Debug build with AddressSanitizer and UBSan in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build
config=(-DCMAKE_BUILD_TYPE=Release -DZARVO_WERROR=ON)
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-asan
  config=(-DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=ON -DZARVO_BUILD_BENCH=OFF)
fi

jobs=$(nproc)
# Kits, settings and the built-in sounds go to a folder of the build, never to
# the real Music folder (the LV2 manifest step and the tests create processors).
export ZARVO_APP_FOLDER="$PWD/$build/app-folder"
export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -G Ninja "${config[@]}"
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$jobs"
