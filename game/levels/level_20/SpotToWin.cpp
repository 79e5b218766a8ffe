/*
 * Runs a spot-the-difference puzzle: a press that hardly moves becomes a tap, and Tap sorts it
 * into a find, a tap that does not count, or a miss. The spots are pairs, one in each picture
 * under the same index, and found holds one flag per pair. Beside it foundOrder keeps the same
 * finds in the order they were made, so that a miss can undo the latest. Find and Miss must change
 * both together, along with the rings.
 */
#include "game/levels/level_20/SpotToWin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"
#include "game/share/ui/RefusedTap.h"

namespace game {
using engine::SceneObject;
using engine::Vec2;

void SpotToWin::Describe(engine::TypeInfo& type) {
  type.Field("right", &SpotToWin::right)
      .Field("wrong", &SpotToWin::wrong)
      .Field("notCounted", &SpotToWin::notCounted)
      .Field("pictures", &SpotToWin::pictures)
      .Field("spotsA", &SpotToWin::spotsA)
      .Field("spotsB", &SpotToWin::spotsB)
      .Field("missMark", &SpotToWin::missMark)
      .Field("nearMark", &SpotToWin::nearMark)
      .Field("nearMargin", &SpotToWin::nearMargin);
}

namespace {
// Null for a missing spot or one without children, which callers take as "no ring".
SceneObject* Ring(SceneObject* spot) { return spot && spot->ChildCount() > 0 ? spot->Child(0) : nullptr; }

void ShowRing(SceneObject* spot, bool shown) {
  if (SceneObject* ring = Ring(spot)) ring->SetShown(shown);
}
}  // namespace

void SpotToWin::OnFirstFrame() {
  if (spotsA.size() != spotsB.size() || spotsA.empty() || pictures.empty())
    engine::Log::Error("SpotToWin needs its pictures and as many spots in the one as in the other.");
  // With lists of unequal length only the pairs that exist on both sides are played. Later loops
  // run to found.size(), so their indices fit both lists.
  size_t n = std::min(spotsA.size(), spotsB.size());
  found.assign(n, false);
  foundOrder.clear();
  for (size_t i = 0; i < n; ++i) {
    ShowRing(spotsA[i].Get(), false);
    ShowRing(spotsB[i].Get(), false);
  }
  if (missMark) missMark->SetShown(false);
  // The near mark is only ever drawn as its pop: its own picture stays cleared.
  if (auto* image = nearMark ? nearMark->Get<engine::UIImage>() : nullptr) image->SetEnabled(false);
}

void SpotToWin::OnFrame() {
  if (isWin) return;
  // Counted down before the pointer is read, so a miss made in this frame keeps its full time.
  if (markLeft > 0) {
    markLeft -= engine::Time::FrameTime();
    if (markLeft <= 0 && missMark) missMark->SetShown(false);
  }
  PointerInput pointer = PointerInput::Read();
  if (pointer.pressed) {
    // A press that starts on the level UI is dropped as a whole, even if it is released over a
    // picture.
    pressing = !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition);
    pressedAt = pointer.screenPosition;
  }
  // Tested while held, so a finger that strays 30 pixels and comes back is no longer a tap.
  if (pressing && pointer.held && glm::length(pointer.screenPosition - pressedAt) > TapSlop) pressing = false;
  if (pressing && pointer.released) {
    pressing = false;
    // Tested once more, since the pointer can have moved in the frame of the release. A move of
    // (20, 10) is about 22.4 pixels and passes; (20, 15) is 25 and does not.
    if (glm::length(pointer.screenPosition - pressedAt) <= TapSlop) Tap(pointer.screenPosition);
  }
}

int SpotToWin::FoundCount() const { return static_cast<int>(std::count(found.begin(), found.end(), true)); }

