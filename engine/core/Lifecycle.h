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
  /// The one hook runner; the frame and the scene code drive it.
  static Lifecycle& Get();

  /// Runs creation and shown hooks, parent first, for every component of `root`'s subtree that
  /// is due for them.
  void Wake(SceneObject* root);
  /// Runs the component's shown or hidden hook where its state changed.
  void Refresh(Component* component);

  /// Step 3: first-frame hooks of the components that came live since.
  void RunFirstFrames();
  /// Step 6: OnFrame of every live component.
  void RunFrame();
  /// Step 9: OnLateFrame of every live component.
  void RunLateFrame();

  /// What SceneObject::Destroy does: destruction at step 10.
  void QueueDestroy(SceneObject* object);
  /// What SceneObject::Destroy does for one component.
  void QueueDestroy(Component* component);
  /// Carries out every queued destruction: hidden and teardown hooks children first.
  void ProcessDestroys();
  /// Destroys an object at once (scene unload, shutdown).
  void DestroyNow(SceneObject* object);

  /// Components that run frame hooks, those joining after the walk included.
  int LiveCount() const { return static_cast<int>(_live.size() + _pendingLive.size()); }
  /// Forgets every list (a new run); the objects are gone by then.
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
