# shellcheck shell=bash
# Sourced by the library builders (tools/web, tools/clang) after they set `cache` and `log`: a
# private apt set-up that reads deb-src entries for the machine's Debian mirror, without touching
# the machine's own lists. The lists are the same for every builder, so they share the folder.
#   apt_opts               the options that point apt-get and apt-cache at it
#   version_of PACKAGE     the newest version of a source package in the lists
# The lists are read once, on first use.
debsrc_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root
  -o Debug::NoLocking=1)
apt_update() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  python3 "$debsrc_dir/debsrc.py" "$apt_dir/sources.list"
  log "reading Debian's source lists"
  apt-get "${apt_opts[@]}" update -qq >&2
}
[ -d "$apt_dir/lists" ] && ls "$apt_dir/lists"/*Sources* >/dev/null 2>&1 || apt_update
version_of() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}
