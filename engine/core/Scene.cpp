/*
 * Owns the root objects of a scene and hands out raw pointers to them; AddRoot puts a whole tree
 * under this scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(int handle, std::string path) : _handle(handle), _path(std::move(path)), _name(NameOfPath(_path)) {}
Scene::~Scene() = default;

std::string Scene::NameOfPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last dot ends the name: "A/Level.1.json" gives "Level.1".
  size_t dot = file.find_last_of('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  for (auto& r : _roots) out.push_back(r.get());
  return out;
}

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  // A null parent is what makes SceneObject::Siblings look in _roots.
  raw->_parent = nullptr;
  raw->SetSceneRecursive(this);
  _roots.push_back(std::move(object));
  return raw;
}

}  // namespace engine
