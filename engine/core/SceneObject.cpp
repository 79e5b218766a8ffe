/*
 * Keeps a tree of named objects in which a parent, or a scene for roots, holds the owning pointer
 * to each object. Moving an object detaches that pointer from one list and hands it to another,
 * after which the cached flag for being shown in the tree is recomputed downwards. Flags are
 * settled before Lifecycle is told, so hooks see the new state. Copies are built as free trees, in
 * no scene and not shown, and join a parent or scene only when complete. Destruction is only
 * queued here, through Lifecycle.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

// Members would otherwise be destroyed in reverse order of declaration, which puts the components
// before the children; the explicit clears turn that round.
SceneObject::~SceneObject() {
  // Children first, then components, so that nothing outlives what it points into.
  _children.clear();
  _components.clear();
}

SceneObject* SceneObject::Create(const std::string& name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(name);
  SceneObject* raw = object.get();
  if (parent) {
    parent->AdoptChild(std::move(object));
    raw->RefreshActive(parent->_shownInTree);
  } else {
    // Without a current scene, as before the first load, the object becomes a root of the
    // persistent scene. No Wake is needed in either branch, since a new object has no components
    // yet.
    Scene* scene = SceneManager::Get().CurrentScene();
    if (!scene) scene = &SceneManager::Get().PersistentScene();
    scene->AddRoot(std::move(object));
    raw->RefreshActive(true);
  }
  return raw;
}

void SceneObject::Destroy(SceneObject* object) { Lifecycle::Get().QueueDestroy(object); }
void SceneObject::Destroy(Component* component) { Lifecycle::Get().QueueDestroy(component); }

std::string SceneObject::Path() const {
  if (!_parent) return _name;
  return _parent->Path() + "/" + _name;
}

void SceneObject::SetShown(bool active) {
  if (_shown == active) return;
  _shown = active;
  // A root counts as having a shown parent only if it is in a scene, so a free object can change
  // its own flag without any hook running.
  bool parentActive = _parent ? _parent->_shownInTree : (_scene != nullptr);
  bool before = _shownInTree;
  RefreshActive(parentActive);
  if (before != _shownInTree) Lifecycle::Get().Wake(this);
}

// Updates flags only and runs no hooks; callers compare the flag before and after, or wake the
// object themselves.
void SceneObject::RefreshActive(bool parentActive) {
  _shownInTree = parentActive && _shown;
  for (auto& child : _children) child->RefreshActive(_shownInTree);
}

void SceneObject::CollectComponents(std::vector<Ref<Component>>& out) {
  for (auto& c : _components) out.emplace_back(c.get());
  for (auto& child : _children) child->CollectComponents(out);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_owner = this;
  // The type is looked up by the dynamic class, so a component made directly by Add gets its
  // registry entry here.
  if (!raw->_type) raw->_type = TypeRegistry::Get().FindByCpp(typeid(*raw));
  _components.push_back(std::move(component));
  if (_shownInTree) Lifecycle::Get().Refresh(raw);
  return raw;
}

// The first pass skips children queued for destruction, so a replacement with the same name wins
// over the old child. Only when no other matches is a queued one returned.
SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (auto& child : _children)
    if (child->_name == name && !child->_destroyRequested) return child.get();
  for (auto& child : _children)
    if (child->_name == name) return child.get();
  return nullptr;
}

// Empty parts are skipped: "A//B" finds the same object as "A/B", and an empty path gives this
// object itself. A part that is not found makes `at` null and ends the loop.
SceneObject* SceneObject::FindPath(const std::string& path) const {
  const SceneObject* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) at = at->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (o == ancestor) return true;
  return false;
}

// Needs a parent or a scene; callers check for a free object first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
  if (_parent) return _parent->_children;
  return _scene->_roots;
}

int SceneObject::IndexInParent() const {
  if (!_parent && !_scene) return -1;  // a free object (being built or copied) has no siblings
  auto& list = const_cast<SceneObject*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void SceneObject::MoveToIndex(int index) {
  if (!_parent && !_scene) return;
  auto& list = Siblings();
  int from = IndexInParent();
  if (from < 0) return;
  // The index is the final place, counted after removal: moving A to 2 in [A, B, C, D] leaves [B,
  // C, D], then gives [B, C, A, D]. The clamp also lets MoveToLast pass a huge number.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  std::unique_ptr<SceneObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

// The caller must keep the returned pointer, as dropping it deletes this object. `_scene` is left
// as it was until a new owner sets it.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  if (!_parent && !_scene) return nullptr;
  auto& list = Siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  _parent = nullptr;
  return self;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->_parent = this;
  child->SetSceneRecursive(_scene);
  child->_transform.MarkDirty();
  _children.push_back(std::move(child));
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
  if (parent == _parent) {
    MoveToLast();
    return;
  }
  // Moving under itself or a descendant would make a cycle in which the tree owns itself.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SceneObject cannot be moved under its own child: " + Path());
    return;
  }
  // Read before detaching, because world values are derived through the old parents.
  Vec3 worldPos = _transform.Position();
  Quat worldRot = _transform.Rotation();
  Vec3 worldScale = _transform.WorldScale();
  Scene* scene = _scene;
  std::unique_ptr<SceneObject> self = DetachFromOwner();
  if (!self) return;
  if (parent) {
    parent->AdoptChild(std::move(self));
  } else {
    if (!scene) scene = SceneManager::Get().CurrentScene();
    scene->AddRoot(std::move(self));
  }
  if (keepWorldPose) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
    Vec3 parentScale = parent ? parent->_transform.WorldScale() : Vec3(1);
    // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the parent's
    // scale is 0, the world value is used as it is.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    _transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)});
  }
  _transform.MarkDirty();
  bool before = _shownInTree;
  RefreshActive(parent ? parent->_shownInTree : true);
  if (before != _shownInTree) Lifecycle::Get().Wake(this);
}

void SceneObject::MarkPersistent() {
  Scene& persistent = SceneManager::Get().PersistentScene();
  if (_scene == &persistent) return;
  // A child first becomes a root of its own scene, keeping its world pose, so the hand-over below
  // deals only with roots.
  if (_parent) SetParent(nullptr, true);
  std::unique_ptr<SceneObject> self = DetachFromOwner();
  if (!self) return;
  persistent.AddRoot(std::move(self));
}

bool SceneObject::IsPersistent() const {
  const SceneObject* root = this;
  while (root->_parent) root = root->_parent;
  return root->_scene == &SceneManager::Get().PersistentScene();
}

void SceneObject::Broadcast(const std::string& name) {
  // Refs are gathered first because a called method may add or destroy components; one that is
  // gone reads null and is skipped, and one added meanwhile is not called.
  std::vector<Ref<Component>> components;
  for (auto& c : _components) components.emplace_back(c.get());
  for (auto& ref : components)
    if (Component* c = ref.Get()) c->CallMethod(name);
}

namespace {
// Copies `from` into the free object `to`: pose, active flag, live components by copy
// construction, then the children. Every pair is noted so that references can be remapped.
void CopyInto(const SceneObject& from, SceneObject& to, RemapTable& table, std::vector<Component*>& clones) {
  table.objects[&from] = &to;
  to.GetTransform().SetLocalPosition(from.GetTransform().LocalPosition());
  to.GetTransform().SetLocalRotation(from.GetTransform().LocalRotation());
  to.GetTransform().SetLocalScale(from.GetTransform().LocalScale());
  // The target is still in a free tree, so this sets the flag without waking anything.
  to.SetShown(from.IsShown());
  for (int i = 0; i < from.ComponentCount(); ++i) {
    const Component* c = from.ComponentAt(i);
    if (c->IsDestroyRequested()) continue;
    if (!c->Type()) {
      Log::Error("SceneObject copy: component " + c->TypeName() + " of " + from.Path() + " is not registered");
      continue;
    }
    Component* clone = to.Attach(c->Type()->Clone(*c));
    table.components[c] = clone;
    clones.push_back(clone);
  }
  for (int i = 0; i < from.ChildCount(); ++i) {
    const SceneObject* child = from.Child(i);
    if (child->IsDestroyRequested()) continue;
    auto copy = std::make_unique<SceneObject>(child->Name());
    SceneObject* raw = copy.get();
    to.AddChild(std::move(copy));
    CopyInto(*child, *raw, table, clones);
  }
}

// A free copy of a tree whose references into the tree point into the copy.
std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
  auto root = std::make_unique<SceneObject>(original.Name());
  RemapTable table;
  std::vector<Component*> clones;
  CopyInto(original, *root, table, clones);
  // Remapping waits until the whole tree is copied, since a component may refer to an object or
  // component that comes later in the walk.
  for (Component* c : clones)
    for (const FieldInfo& f : c->Type()->Fields()) f.remap(*c, table);
  return root;
}
}  // namespace

SceneObject* SceneObject::Copy(const SceneObject& original, SceneObject* parent) {
  // The copy is finished before it is attached, so `parent` may be the original or lie inside it
  // without the walk meeting the new objects.
  std::unique_ptr<SceneObject> copy = CopyTree(original);
  SceneObject* raw = copy.get();
  if (parent) {
    parent->AdoptChild(std::move(copy));
    raw->RefreshActive(parent->_shownInTree);
  } else {
    // A copy without a parent joins the original's scene, which need not be the current one.
    Scene* scene = original._scene ? original._scene : SceneManager::Get().CurrentScene();
    if (!scene) scene = &SceneManager::Get().PersistentScene();
    scene->AddRoot(std::move(copy));
    raw->RefreshActive(true);
  }
  // Hooks run only now, with references remapped and the shown flags set.
  if (raw->_shownInTree) Lifecycle::Get().Wake(raw);
  return raw;
}

}  // namespace engine
