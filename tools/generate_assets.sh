#!/usr/bin/env bash
# Regenerates every picture and sound of the game into Assets/.
#   tools/generate_assets.sh          write Assets/Art, Assets/Shelf/LogoList, Assets/Audio
#   tools/generate_assets.sh --check  regenerate into a scratch folder and fail if it differs
#                                     from the committed files (they must be reproducible)
# The sounds need numpy and scipy, which Debian's python3 has (scripts/deps); a python3 earlier on
# PATH may be another install without them.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = "--check" ]; then
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  python3 "$repo/tools/art/gen_art.py" "$scratch"
  /usr/bin/python3 "$repo/tools/sound/gen_sounds.py" "$scratch/Audio"
  status=0
  while IFS= read -r -d '' made; do
    rel="${made#"$scratch"/}"
    kept="$repo/Assets/$rel"
    if ! cmp -s "$made" "$kept"; then
      echo "assets: differs or missing: Assets/$rel"
      status=1
    fi
  done < <(find "$scratch" -type f -print0)
  if [ "$status" -ne 0 ]; then
    echo "assets: generated files differ from Assets/ (run tools/generate_assets.sh)"
  else
    echo "assets: Assets/ matches the generators"
  fi
  exit "$status"
fi

python3 "$repo/tools/art/gen_art.py" "$repo/Assets"
/usr/bin/python3 "$repo/tools/sound/gen_sounds.py" "$repo/Assets/Audio"
