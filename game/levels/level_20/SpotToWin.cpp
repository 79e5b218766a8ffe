/*
 * Turns pointer input into taps and sorts each tap into a find, a miss or nothing. The two spot
 * lists and the found flags share one index, so a hit in either picture marks and rings the pair.
 * A miss starts a rest during which taps are dropped; the frame update counts it down and then
 * hides the mark. When every flag is set the level is won and the frame update stops.
 */
#include "game/levels/level_20/SpotToWin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "game/share/core/CallService.h"
#include "game/share/core/PointerInput.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"

namespace game {
using engine::SceneObject;
using engine::Vec2;

void SpotToWin::Describe(engine::TypeInfo& type) {
  type.Field("right", &SpotToWin::right)
      .Field("wrong", &SpotToWin::wrong)
      .Field("pictures", &SpotToWin::pictures)
      .Field("spotsA", &SpotToWin::spotsA)
      .Field("spotsB", &SpotToWin::spotsB)
      .Field("missMark", &SpotToWin::missMark);
}

namespace {
void ShowRing(SceneObject* spot, bool shown) {
  if (spot && spot->ChildCount() > 0) spot->Child(0)->SetShown(shown);
}
}  // namespace

void SpotToWin::OnFirstFrame() {
  if (spotsA.size() != spotsB.size() || spotsA.empty() || pictures.empty())
    engine::Log::Error("SpotToWin needs its pictures and as many spots in the one as in the other.");
  // Only indices present in both lists are used: five spots against four give four. The later
  // loops run over found, which has this size, so they stay inside both lists.
  size_t n = std::min(spotsA.size(), spotsB.size());
  found.assign(n, false);
  for (size_t i = 0; i < n; ++i) {
    ShowRing(spotsA[i].Get(), false);
    ShowRing(spotsB[i].Get(), false);
  }
  if (missMark) missMark->SetShown(false);
}

void SpotToWin::OnFrame() {
  if (isWin) return;
  if (restLeft > 0) {
    restLeft -= engine::Time::FrameTime();
    // This is reached once per rest, in the frame that takes restLeft to zero or below.
    if (restLeft <= 0 && missMark) missMark->SetShown(false);
  }
  PointerInput pointer = PointerInput::Read();
  if (pointer.pressed) {
    // A press over the level UI leaves pressing false, so its release cannot become a tap.
    pressing = !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition);
    pressedAt = pointer.screenPosition;
  }
  // Straying too far ends the tap for good: 30 pixels out and back again before the release is no
  // tap.
  if (pressing && pointer.held && glm::length(pointer.screenPosition - pressedAt) > TapSlop) pressing = false;
  if (pressing && pointer.released) {
    pressing = false;
    // The pointer can also move in the very frame of its release, so the distance is tested once
    // more.
    if (glm::length(pointer.screenPosition - pressedAt) <= TapSlop) Tap(pointer.screenPosition);
  }
}

int SpotToWin::FoundCount() const { return static_cast<int>(std::count(found.begin(), found.end(), true)); }

bool SpotToWin::Under(const SceneObject* o, Vec2 screen) {
  const auto* rect = o && o->IsShownInTree() ? o->Get<engine::UIRect>() : nullptr;
  return rect && rect->ContainsScreenPoint(screen, rect->PointerCamera());
}

int SpotToWin::SpotAt(Vec2 screen) const {
  for (size_t i = 0; i < found.size(); ++i)
    if (Under(spotsA[i].Get(), screen) || Under(spotsB[i].Get(), screen)) return static_cast<int>(i);
  return -1;
}

bool SpotToWin::OnAPicture(Vec2 screen) const {
  for (const auto& p : pictures)
    if (Under(p.Get(), screen)) return true;
  return false;
}

void SpotToWin::Tap(Vec2 screen) {
  if (restLeft > 0) return;
  // Spots are tried before pictures, since a spot lying on a picture would otherwise count as a
  // miss.
  int spot = SpotAt(screen);
  if (spot >= 0) {
    // A spot found before is no miss: it stays rung and the tap does nothing.
    if (!found[spot]) Find(static_cast<size_t>(spot));
    return;
  }
  if (OnAPicture(screen)) Miss(screen);
}

void SpotToWin::Find(size_t spot) {
  found[spot] = true;
  // A find breaks the row: miss, miss, find, miss leaves the count at 1.
  missesInARow = 0;
  ShowRing(spotsA[spot].Get(), true);
  ShowRing(spotsB[spot].Get(), true);
  PlaySound(right);
  if (FoundCount() == static_cast<int>(found.size())) {
    isWin = true;
    CallService(LevelUIManager::Instance, &LevelUIManager::win);
  }
}

void SpotToWin::Miss(Vec2 screen) {
  PlaySound(wrong);
  // Set before the early return below, so the rest applies even when there is no mark to show.
  restLeft = MissPause;
  if (++missesInARow >= MissesToClear) {
    missesInARow = 0;
    for (size_t i = 0; i < found.size(); ++i) {
      found[i] = false;
      ShowRing(spotsA[i].Get(), false);
      ShowRing(spotsB[i].Get(), false);
    }
  }
  auto* rect = missMark ? missMark->Get<engine::UIRect>() : nullptr;
  if (!rect) return;
  missMark->SetShown(true);
  engine::Rect box = rect->ScreenRect(rect->PointerCamera());
  // The shift runs from the mark's present centre to the tap. A 40 by 40 box at (100, 100) has its
  // centre at (120, 120), so a tap at (150, 110) moves it by (30, -10).
  Playfield::MoveOnScreen(*rect, screen - Vec2(box.x + box.width / 2, box.y + box.height / 2));
  if (auto* motion = missMark->Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Shake);
}

void SpotToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
