/*
 * Refresh compares what a component should be with what it is and moves it through creation, shown
 * and hidden; MakeLive and MakeDead keep the lists in step. `_frameSlot` ties a component to them:
 * its index in `_live`, -2 while it waits in `_pendingLive`, -1 when in neither. During a walk
 * `_live` neither grows nor shrinks: leavers become null entries, joiners wait, and Compact
 * settles both afterwards. Destruction is queued by mark and Ref, then carried out by
 * ProcessDestroys, hidden hook before teardown hook.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

Lifecycle& Lifecycle::Get() {
  static Lifecycle lifecycle;
  return lifecycle;
}

void Lifecycle::Refresh(Component* c) {
  if (c->_destroyed) return;
  SceneObject* o = c->_owner;
  bool active = o && o->IsShownInTree() && !o->IsDestroyRequested();
  if (active && !c->_created) {
    // Set before the hook, so that a Refresh made from inside OnCreate does not create the
    // component twice.
    c->_created = true;
    c->OnCreate();
    // The creation hook may have destroyed or hidden its own object.
    active = o->IsShownInTree() && !o->IsDestroyRequested();
  }
  bool shouldLive = active && c->_enabled && !c->IsDestroyRequested();
  if (shouldLive && !c->_live)
    MakeLive(c);
  else if (!shouldLive && c->_live)
    MakeDead(c);
}

void Lifecycle::Wake(SceneObject* root) {
  std::vector<Ref<Component>> components;
  root->CollectComponents(components);
  for (auto& ref : components)
    if (Component* c = ref.Get()) Refresh(c);
}

void Lifecycle::MakeLive(Component* c) {
  // Set before OnShown for the same reason: a nested Refresh finds the component already live.
  c->_live = true;
  if (!c->_firstFrameDone && !c->_firstFrameQueued) {
    c->_firstFrameQueued = true;
    _firstFrameQueue.emplace_back(c);
  }
  if (_walking) {
    c->_frameSlot = -2;
    _pendingLive.push_back(c);
  } else {
    c->_frameSlot = static_cast<int>(_live.size());
    _live.push_back(c);
  }
  c->OnShown();
}

void Lifecycle::MakeDead(Component* c) {
  c->_live = false;
  if (c->_frameSlot >= 0) {
    // The entry is only blanked, since erasing it would shift the slots of the others and upset a
    // walk in progress.
    _live[c->_frameSlot] = nullptr;
    _needsCompact = true;
  } else if (c->_frameSlot == -2) {
    std::erase(_pendingLive, c);
  }
  c->_frameSlot = -1;
  c->OnHidden();
}

void Lifecycle::Compact() {
  if (_needsCompact) {
    size_t w = 0;
    // Closes the gaps in order, then appends the waiting ones: {A, null, C} with D pending becomes
    // {A, C, D}, slots 0, 1, 2.
    for (size_t r = 0; r < _live.size(); ++r) {
      if (!_live[r]) continue;
      _live[w] = _live[r];
      _live[w]->_frameSlot = static_cast<int>(w);
      ++w;
    }
    _live.resize(w);
    _needsCompact = false;
  }
  for (Component* c : _pendingLive) {
    c->_frameSlot = static_cast<int>(_live.size());
    _live.push_back(c);
  }
  _pendingLive.clear();
}

void Lifecycle::RunFirstFrames() {
  std::vector<Ref<Component>> queue;
  // A component that comes live during these hooks lands in the emptied member queue and waits for
  // the next call; RunFrame skips it until then.
  queue.swap(_firstFrameQueue);
  for (auto& ref : queue) {
    Component* c = ref.Get();
    if (!c) continue;
    c->_firstFrameQueued = false;
    if (c->_firstFrameDone || c->_destroyed) continue;
    if (!c->_live) continue;  // queued again when it next becomes live
    c->_firstFrameDone = true;
    c->OnFirstFrame();
  }
}

void Lifecycle::RunFrame() {
  _walking = true;
  for (size_t i = 0; i < _live.size(); ++i)
    if (Component* c = _live[i]) {
      // A component enabled this frame gets its first-frame hook before its first frame hook.
      if (!c->_firstFrameDone) continue;
      c->OnFrame();
    }
  _walking = false;
  Compact();
}

void Lifecycle::RunLateFrame() {
  _walking = true;
  for (size_t i = 0; i < _live.size(); ++i)
    if (Component* c = _live[i])
      if (c->_firstFrameDone) c->OnLateFrame();
  _walking = false;
  Compact();
}

void Lifecycle::QueueDestroy(SceneObject* o) {
  if (!o || o->_destroyRequested) return;
  o->_destroyRequested = true;
  _destroyObjects.emplace_back(o);
}

void Lifecycle::QueueDestroy(Component* c) {
  if (!c || c->_destroyRequested) return;
  c->_destroyRequested = true;
  _destroyComponents.emplace_back(c);
}

void Lifecycle::RunDestroyHooks(SceneObject* o) {
  for (int i = o->ChildCount() - 1; i >= 0; --i) RunDestroyHooks(o->Child(i));
  // By index: a hook may attach a component to this very object.
  for (size_t i = 0; i < o->_components.size(); ++i) {
    Component* c = o->_components[i].get();
    if (c->_destroyed) continue;
    if (c->_live) MakeDead(c);
    // Marked before the teardown hook, because Refresh returns at once for a destroyed component
    // and so cannot bring it back to life.
    c->_destroyed = true;
    if (c->_created) c->OnTeardown();
  }
}

void Lifecycle::DestroyNow(SceneObject* o) {
  o->_destroyRequested = true;
  RunDestroyHooks(o);
  // The hooks have run on the whole subtree by now, with the object still in its place; only then
  // is it unlinked and freed.
  std::unique_ptr<SceneObject> owned = o->DetachFromOwner();
  owned.reset();
  Compact();
}

void Lifecycle::ProcessDestroys() {
  // Hooks may queue more destruction; loop until the queues are empty.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    // Swapped out, so that requests made by the hooks go to the empty member queue and are met by
    // the next pass of the outer loop.
    std::vector<Ref<Component>> components;
    components.swap(_destroyComponents);
    for (auto& ref : components) {
      Component* c = ref.Get();
      // The Ref reads null when the component was already freed, for instance along with its
      // owner.
      if (!c || c->_destroyed) continue;
      if (c->_live) MakeDead(c);
      c->_destroyed = true;
      if (c->_created) c->OnTeardown();
      SceneObject* owner = c->_owner;
      auto& list = owner->_components;
      auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(_destroyObjects);
    for (auto& ref : objects)
      if (SceneObject* o = ref.Get()) DestroyNow(o);
  }
  Compact();
}

void Lifecycle::Reset() {
  _live.clear();
  _pendingLive.clear();
  _firstFrameQueue.clear();
  _destroyObjects.clear();
  _destroyComponents.clear();
  _walking = false;
  _needsCompact = false;
}

}  // namespace engine
