#!/usr/bin/env bash
# Copies Assets/ for the web build with every WAV re-encoded as 4-bit IMA ADPCM (still WAV, under
# its own name, so scenes and traces keep their paths): a quarter of the download, and a sound
# the mixer decodes as it does PCM. Usage: stage-assets.sh SOURCE_ASSETS DEST (DEST/Assets is made).
set -euo pipefail
src=$1 dest=$2
command -v sox >/dev/null || { echo "stage-assets: sox is missing: run scripts/deps web" >&2; exit 1; }
rm -rf "$dest/Assets.new"
mkdir -p "$dest"
cp -r "$src" "$dest/Assets.new"
find "$dest/Assets.new" -name '*.wav' -print0 | while IFS= read -r -d '' wav; do
  sox "$wav" -e ima-adpcm "$wav.adpcm.wav"
  mv "$wav.adpcm.wav" "$wav"
done
rm -rf "$dest/Assets"
mv "$dest/Assets.new" "$dest/Assets"
