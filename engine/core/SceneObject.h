#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// An object of a scene: a name, an active flag, a transform, components and children.
/// It owns its components and children. Destroy() is carried out at the end of the frame.
class SceneObject : public Object {
 public:
  /// Creates an object under `parent`, or as a root of the current scene when there is none.
  static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
  /// Copies `original` with its children, components and field values under `parent` (as its
  /// last child, keeping the original's local pose). The copy's creation and shown hooks have
  /// run when it is returned (when it is active in the hierarchy).
  static SceneObject* Copy(const SceneObject& original, SceneObject* parent);
  /// Queues the object, its children and components for destruction at the end of the frame
  /// (step 10); it stays usable until then. Its Refs read null afterwards.
  static void Destroy(SceneObject* object);
  /// Queues one component for destruction at the end of the frame; Get<T> skips it at once.
  static void Destroy(Component* component);

  /// A free object, in no scene: use Create, or hand it to AddChild or Scene::AddRoot.
  explicit SceneObject(std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  /// Its name, the last part of its Path(); not unique.
  const std::string& Name() const { return _name; }
  /// Renames it; paths that named it find it no more.
  void SetName(const std::string& name) { _name = name; }
  /// The slash path from its root ("Canvas/Panel/Image1").
  std::string Path() const;

  /// Its own shown flag, whatever its parents show.
  bool IsShown() const { return _shown; }
  /// Shown, with every parent shown, in a loaded scene: its components run.
  bool IsShownInTree() const { return _shownInTree; }
  /// Shows or hides it; the hooks of it and its children run at once where that changes
  /// what is shown in the tree.
  void SetShown(bool active);

  /// Its pose; a plain member, owned by the object.
  Transform& GetTransform() { return _transform; }
  /// Its pose, read only.
  const Transform& GetTransform() const { return _transform; }

  /// The object it is a child of; null for a root.
  SceneObject* Parent() const { return _parent; }
  /// Moves the object under `parent` (nullptr: a root of its scene) as the last child.
  /// With keepWorldPose the world position, rotation and scale stay as they were.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsChildOf(const SceneObject* ancestor) const;  ///< true for itself too
  /// Its direct children.
  int ChildCount() const { return static_cast<int>(_children.size()); }
  /// The child at `index` (0 to ChildCount() - 1), in drawing order; owned by this object.
  SceneObject* Child(int index) const { return _children[index].get(); }
  /// The first direct child with exactly this name, or nullptr.
  SceneObject* FindChild(const std::string& name) const;
  /// Follows a slash path of direct children ("BgImage/HintText").
  SceneObject* FindPath(const std::string& path) const;
  /// Its place among its siblings (or among its scene's roots); -1 when it is in neither.
  int IndexInParent() const;
  /// Moves it to `index` among its siblings (clamped), the others keeping their order.
  void MoveToIndex(int index);
  /// Moves it before its siblings: drawn first, under them.
  void MoveToFirst() { MoveToIndex(0); }
  /// Moves it after its siblings: drawn last, over them.
  void MoveToLast() { MoveToIndex(1 << 30); }

  /// The scene it belongs to: null while free, the persistent scene once persistent.
  Scene* GetScene() const { return _scene; }
  /// Moves this root object out of its scene so that it survives every scene switch.
  void MarkPersistent();
  bool IsPersistent() const;

  template <class T>
  /// Its first component of type T (or derived) not queued for destruction, or null.
  T* Get() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  /// Makes and attaches a component of type T; its hooks run at once when the object is live.
  T* Add() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  /// This object first, then its descendants depth first.
  template <class T>
  T* GetInTree(bool includeInactive = false) const {
    if (!includeInactive && !_shownInTree) return nullptr;
    if (auto* t = Get<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetInTree<T>(includeInactive)) return t;
    return nullptr;
  }
  /// This object first, then its parents.
  template <class T>
  T* GetUpward() const {
    for (const SceneObject* o = this; o; o = o->_parent)
      if (auto* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  /// Appends every component of type T on it and below, depth first; hidden parts only
  /// with `includeInactive`.
  void CollectInTree(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_shownInTree) return;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : _children) child->CollectInTree(out, includeInactive);
  }
  /// Its components, those queued for destruction included.
  int ComponentCount() const { return static_cast<int>(_components.size()); }
  /// The component at `index`, in the order they were attached; owned by this object.
  Component* ComponentAt(int index) const { return _components[index].get(); }

  /// Calls the method `name` on every component that has it; no error when none has.
  void Broadcast(const std::string& name);

  /// Takes a free object (built by the scene reader or copied) as the last child.
  void AddChild(std::unique_ptr<SceneObject> child) { AdoptChild(std::move(child)); }
  /// Takes ownership of a component made elsewhere (scene reader, copies); runs its hooks
  /// when the object is live.
  Component* Attach(std::unique_ptr<Component> component);

 private:
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;
  friend class Transform;

  void SetSceneRecursive(Scene* scene);
  void RefreshActive(bool parentActive);
  void CollectComponents(std::vector<Ref<Component>>& out);
  std::unique_ptr<SceneObject> DetachFromOwner();
  void AdoptChild(std::unique_ptr<SceneObject> child);
  std::vector<std::unique_ptr<SceneObject>>& Siblings();

  std::string _name;
  bool _shown = true;
  bool _shownInTree = false;
  Transform _transform{this};
  SceneObject* _parent = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::Get() const {
  return _owner ? _owner->Get<T>() : nullptr;
}

}  // namespace engine
