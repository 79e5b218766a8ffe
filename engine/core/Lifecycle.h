#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;

/// Runs the component hooks: keeps the list of live components for the frame hooks, the queue
/// of first-frame hooks and the queue of destruction. Changes made while a list is being walked
/// take effect after the walk.
class Lifecycle {
 public:
  static Lifecycle& Get();

  /// Runs creation and shown hooks, parent first, for every component of `root`'s subtree that
  /// is due for them.
  void Wake(SceneObject* root);
  void Refresh(Component* component);

  void RunFirstFrames();
  void RunFrame();
  void RunLateFrame();

  void QueueDestroy(SceneObject* object);
  void QueueDestroy(Component* component);
  /// Carries out every queued destruction: hidden and teardown hooks children first.
  void ProcessDestroys();
  /// Destroys an object at once (scene unload, shutdown).
  void DestroyNow(SceneObject* object);

  int LiveCount() const { return static_cast<int>(_live.size() + _pendingLive.size()); }
  void Reset();

 private:
  void MakeLive(Component* c);
  void MakeDead(Component* c);
  void Compact();
  void RunDestroyHooks(SceneObject* object);

  std::vector<Component*> _live;
  std::vector<Component*> _pendingLive;
  std::vector<Ref<Component>> _firstFrameQueue;
  std::vector<Ref<SceneObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  bool _walking = false;
  bool _needsCompact = false;
};

}  // namespace engine
