"""Writes every Riddlebox picture. Usage: python3 tools/art/gen_art.py [ASSETS_DIR]

ASSETS_DIR defaults to the repo's Assets/; --check mode in tools/generate_assets.sh
passes a scratch folder instead and compares.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import home  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "Assets")
    root = os.path.normpath(root)
    for module in (ui, title, home):
        module.build(root)
    print("art: written under %s" % root)


if __name__ == "__main__":
    main()
