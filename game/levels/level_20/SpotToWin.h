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

/// Level 20: two pictures that differ in a few spots. A tap on a spot in either picture rings
/// it in both; a tap elsewhere on a picture marks a miss and rests the pictures for a moment,
/// and the third miss in a row clears the rings found so far, so that tapping all over does not
/// win. Every spot rung wins.
class SpotToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> right;
  std::shared_ptr<engine::SoundClip> wrong;
  /// The two pictures: a tap inside one that finds no spot is a miss.
  std::vector<engine::Ref<engine::SceneObject>> pictures;
  /// The spots of the first picture and, in the same order, of the second; each spot's first
  /// child is the ring shown once it is found.
  std::vector<engine::Ref<engine::SceneObject>> spotsA;
  std::vector<engine::Ref<engine::SceneObject>> spotsB;
  /// The mark shown where a miss was tapped.
  engine::Ref<engine::SceneObject> missMark;

  /// Seconds the pictures take no tap after a miss (and the mark shows).
  static constexpr float MissPause = 1.0f;
  /// Misses in a row, with no find between, that clear the rings found so far.
  static constexpr int MissesToClear = 3;
  /// How far, in screen pixels, a press may travel and still be a tap.
  static constexpr float TapSlop = 24.0f;

  bool IsWon() const { return isWin; }
  int FoundCount() const;
  bool IsFound(size_t spot) const { return spot < found.size() && found[spot]; }
  bool IsResting() const { return restLeft > 0; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Tap(engine::Vec2 screen);
  /// The index of the unfound or found spot under a screen point, or -1.
  int SpotAt(engine::Vec2 screen) const;
  bool OnAPicture(engine::Vec2 screen) const;
  void Find(size_t spot);
  void Miss(engine::Vec2 screen);
  static bool Under(const engine::SceneObject* o, engine::Vec2 screen);
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::vector<bool> found;
  engine::Vec2 pressedAt{0, 0};
  bool pressing = false;
  float restLeft = 0;
  int missesInARow = 0;
  bool isWin = false;
};

}  // namespace game
