#!/usr/bin/env bash
# Packs the build folder into a .deb, holds it to what Debian and software centres expect (lintian,
# appstreamcli, desktop-file-validate, the manual page against --help, one version throughout),
# unpacks it into a scratch root (dpkg -x, no root install) and boots the unpacked game headless,
# to show the package carries all the game needs.
#   deb_install_test.sh BUILD_DIR [SIZE_LIMIT]   bytes of binary plus assets; 0 for no limit
# A validation tool that is not installed skips its check (exit 77 at the end, which CTest shows
# as skipped); with CI set in the environment it fails the test instead.
set -euo pipefail
build=$(cd "$1" && pwd)
limit=${2:-10000000}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/riddlebox-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skipped=()
# have TOOL PACKAGE: whether TOOL is there to check with.
have() {
  command -v "$1" >/dev/null && return 0
  [ -z "${CI+set}" ] || fail "$1 is not installed (Debian package $2; scripts/deps installs it)"
  echo "skip: $1 is not installed (Debian package $2), so its check is skipped" >&2
  skipped+=("$1")
  return 1
}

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
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Every line lintian prints is a complaint, but for its note that it runs as root.
if have lintian lintian; then
  rc=0
  lintian "$deb" >"$work/lintian.log" 2>&1 || rc=$?
  complaints=$(grep -Fvx 'running with root privileges is not recommended!' "$work/lintian.log") || [ $? -eq 1 ] ||
    fail "cannot read lintian's output"
  [ -z "$complaints" ] || fail "lintian complains about the package:"$'\n'"$complaints"
  [ "$rc" -eq 0 ] || fail "lintian exited with $rc"
fi

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
game="$root/usr/games/riddlebox"
metainfo="$share/metainfo/org.example.riddlebox.metainfo.xml"
manpage="$share/man/man6/riddlebox.6.gz"
for f in usr/games/riddlebox usr/share/riddlebox/Assets/build.json usr/share/riddlebox/Assets/Scenes/TitleScene.scene \
         usr/share/riddlebox/Assets/Fonts/Game.otf usr/share/riddlebox/Assets/Fonts/Game-Bold.otf \
         usr/share/riddlebox/Assets/Fonts/OFL.txt \
         usr/share/applications/riddlebox.desktop usr/share/icons/hicolor/scalable/apps/riddlebox.svg \
         usr/share/man/man6/riddlebox.6.gz usr/share/doc/riddlebox/copyright usr/share/doc/riddlebox/changelog.gz \
         usr/share/metainfo/org.example.riddlebox.metainfo.xml; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
[ -x "$game" ] || fail "/usr/games/riddlebox is not executable"
# Read first, then match: a grep -q that stops at the first match would kill a writer in a pipe,
# and pipefail would take that for a failure.
sections=$(readelf -SW "$game") || fail "readelf cannot read /usr/games/riddlebox"
if grep -Eq '\.(symtab|debug_info)' <<<"$sections"; then fail "/usr/games/riddlebox is not stripped"; fi

if have desktop-file-validate desktop-file-utils; then
  out=$(desktop-file-validate "$share/applications/riddlebox.desktop" 2>&1) || fail "the desktop entry is not valid:"$'\n'"$out"
  [ -z "$out" ] || fail "desktop-file-validate complains about the desktop entry:"$'\n'"$out"
fi
icon=$(sed -n 's/^Icon=//p' "$share/applications/riddlebox.desktop")
ls "$share"/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 || fail "no icon called $icon in the hicolor theme"

# appstreamcli says "Validation was successful." when it has nothing to say, even pedantically;
# validate-tree also sees that the launchable desktop entry is there.
if have appstreamcli appstream; then
  for check in "validate $metainfo" "validate-tree $root"; do
    # shellcheck disable=SC2086 # the command and its file, split on purpose
    out=$(appstreamcli $check --no-net --pedantic --no-color 2>&1) || fail "appstreamcli $check failed:"$'\n'"$out"
    if grep -Evq '^(✔ )?Validation was successful\.$|^$' <<<"$out"; then fail "appstreamcli $check complains:"$'\n'"$out"; fi
  done
