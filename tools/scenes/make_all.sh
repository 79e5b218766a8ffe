#!/usr/bin/env sh
# Writes every scene and prefab file from its description, then the build list.
set -e
cd "$(dirname "$0")"
for f in levelui.py title.py home.py level_*.py; do
  [ -f "$f" ] && python3 "$f"
done
python3 build_list.py
