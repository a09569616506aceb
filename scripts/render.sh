#!/usr/bin/env bash
# Installs what is missing, builds the headless renderer (in build/) and runs
# it with the given options; relative paths are taken from where it is called.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$root" && realpath -m "${ZARVO_BUILD_DIR:-build}")" # ZARVO_BUILD_DIR: another build folder
(
  cd "$root"
  bash scripts/setup.sh >&2
  export CCACHE_BASEDIR="$root"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
  cmake --build "$build" -j"$(nproc)" --target zarvo-render >&2
)
exec "$build/tools/zarvo-render" "$@"
