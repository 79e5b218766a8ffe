#!/usr/bin/env sh
# Writes every scene and template file from its description, then the build list, then cuts the
# fonts again for the characters the scenes now show (a new hint's characters included).
set -e
cd "$(dirname "$0")"
for f in levelui.py title.py home.py level_*.py; do
  [ -f "$f" ] && python3 "$f"
done
python3 build_list.py
# Debian's python3 has fontTools (python3-fonttools); a python3 earlier on PATH may not.
/usr/bin/python3 ../fonts/subset_font.py
