#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

/// Level 18: blocks on the floor, a line drawn high above it. Drag the blocks (they fall when
/// let go) and stack them until one of them, resting, reaches the line.
class StackToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> pickUp;
  std::shared_ptr<engine::SoundClip> drop;
  std::shared_ptr<engine::SoundClip> right;
  /// The blocks: each a dynamic PhysicsBody with a collider.
  std::vector<engine::Ref<engine::SceneObject>> blocks;
  /// The line to reach: its height in the world.
  engine::Ref<engine::SceneObject> goal;
  /// The floor, with a collider: a block let go reaching into it is set on it.
  engine::Ref<engine::SceneObject> floor;

  /// Everything must be this still (units and degrees per second) ...
  static constexpr float StillSpeed = 0.05f;
  static constexpr float StillSpin = 3.0f;
  /// ... for this many seconds, with a block's top at the line, before the win.
  static constexpr float SettleTime = 1.0f;

  bool IsWon() const { return isWin; }
  bool IsDragging() const { return dragging >= 0; }
  /// The highest top of any block, in world units.
  float HighestTop() const;
  /// True when no block moves or turns (none is in the hand).
  bool AllStill() const;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void HandlePointer();
  int BlockAt(engine::Vec3 world) const;
  void BeginDrag(int block, engine::Vec3 world);
  void EndDrag();
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  engine::Vec3 dragOffset{0, 0, 0};
  int dragging = -1;
  float settledFor = 0;
  bool isWin = false;
};

}  // namespace game
