#!/usr/bin/env bash
# Installs what is missing, builds every format (Release, in build/) and copies
# the plug-ins where hosts look for them:
#   scripts/install.sh           VST3 into ~/.vst3, LV2 into ~/.lv2
#   scripts/install.sh --system  VST3 into /usr/local/lib/vst3, LV2 into /usr/local/lib/lv2
# A bundle installed before is replaced as a whole.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${ZARVO_BUILD_DIR:-build}")" # ZARVO_BUILD_DIR: another build folder

vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
case "${1:-}" in
  "") ;;
  --system)
    vst3_dir=/usr/local/lib/vst3
    lv2_dir=/usr/local/lib/lv2
    ;;
  -h | --help)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
  *)
    echo "install: unknown option $1 (only --system)" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
ZARVO_APP_FOLDER="$build/app-folder" \
  cmake --build "$build" -j"$(nproc)" --target Zarvo_Standalone Zarvo_VST3 Zarvo_LV2

artefacts="$build/Zarvo_artefacts/Release"
if [[ $(id -u) -ne 0 && "$vst3_dir" == /usr/* ]]; then SUDO=sudo; else SUDO=; fi
install_bundle() {
  local bundle="$1" into="$2" name
  name="$(basename "$bundle")"
  [[ -d "$bundle" ]] || { echo "install: $bundle was not built" >&2; exit 1; }
  $SUDO mkdir -p "$into"
  # Copied beside the old bundle first, then swapped in, so a failed copy
  # leaves the installed plug-in as it was.
  $SUDO rm -rf "$into/.$name.new"
  $SUDO cp -R "$bundle" "$into/.$name.new"
  $SUDO rm -rf "$into/$name"
  $SUDO mv "$into/.$name.new" "$into/$name"
  echo "install: $into/$name"
}
install_bundle "$artefacts/VST3/QX-The Zarvo.vst3" "$vst3_dir"
install_bundle "$artefacts/LV2/QX-The Zarvo.lv2" "$lv2_dir"
echo "install: the app is $artefacts/Standalone/QX-The Zarvo"
