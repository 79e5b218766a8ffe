#!/usr/bin/env bash
# Packs the build folder into a .deb, unpacks it into a scratch root (dpkg -x, no root install)
# and boots the unpacked game headless, to show the package carries all the game needs.
#   deb_install_test.sh BUILD_DIR [SIZE_LIMIT]   bytes of binary plus assets; 0 for no limit
set -euo pipefail
build=$(cd "$1" && pwd)
limit=${2:-10000000}
work=$(mktemp -d "${TMPDIR:-/tmp}/riddlebox-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Packing into our own folder keeps this test apart from scripts/package's output; gzip instead
# of the package's xz, as xz takes most of a minute on a sanitizer build's binary.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack could not make the package"
fi
debs=("$work"/out/*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = riddlebox ] || fail "the package is not called riddlebox"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
for f in usr/bin/riddlebox usr/share/riddlebox/Assets/build.json usr/share/riddlebox/Assets/Scenes/TitleScene.scene \
         usr/share/riddlebox/Assets/Fonts/Game.otf usr/share/riddlebox/Assets/Fonts/OFL.txt \
         usr/share/applications/riddlebox.desktop usr/share/icons/hicolor/scalable/apps/riddlebox.svg; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$root/usr/bin/riddlebox" ] || fail "/usr/bin/riddlebox is not executable"
if readelf -S "$root/usr/bin/riddlebox" | grep -Eq '\.(symtab|debug_info)'; then fail "/usr/bin/riddlebox is not stripped"; fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/riddlebox.desktop" || fail "the desktop entry is not valid"
fi
icon=$(sed -n 's/^Icon=//p' "$share/applications/riddlebox.desktop")
ls "$share"/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "no icon called $icon in the hicolor theme"

binary=$(stat -c %s "$root/usr/bin/riddlebox")
assets=$(du -sb "$share/riddlebox/Assets" | cut -f1)
echo "installed: binary $binary bytes, Assets $assets bytes, together $((binary + assets)) bytes"
[ "$limit" -eq 0 ] || [ $((binary + assets)) -le "$limit" ] || fail "binary and assets are over $limit bytes"

# The game's saves go under HOME; give it an empty one. Headless runs keep them in memory.
run() {
  local trace=$1
  mkdir -p "$work/home"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$root/usr/bin/riddlebox" --headless --frames 30 --trace "$trace" >"$work/run.log" 2>&1 || {
    local rc=$?
    cat "$work/run.log" >&2
    fail "the unpacked game exited with $rc"
  }
}
# One JSON object a line; the order of the keys is not fixed.
traced() { grep -F "\"event\":\"$2\"" "$1" | grep -Fq "$3"; }
run "$work/trace.jsonl"
traced "$work/trace.jsonl" scene_loaded '"scene":"TitleScene"' || {
  cat "$work/run.log" "$work/trace.jsonl" >&2
  fail "the unpacked game did not load TitleScene"
}
if traced "$work/trace.jsonl" log '"level":"error"'; then
  grep '"event":"log"' "$work/trace.jsonl" >&2
  fail "the unpacked game logged errors"
fi

# With a window (SDL's dummy driver stands in for a display) the saves go to the user's data folder.
env -u XDG_DATA_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
  "$root/usr/bin/riddlebox" --frames 5 >"$work/window.log" 2>&1 || {
  cat "$work/window.log" >&2
  fail "the unpacked game did not run in a window"
}
[ -f "$work/home/.local/share/Riddlebox/Riddlebox/prefs.json" ] ||
  fail "no saves in \$HOME/.local/share/Riddlebox/Riddlebox: $(find "$work/home" -type f)"

# The binary also knows the source tree's Assets; make sure it read the unpacked ones: boot a
# first scene that exists only in the unpacked root.
assetsDir="$share/riddlebox/Assets"
cp "$assetsDir/Scenes/TitleScene.scene" "$assetsDir/Scenes/PackageProbe.scene"
sed -i 's|"Assets/Scenes/TitleScene.scene"|"Assets/Scenes/PackageProbe.scene"|' "$assetsDir/build.json"
grep -q PackageProbe "$assetsDir/build.json" || fail "could not point build.json at the probe scene"
run "$work/probe.jsonl"
traced "$work/probe.jsonl" scene_loaded '"scene":"PackageProbe"' || {
  cat "$work/run.log" "$work/probe.jsonl" >&2
  fail "the unpacked game did not read its Assets from /usr/share/riddlebox"
}
echo "ok: $(basename "$deb") unpacks and boots"