bool SpotToWin::Under(const SceneObject* o, Vec2 screen, float margin) {
  // A spot or picture that is hidden, or whose parent is, cannot be hit.
  const auto* rect = o && o->IsShownInTree() ? o->Get<engine::UIRect>() : nullptr;
  if (!rect) return false;
  engine::Rect box = rect->ScreenRect(rect->PointerCamera());
  // The margin is in the canvas's units: grown with the rectangle's own scale on screen.
  const float scale = rect->Width() > 0 ? box.width / rect->Width() : 1;
  // A rectangle 200 units wide drawn 300 pixels wide has a scale of 1.5, so a margin of 24 units
  // reaches 36 pixels. A width of 0 falls back to a scale of 1.
  const float m = margin * scale;
  return screen.x >= box.x - m && screen.x <= box.XMax() + m && screen.y >= box.y - m && screen.y <= box.YMax() + m;
}

int SpotToWin::SpotAt(Vec2 screen) const {
  for (size_t i = 0; i < found.size(); ++i)
    if (Under(spotsA[i].Get(), screen) || Under(spotsB[i].Get(), screen)) return static_cast<int>(i);
  return -1;
}

bool SpotToWin::NearASpot(Vec2 screen) const {
  for (size_t i = 0; i < found.size(); ++i)
    if (Under(spotsA[i].Get(), screen, nearMargin) || Under(spotsB[i].Get(), screen, nearMargin)) return true;
  return false;
}

bool SpotToWin::OnAPicture(Vec2 screen) const {
  for (const auto& p : pictures)
    if (Under(p.Get(), screen)) return true;
  return false;
}

// The order decides the result: a direct hit comes first, then taps off the pictures are dropped,
// and only what is left is near or a miss. For a spot found before, the ring in the tapped picture
// is the one that bounces.
void SpotToWin::Tap(Vec2 screen) {
  int spot = SpotAt(screen);
  if (spot >= 0) {
    // A spot found before is no miss: its ring bounces and the tap counts for nothing.
    if (found[spot])
      NotCounted(screen, Ring(Under(spotsA[spot].Get(), screen) ? spotsA[spot].Get() : spotsB[spot].Get()));
    else
      Find(static_cast<size_t>(spot));
    return;
  }
  if (!OnAPicture(screen)) return;
  if (NearASpot(screen))
    NotCounted(screen, nullptr);
  else
    Miss(screen);
}

void SpotToWin::Find(size_t spot) {
  found[spot] = true;
  // Tap calls this for unfound spots only, so an index stands in foundOrder once at most.
  foundOrder.push_back(spot);
  ShowRing(spotsA[spot].Get(), true);
  ShowRing(spotsB[spot].Get(), true);
  PlaySound(right);
  if (FoundCount() == static_cast<int>(found.size())) {
    isWin = true;
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
  }
}

void SpotToWin::NotCounted(Vec2 screen, SceneObject* bounced) {
  // A found spot without a ring arrives here as null and is answered with the near mark instead.
  if (bounced) {
    RefusedTap::Answer(bounced, engine::MotionKind::Appear, notCounted);
    return;
  }
  MoveMark(nearMark.Get(), screen);
  RefusedTap::Answer(nearMark.Get(), engine::MotionKind::Pop, notCounted);
}

void SpotToWin::Miss(Vec2 screen) {
  PlaySound(wrong);
  // A second miss while the mark shows starts its time afresh.
  markLeft = MissMarkTime;
  // A wrong tap costs the last find: its rings go, and one tap where it was brings them back.
  if (!foundOrder.empty()) {
    // After finds 2, 0 and 4, a miss takes back 4 and the next one 0. With nothing found, a miss
    // costs nothing.
    const size_t last = foundOrder.back();
    foundOrder.pop_back();
    found[last] = false;
    ShowRing(spotsA[last].Get(), false);
    ShowRing(spotsB[last].Get(), false);
  }
  if (!missMark) return;
  missMark->SetShown(true);
  MoveMark(missMark.Get(), screen);
  if (auto* motion = missMark->Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Shake);
}

void SpotToWin::MoveMark(SceneObject* mark, Vec2 screen) {
  auto* rect = mark ? mark->Get<engine::UIRect>() : nullptr;
  if (!rect) return;
  engine::Rect box = rect->ScreenRect(rect->PointerCamera());
  // Moves by the distance from the mark's present centre: a box at x = 100, 40 wide, has its
  // centre at 120, so a tap at 200 shifts it by 80.
  Playfield::MoveOnScreen(*rect, screen - Vec2(box.x + box.width / 2, box.y + box.height / 2));
}

void SpotToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
