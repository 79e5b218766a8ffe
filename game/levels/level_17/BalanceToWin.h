#pragma once
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class UIRect;
}

namespace game {

/// Level 17: a pan balance with a load on its left pan. Drag weights from the shelf onto either
/// pan (a weight let go elsewhere goes back to the shelf); the beam swings toward the heavier
/// side, as a damped spring. Both pans equally heavy, and the beam come to rest level, wins.
class BalanceToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> pickUp;
  std::shared_ptr<engine::SoundClip> drop;
  std::shared_ptr<engine::SoundClip> right;
  /// The beam, turned about its centre; the left and right pans hang from its ends.
  engine::Ref<engine::SceneObject> beam;
  std::vector<engine::Ref<engine::SceneObject>> pans;
  /// Where a weight let go lands on each pan (an area above it, moving with it).
  std::vector<engine::Ref<engine::SceneObject>> dropZones;
  /// The load that sits on the left pan for good, and its mass.
  engine::Ref<engine::SceneObject> load;
  int32_t loadMass = 0;
  /// The weights (siblings of the pans, anchored at the same point) and their masses.
  std::vector<engine::Ref<engine::SceneObject>> weights;
  std::vector<int32_t> masses;
  /// From the beam's centre to where a pan hangs, and how far below the beam the pan is.
  float armLength = 150;
  float hangDepth = 120;
  /// How far above a pan's centre the weights stand.
  float panSurface = 10;

  /// Degrees of tilt for each unit of mass more on one side, and the most the beam tilts.
  static constexpr float DegreesPerUnit = 4.0f;
  static constexpr float MaxTilt = 16.0f;
  static constexpr float Stiffness = 40.0f;
  static constexpr float Damping = 7.0f;
  /// The beam counts as at rest within this many degrees of level and degrees per second.
  static constexpr float LevelAngle = 0.5f;
  static constexpr float StillSpeed = 3.0f;
  /// Seconds it must stay balanced and at rest before the win.
  static constexpr float SettleTime = 0.6f;

  bool IsWon() const { return isWin; }
  bool IsDragging() const { return dragging >= 0; }
  float BeamAngle() const { return angle; }
  /// The mass on a pan (0 left, 1 right), the load included.
  int32_t MassOn(int pan) const;
  /// The pan a weight is on, or -1 on the shelf (or in the hand).
  int PanOf(size_t weight) const { return weight < panOf.size() ? panOf[weight] : -1; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void HandlePointer();
  void BeginDrag(int weight, engine::Vec2 screen);
  void EndDrag(engine::Vec2 screen);
  int WeightAt(engine::Vec2 screen) const;
  int ZoneAt(engine::Vec2 screen) const;
  void Swing(float dt);
  void Hang();
  void LayOutPan(int pan);
  engine::UIRect* RectOf(const engine::SceneObject* o) const;
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::vector<engine::Vec2> homes;
  std::vector<int> panOf;
  /// The order weights were put on each pan: the load first on the left one.
  std::vector<std::vector<int>> stacks{{}, {}};
  engine::Vec2 lastPointer{0, 0};
  int dragging = -1;
  float angle = 0;
  float speed = 0;
  float balancedFor = 0;
  bool isWin = false;
};

}  // namespace game
