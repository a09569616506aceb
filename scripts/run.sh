#!/usr/bin/env bash
# Installs what is missing, builds the standalone app and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target Zarvo_Standalone
exec "build/Zarvo_artefacts/Release/Standalone/QX-The Zarvo" "$@"
