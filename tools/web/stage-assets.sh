#!/usr/bin/env bash
# Copies Assets/ for the web build, less what no scene shows, with every WAV re-encoded under its
# own name so that scenes and traces keep their paths: music as Ogg Vorbis, effects as 4-bit IMA
# ADPCM WAV (a quarter of the download, decoded as PCM is). A language's own files (its catalogue,
# Assets/Text/*.po, and its own fonts, Assets/Fonts/Game-<code>*.otf) go to DEST/Later/Assets
# instead: the page fetches them when that language is first wanted. Usage: stage-assets.sh
# SOURCE_ASSETS DEST (DEST/Assets and DEST/Later/Assets are made).
set -euo pipefail
src=$1 dest=$2
command -v sox >/dev/null || { echo "stage-assets: sox is missing: run scripts/deps web" >&2; exit 1; }
rm -rf "$dest/Assets.new"
mkdir -p "$dest"
cp -r "$src" "$dest/Assets.new"
# The rabbit sheet is WinAnimation's picture, and no scene carries that component (the win shows
# the sprite frame animation): the page does not send it.
rm -f "$dest/Assets.new/Art/win/sheet.png"
find "$dest/Assets.new" -name '*.wav' -print0 | while IFS= read -r -d '' wav; do
  # Music (a few seconds or more) as Ogg Vorbis, a third of ADPCM's size; the short effects as
  # ADPCM, which starts at once. Both keep the .wav name: the engine and the decoder go by the
  # content.
  if [ "$(soxi -D "$wav" | cut -d. -f1)" -ge 4 ]; then
    sox "$wav" -t ogg -C 2 "$wav.ogg"
    mv "$wav.ogg" "$wav"
  else
    sox "$wav" -e ima-adpcm "$wav.adpcm.wav"
    mv "$wav.adpcm.wav" "$wav"
  fi
done
rm -rf "$dest/Later.new"
mkdir -p "$dest/Later.new/Assets/Text" "$dest/Later.new/Assets/Fonts"
find "$dest/Assets.new/Text" -name '*.po' -exec mv {} "$dest/Later.new/Assets/Text/" \;
find "$dest/Assets.new/Fonts" -name 'Game-*.otf' ! -name 'Game-Bold.otf' -exec mv {} "$dest/Later.new/Assets/Fonts/" \;
rm -rf "$dest/Assets" "$dest/Later"
mv "$dest/Assets.new" "$dest/Assets"
mv "$dest/Later.new" "$dest/Later"
