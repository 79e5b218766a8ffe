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
/// it in both; a tap close to a spot, found or not, is no miss (a soft mark and sound say it did
/// not count); a tap elsewhere on a picture is a miss, marked where it landed, and takes back the
/// last spot found, so that tapping all over wins seldom while one wrong guess costs one tap.
/// Every tap is taken at once, a miss's mark showing meanwhile. Every spot rung wins.
class SpotToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::shared_ptr<engine::SoundClip> right;
  std::shared_ptr<engine::SoundClip> wrong;
  /// A tap that counts neither way: close to a spot, or on a spot found before.
  std::shared_ptr<engine::SoundClip> notCounted;
  /// The two pictures: a tap inside one that finds no spot is a miss.
  std::vector<engine::Ref<engine::SceneObject>> pictures;
  /// The spots of the first picture and, in the same order, of the second; each spot's first
  /// child is the ring shown once it is found (with a UIMotion that bounces it when it is tapped
  /// again).
  std::vector<engine::Ref<engine::SceneObject>> spotsA;
  std::vector<engine::Ref<engine::SceneObject>> spotsB;
  /// The mark shown where a miss was tapped.
  engine::Ref<engine::SceneObject> missMark;
  /// The mark that pops where a tap came close to a spot (its picture stays cleared: only the
  /// pop is drawn).
  engine::Ref<engine::SceneObject> nearMark;
  /// How far round a spot, in the canvas's units, a tap is close to it and no miss.
  float nearMargin = 24;

  /// Seconds a miss's mark shows (taps are taken meanwhile).
  static constexpr float MissMarkTime = 1.0f;
  /// How far, in screen pixels, a press may travel and still be a tap.
  static constexpr float TapSlop = 24.0f;

  bool IsWon() const { return isWin; }
  int FoundCount() const;
  bool IsFound(size_t spot) const { return spot < found.size() && found[spot]; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Tap(engine::Vec2 screen);
  /// The index of the unfound or found spot under a screen point, or -1.
  int SpotAt(engine::Vec2 screen) const;
  /// True when a screen point lies within nearMargin of a spot, found or not (taps off the
  /// pictures are neither near nor misses).
  bool NearASpot(engine::Vec2 screen) const;
  bool OnAPicture(engine::Vec2 screen) const;
  void Find(size_t spot);
  void Miss(engine::Vec2 screen);
  void NotCounted(engine::Vec2 screen, engine::SceneObject* bounced);
  static bool Under(const engine::SceneObject* o, engine::Vec2 screen, float margin = 0);
  static void MoveMark(engine::SceneObject* mark, engine::Vec2 screen);
  void PlaySound(const std::shared_ptr<engine::SoundClip>& clip);

  std::vector<bool> found;
  std::vector<size_t> foundOrder;  // the spots found, the latest last
  engine::Vec2 pressedAt{0, 0};
  bool pressing = false;
  float markLeft = 0;
  bool isWin = false;
};

}  // namespace game