fi
homepage=$(dpkg-deb -f "$deb" Homepage)
[[ $homepage == https://* ]] || fail "the Homepage is not an https address: '$homepage'"
grep -Fq "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "the metainfo's homepage is not $homepage"
# Each screenshot is published under the homepage from docs/screenshots/ of the same name.
images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$images" ] || fail "the metainfo shows no screenshot"
while read -r url; do
  [[ $url == "${homepage}screenshots/"* ]] || fail "screenshot $url is not under ${homepage}screenshots/"
  [ -f "$source/docs/screenshots/${url#"${homepage}screenshots/"}" ] || fail "screenshot $url is not in docs/screenshots/"
done <<<"$images"

# One version: the package's, the binary's, the manual page's, the newest changelog entry's and
# the newest AppStream release's.
version=$(dpkg-deb -f "$deb" Version)
said=$("$game" --version) || fail "riddlebox --version exited with $?"
[ "$said" = "riddlebox $version" ] || fail "riddlebox --version says '$said'; the package is $version"
zcat "$share/doc/riddlebox/changelog.gz" >"$work/changelog"
if have dpkg-parsechangelog dpkg-dev; then
  logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
  [ "$logged" = "$version" ] ||
    fail "the newest changelog entry is $logged, the package $version: add an entry to packaging/changelog"
fi
releases=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo")
released=${releases%%$'\n'*}
[ "$released" = "$version" ] || fail "the newest AppStream release is '$released', the package $version"

# The manual page as a reader sees it, on lines too long to wrap, against --help: the SYNOPSIS is
# the usage line and OPTIONS holds the option lines, the same words in the same order.
if have groff groff-base; then
  zcat "$manpage" | groff -man -Tascii -P-cbou -rLL=1000n >"$work/man.txt" 2>"$work/man.err" ||
    fail "groff cannot render the manual page: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "groff warns about the manual page: $(cat "$work/man.err")"
  help=$("$game" --help) || fail "riddlebox --help exited with $?"
  section() { awk -v name="$1" '/^[A-Z][A-Z ]*$/ { on = ($0 == name); next } on' "$work/man.txt" | tr -s ' \n' '  '; }
  words() { tr -s ' \n' '  ' | sed 's/^ //; s/ $//'; }
  synopsis=$(section SYNOPSIS | words)
  [ "$synopsis" = "$(head -n 1 <<<"$help" | sed 's/^usage: //' | words)" ] ||
    fail "the manual page's SYNOPSIS is '$synopsis'; --help says: $(head -n 1 <<<"$help")"
  options=$(section OPTIONS | words)
  expected=$(tail -n +2 <<<"$help" | words)
  if [ "$options" != "$expected" ]; then
    perOption() { sed 's/ --/\n--/g' <<<"$1"; }
    diff -u --label 'riddlebox --help' --label 'the manual page' <(perOption "$expected") <(perOption "$options") >&2 || true
    fail "the manual page's OPTIONS differ from --help"
  fi
  grep -Fq "Riddlebox $version" "$work/man.txt" || fail "the manual page does not carry version $version"
fi

# The copyright file holds the font's licence word for word, as the font ships it.
awk '/^License: OFL-1.1$/ { on = 1; next } on && /^ / { sub(/^ /, ""); print ($0 == "." ? "" : $0); next } { on = 0 }' \
  "$share/doc/riddlebox/copyright" >"$work/ofl.txt"
sed -n '/^SIL OPEN FONT LICENSE/,$p' "$share/riddlebox/Assets/Fonts/OFL.txt" >"$work/ofl-shipped.txt"
[ -s "$work/ofl-shipped.txt" ] || fail "Assets/Fonts/OFL.txt has no licence text"
diff -u "$work/ofl-shipped.txt" "$work/ofl.txt" >&2 || fail "the copyright file's OFL-1.1 text is not the font's"

binary=$(stat -c %s "$game")
assets=$(du -sb "$share/riddlebox/Assets" | cut -f1)
echo "installed: binary $binary bytes, Assets $assets bytes, together $((binary + assets)) bytes"
[ "$limit" -eq 0 ] || [ $((binary + assets)) -le "$limit" ] || fail "binary and assets are over $limit bytes"

# The game's saves go under HOME; give it an empty one. Headless runs keep them in memory.
run() {
  local trace=$1
  mkdir -p "$work/home"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy \
    "$game" --headless --frames 30 --trace "$trace" >"$work/run.log" 2>&1 || {
    local rc=$?
    cat "$work/run.log" >&2
    fail "the unpacked game exited with $rc"
  }
}
# traced FILE EVENT TEXT: a line of that event holds TEXT. One JSON object a line; the order of
# the keys is not fixed. A trace that cannot be read fails rather than reading as "not there".
traced() {
  local lines rc=0
  lines=$(grep -F "\"event\":\"$2\"" "$1") || rc=$?
  [ "$rc" -le 1 ] || fail "cannot read the trace $1"
  grep -Fq -- "$3" <<<"$lines"
}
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
  "$game" --frames 5 >"$work/window.log" 2>&1 || {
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
if [ ${#skipped[@]} -gt 0 ]; then
  echo "skipped: the checks of ${skipped[*]}; the rest of $(basename "$deb") is sound" >&2
  exit 77
fi
echo "ok: $(basename "$deb") unpacks, boots and passes lintian, appstreamcli and desktop-file-validate"
