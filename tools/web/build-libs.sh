#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image, SDL2_ttf with freetype, SDL2_mixer,
# Box2D) with emscripten from Debian's source packages, once, into a cache outside the clone:
#   $RIDDLEBOX_CACHE (default ~/.cache/riddlebox)/web-libs/<key>/prefix
# The key covers the source versions, the emcc version and this file (which holds every option),
# so a change to any of them builds a new prefix beside the old ones. Prints the prefix.
# A warm cache needs no network; a cold one fetches the sources with apt (deb-src entries of its
# own, the machine's apt lists untouched).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${RIDDLEBOX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/riddlebox}
root=$cache/web-libs
jobs=${RIDDLEBOX_JOBS:-$(nproc)}
mkdir -p "$root"
log() { echo "web-libs: $*" >&2; }

# The source packages, and each one's build options.
sources=(libsdl2 freetype box2d libsdl2-image libsdl2-mixer libsdl2-ttf)
common=(-G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF -Wno-dev)
# What the page never uses is left out of the download: the C library's iconv (its CJK tables are
# a fifth of the code; SDL's own UTF-8 conversions remain), joysticks and haptics (the game's
# rumble is for desktop controllers), and the blitters for palettes, run-length encoding, YUV,
# RGB565 and SDL's generated blend-and-scale blits, which only the software renderer reaches
# and which fall back to SDL's general blit there. Format conversions (text, PNG) keep theirs.
opts_libsdl2=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_SYSTEM_ICONV=OFF
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
  "-DCMAKE_C_FLAGS=-DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_A=0 -DSDL_HAVE_BLIT_AUTO=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_BLIT_N_RGB565=0")
opts_freetype=(-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
  -DFT_DISABLE_BROTLI=ON)
opts_box2d=(-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF)
# SDL2_image is built for speed: its SVG rasteriser draws every picture of the first frame.
# The game's pictures are SVG and PNG: no other format's reader.
opts_libsdl2_image=(-DCMAKE_BUILD_TYPE=Release -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF
  -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_VENDORED=OFF)
opts_libsdl2_mixer=(-DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF)
opts_libsdl2_ttf=(-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF)

source "$here/../debsrc/source-apt.sh"
declare -A version
for s in "${sources[@]}"; do
  version[$s]=$(version_of "$s")
  [ -n "${version[$s]}" ] || { log "no source package $s in the lists"; exit 1; }
done

emcc_version=$(emcc --version 2>/dev/null | head -1)
key_text=$(
  for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
  echo "$emcc_version"
  cat "$0" "$here/../debsrc/debsrc.py" "$here/../debsrc/source-apt.sh"
)
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
out=$root/$key
if [ -f "$out/done" ]; then
  echo "$out/prefix"
  exit 0
fi

log "building into $out (${jobs} jobs); versions:"
for s in "${sources[@]}"; do log "  $s ${version[$s]}"; done
rm -rf "$out"
mkdir -p "$out/src" "$out/build" "$out/prefix"
prefix=$out/prefix

# The sources, unpacked (dpkg-source applies Debian's patches).
fetch() {
  local s=$1
  (cd "$out/src" && apt-get "${apt_opts[@]}" source -qq "$s=${version[$s]}" >"$out/src/$s.log" 2>&1)
}
for s in "${sources[@]}"; do
  if ! fetch "$s"; then
    # The lists may name a version the archive has since replaced: read them again, once.
    apt_update
    version[$s]=$(version_of "$s")
    fetch "$s" || { log "cannot fetch $s (see $out/src/$s.log)"; exit 1; }
  fi
done
# dpkg-source unpacks into <package>-<upstream version>.
srcdir() { local v=${version[$1]#*:}; echo "$out/src/$1-${v%-*}"; }
declare -A dir=(
  [libsdl2]=$(srcdir libsdl2) [freetype]=$(srcdir freetype) [box2d]=$(srcdir box2d)
  [libsdl2-image]=$(srcdir libsdl2-image) [libsdl2-mixer]=$(srcdir libsdl2-mixer) [libsdl2-ttf]=$(srcdir libsdl2-ttf)
)

# SDL2_image's installed CMake config still asks for libjpeg and libpng, which the stb backend
# does not use: its find_dependency lines for them are skipped when that backend is on.
sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "${dir[libsdl2-image]}/SDL2_imageConfig.cmake.in"

# The game's fonts are OpenType with CFF outlines (Assets/Fonts): FreeType keeps the drivers and
# the renderer those need (sfnt, cff with psaux, psnames and pshinter, smooth), none of its other
# font formats, and no compressed, Mac, BDF, variable-font or glyph-name-list support. The
# autofitter goes too: it never runs for a CFF font at the game's normal hinting.
ft=${dir[freetype]}/include/freetype/config
sed -i -E '/FT_USE_MODULE/{/(cff_driver|psaux_module|psnames_module|pshinter_module|sfnt_module|ft_smooth_renderer)_class/!d}' \
  "$ft/ftmodule.h"
sed -i -E 's@^#define (FT_CONFIG_OPTION_USE_LZW|FT_CONFIG_OPTION_USE_ZLIB|FT_CONFIG_OPTION_ADOBE_GLYPH_LIST|FT_CONFIG_OPTION_MAC_FONTS|TT_CONFIG_OPTION_BDF|TT_CONFIG_OPTION_GX_VAR_SUPPORT)\b@/* & */@' \
  "$ft/ftoption.h"

export NODE_PATH=/usr/share/nodejs
build() {
  local s=$1 var=opts_${1//-/_}
  local -n opts=$var
  local b=$out/build/$s
  local started=$SECONDS
  {
    emcmake cmake -S "${dir[$s]}" -B "$b" "${common[@]}" "${opts[@]}" \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
    cmake --build "$b" -j "$jobs"
    cmake --install "$b"
  } >"$out/build/$s.log" 2>&1 || { log "$s failed (see $out/build/$s.log)"; return 1; }
  log "  $s built in $((SECONDS - started)) s"
}
# Two waves: the three that need nothing, then the three on top of SDL2 (and freetype).
started=$SECONDS
pids=()
for s in libsdl2 freetype box2d; do build "$s" & pids+=($!); done
for p in "${pids[@]}"; do wait "$p"; done
pids=()
for s in libsdl2-image libsdl2-mixer libsdl2-ttf; do build "$s" & pids+=($!); done
for p in "${pids[@]}"; do wait "$p"; done

{
  for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
  echo "$emcc_version"
} >"$out/manifest.txt"
rm -rf "$out/src" "$out/build"
touch "$out/done"
log "libraries built in $((SECONDS - started)) s"
echo "$prefix"
