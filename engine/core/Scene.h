#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A loaded scene: its root objects, name and path. The persistent scene holds the objects that
/// survive every switch; it is never among the loaded scenes.
class Scene {
 public:
  /// Made by SceneManager for a load; game code finds scenes there.
  Scene(int handle, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// A number unique to this load of the scene.
  int Handle() const { return _handle; }
  /// The file name without folder and extension ("Level_3").
  const std::string& Name() const { return _name; }
  /// The asset path it was loaded from ("Assets/Scenes/HomeScene.scene").
  const std::string& Path() const { return _path; }
  /// False once it has been unloaded (the object lives on while something holds it).
  bool IsValid() const { return _valid; }
  /// Its objects have joined the game (step 2 of the frame after BeginLoad).
  bool IsLoaded() const { return _loaded; }

  /// Its root objects.
  int RootCount() const { return static_cast<int>(_roots.size()); }
  /// The root at `index`, in order; owned by the scene.
  SceneObject* Root(int index) const { return _roots[index].get(); }
  /// Its root objects in order; owned by the scene, valid until it unloads.
  std::vector<SceneObject*> Roots() const;
  /// Takes a root object (made by the scene reader or moved here).
  SceneObject* AddRoot(std::unique_ptr<SceneObject> object);

  /// File name without folder and extension of a scene path.
  static std::string NameOfPath(const std::string& path);

 private:
  friend class SceneManager;
  friend class SceneObject;
  int _handle;
  std::string _path;
  std::string _name;
  bool _valid = true;
  bool _loaded = false;
  bool _unloadRequested = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
