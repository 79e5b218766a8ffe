#pragma once
#include <map>
#include <string>

namespace engine {

class SceneObject;
class Component;

/// What a field reader may ask of the file being read: references by path, and error reports.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  /// The object at a slash path of the file ("Canvas/Panel/Image1"), or nullptr.
  virtual SceneObject* ResolveObject(const std::string& path) = 0;
  /// Reports a bad value; the load is refused.
  virtual void Fail(const std::string& message) = 0;
  /// Reports a missing or unreadable asset; the load goes on with a placeholder.
  virtual void MissingAsset(const std::string& path, const std::string& reason) = 0;
};

/// Maps the objects of a template to those of its copy, so that references inside a copied
/// subtree point into the copy.
class RemapTable {
 public:
  /// Each object of the original to its copy.
  std::map<const SceneObject*, SceneObject*> objects;
  /// Filled by copies; a copy may leave components out, so positions do not match.
  std::map<const Component*, Component*> components;
  /// The copy of `o`; null when `o` is outside the copied tree.
  SceneObject* Map(const SceneObject* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? nullptr : it->second;
  }
  /// The copy of `c`; null when it was not copied.
  Component* Map(const Component* c) const;
};

}  // namespace engine
