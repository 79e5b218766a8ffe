#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ObjectReport.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class Routine;
class RoutineHandle;

/// A behaviour attached to a scene object. Hook order (see docs/architecture.md):
/// OnCreate once, when the object is first active; OnShown/OnHidden on every change of
/// active-and-enabled; OnFirstFrame once before the first OnFrame; OnTeardown last.
class Component : public Object {
 public:
  /// A component not yet attached; SceneObject::Add or Attach gives it its owner.
  Component() = default;
  /// A copy carries the field values only; it is not attached and has run no hook.
  Component(const Component& other) : Object(other), _enabled(other._enabled), _type(other._type) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  /// The object it is attached to; null until attached. Owned by that object.
  SceneObject* Owner() const { return _owner; }
  /// Its owner's transform; only for an attached component.
  Transform& GetTransform() const;

  /// Its own flag, whatever its object shows (IsEnabledInTree for both).
  bool Enabled() const { return _enabled; }
  /// Sets its own flag; on a live object OnShown or OnHidden runs at once when that changes.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsEnabledInTree() const;

  template <class T>
  /// The first component of type T on its owner, or null.
  T* Get() const;

  /// The registered type name ("UIImage"); the C++ name when the type is not registered.
  std::string TypeName() const;
  /// Its registered type; null when the type is not registered.
  const TypeInfo* Type() const { return _type; }

  /// Calls a registered method of this component by name; false when it has none.
  bool CallMethod(const std::string& name);

  /// Starts a routine owned by this component: its first step runs now, up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  /// Ends that routine of this component; nothing when it has ended already.
  void StopRoutine(const RoutineHandle& handle);
  /// Ends every routine this component owns (not other components').
  void StopAllRoutines();
  /// Calls the registered method `method` of this component after `seconds` of game time.
  void CallLater(const std::string& method, float seconds);
  /// Drops every pending delayed call of that method name.
  void CancelCall(const std::string& method);
  /// A delayed call of that method name is still to come.
  bool IsCallPending(const std::string& method) const;

  /// Adds what this component shows to the tree dump (rectangle, sprite, text).
  virtual void Report(ObjectReport& report) const {}

 protected:
  virtual void OnCreate() {}
  virtual void OnShown() {}
  virtual void OnHidden() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnTeardown() {}

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class TypeRegistry;

  SceneObject* _owner = nullptr;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;  // OnShown ran and OnHidden has not
  bool _firstFrameDone = false;
  bool _firstFrameQueued = false;
  bool _destroyed = false;
  int _frameSlot = -1;
  const TypeInfo* _type = nullptr;
};

}  // namespace engine
