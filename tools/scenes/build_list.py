"""Assets/build.json: the title scene first, then the home scene, then every level that exists."""
import json
import os

levels = sorted(int(f[6:-6]) for f in os.listdir("../../Assets/Scenes/Levels") if f.startswith("Level_") and f.endswith(".scene"))
scenes = ["Assets/Scenes/TitleScene.scene", "Assets/Scenes/HomeScene.scene"]
scenes += ["Assets/Scenes/Levels/Level_%d.scene" % n for n in levels]
with open("../../Assets/build.json", "w") as f:
    f.write(json.dumps({"scenes": scenes}, indent=2) + "\n")
