#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
#   scripts/test.sh              Release build in build/
#   scripts/test.sh --sanitize   Debug build with AddressSanitizer and UBSan in build-asan/
#   scripts/test.sh --tsan       ThreadSanitizer build in build-tsan/ of the test program only,
#                                running the tests that drive several threads at once
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build
config=(-DCMAKE_BUILD_TYPE=Release -DZARVO_WERROR=ON)
targets=()
if [[ "${1:-}" == "--sanitize" ]]; then
  build=build-asan
  config=(-DCMAKE_BUILD_TYPE=Debug -DZARVO_SANITIZE=ON -DZARVO_BUILD_BENCH=OFF)
elif [[ "${1:-}" == "--tsan" ]]; then
  build=build-tsan
  # -O1 compiles much faster than -O3 and is what ThreadSanitizer is usually run at.
  # (JUCE adds -O3 to Release builds only, so this one is RelWithDebInfo with its flags replaced.)
  config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG" -DZARVO_TSAN=ON -DZARVO_BUILD_BENCH=OFF)
  targets=(--target zarvo_tests)
fi

jobs=$(nproc)
# Kits, settings and the built-in sounds go to a folder of the build, never to
# the real Music folder (the LV2 manifest step and the tests create processors).
export ZARVO_APP_FOLDER="$PWD/$build/app-folder"
export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -G Ninja "${config[@]}"
cmake --build "$build" -j"$jobs" "${targets[@]}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if [[ "$build" == build-tsan ]]; then
  # The threaded tests, one process each; any report fails the run.
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp"
  ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$jobs" -R "$(cat tests/threaded-tests.txt)"
  exit 0
fi
ctest --test-dir "$build" --output-on-failure --timeout 600 -j"$jobs"
