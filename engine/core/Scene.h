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
  Scene(int handle, std::string path);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int Handle() const { return _handle; }
  /// The file name without folder and extension ("Level_3").
  const std::string& Name() const { return _name; }
  const std::string& Path() const { return _path; }
  bool IsValid() const { return _valid; }
  bool IsLoaded() const { return _loaded; }

  int RootCount() const { return static_cast<int>(_roots.size()); }
  SceneObject* Root(int index) const { return _roots[index].get(); }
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
