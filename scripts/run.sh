#!/usr/bin/env bash
# Installs what is missing, builds every format (the standalone app, the VST3
# and the LV2 bundles, in build/) and opens the app.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${ZARVO_BUILD_DIR:-build}")" # ZARVO_BUILD_DIR: another build folder

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
# The LV2 manifest step runs the plug-in once; its sounds go to a folder of
# the build, not to the user's Music folder.
ZARVO_APP_FOLDER="$build/app-folder" \
  cmake --build "$build" -j"$(nproc)" --target Zarvo_Standalone Zarvo_VST3 Zarvo_LV2
exec "$build/Zarvo_artefacts/Release/Standalone/QX-The Zarvo" "$@"
