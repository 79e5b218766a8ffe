/*
 * Sorts pointer input into two gestures: a press on the rug drags it, and a short press elsewhere
 * becomes a tap. Dragging only changes where the rug lies; a tap on the shut trapdoor then
 * measures how much the two boxes overlap on screen to decide whether it opens. Once it is open,
 * taps are tried on the gem instead, and hitting it wins and ends the input handling.
 */
#include "game/levels/level_16/RugToWin.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

void RugToWin::Describe(engine::TypeInfo& type) {
  type.Field("slide", &RugToWin::slide)
      .Field("open", &RugToWin::open)
      .Field("rattle", &RugToWin::rattle)
      .Field("beside", &RugToWin::beside)
      .Field("right", &RugToWin::right)
      .Field("rug", &RugToWin::rug)
      .Field("track", &RugToWin::track)
      .Field("hatch", &RugToWin::hatch)
      .Field("hatchOpen", &RugToWin::hatchOpen)
      .Field("gem", &RugToWin::gem)
      .Field("bump", &RugToWin::bump);
}

namespace {
engine::UIRect* RectOf(const SceneObject* o) { return o ? o->Get<engine::UIRect>() : nullptr; }

// A missing object or UIRect gives an empty box, so callers need no null check; CoveredShare then
// comes out as 0.
Rect OnScreen(const SceneObject* o) {
  const engine::UIRect* rect = RectOf(o);
  return rect ? rect->ScreenRect(rect->PointerCamera()) : Rect{0, 0, 0, 0};
}
}  // namespace

void RugToWin::OnFirstFrame() {
  if (!RectOf(rug.Get()) || !RectOf(track.Get()) || !RectOf(hatch.Get()) || !hatchOpen || !RectOf(gem.Get()))
    engine::Log::Error("RugToWin needs a rug, its track, the trapdoor, the open trapdoor and the gem, each a UIRect.");
  isOpen = false;
  if (hatchOpen) hatchOpen->SetShown(false);
}

void RugToWin::OnFrame() {
  if (isWin || !RectOf(rug.Get())) return;
  PointerInput pointer = PointerInput::Read();
  // A press that starts on the level UI does not set `pressing`, so its release is not taken for a
  // tap.
  if (pointer.pressed && !LevelUIManager::IsPointerOverLevelUI(pointer.screenPosition)) {
    pressing = true;
    pressedAt = pointer.screenPosition;
    // The rug lies on top: a press on it takes the rug, wherever the trapdoor is.
    dragging = Under(rug.Get(), pointer.screenPosition);
    rugXAtPress = OnScreen(rug.Get()).x;
    if (dragging) PlaySound(slide);
  }
  if (!pressing) return;
  if (dragging && pointer.held) SlideRug(pointer.screenPosition.x);
  if (pointer.released) {
    bool tap = !dragging && glm::length(pointer.screenPosition - pressedAt) <= TapSlop;
    if (dragging) PlaySound(slide);
    pressing = false;
    dragging = false;
    if (tap) Tap(pointer.screenPosition);
  }
}

void RugToWin::SlideRug(float pointerX) {
  engine::UIRect* rect = RectOf(rug.Get());
  Rect box = OnScreen(rug.Get()), bounds = OnScreen(track.Get());
  // Measured from the press, not from the last frame, so clamping does not shift the rug under the
  // pointer. With the rug at 200 and the press at 300, a pointer at 350 asks for 250; a track from
  // 100 to 600 and a rug 380 wide cap that at 220.
  float x = rugXAtPress + pointerX - pressedAt.x;
  x = std::max(bounds.x, std::min(x, bounds.XMax() - box.width));
  if (x != box.x) Playfield::MoveOnScreen(*rect, {x - box.x, 0});
  KeepBumpOverHatch();
}

// The bump rides on the rug, so this runs after the rug has moved and shifts it back. With the
// trapdoor's centre at 450 and the bump's at 470, the shift is -20.
void RugToWin::KeepBumpOverHatch() {
  engine::UIRect* rect = RectOf(bump.Get());
  if (!rect) return;
  Rect b = OnScreen(bump.Get()), h = OnScreen(hatch.Get());
  Playfield::MoveOnScreen(*rect, {h.x + h.width / 2 - (b.x + b.width / 2), 0});
}

float RugToWin::CoveredShare() const {
  Rect h = OnScreen(hatch.Get()), r = OnScreen(rug.Get());
  float w = std::min(h.XMax(), r.XMax()) - std::max(h.x, r.x);
  float t = std::min(h.YMax(), r.YMax()) - std::max(h.y, r.y);
  // Boxes lying apart give a negative width or height, and two negatives would multiply into a
  // false positive share. The size checks also prevent dividing by zero.
  if (w <= 0 || t <= 0 || h.width <= 0 || h.height <= 0) return 0;
  // With 20 of a 100 by 100 trapdoor's width covered over its full height the share is 0.2 and a
  // tap rattles it; with 10 it is 0.1 and the lid opens.
  return w * t / (h.width * h.height);
}

bool RugToWin::Under(const SceneObject* o, Vec2 screen) {
  const engine::UIRect* rect = o && o->IsShownInTree() ? RectOf(o) : nullptr;
  return rect && rect->ContainsScreenPoint(screen, rect->PointerCamera());
}

void RugToWin::Tap(Vec2 screen) {
  if (!isOpen) {
    if (!Under(hatch.Get(), screen)) return;
    // Still held down by the rug: the lid rattles in its frame and stays shut.
    if (CoveredShare() > AllowedCover) {
      RefusedTap::Answer(hatch.Get(), engine::MotionKind::Shake, rattle);
      return;
    }
    isOpen = true;
    if (hatchOpen) hatchOpen->SetShown(true);
    if (bump) bump->SetShown(false);  // the lid swung up: nothing holds the rug up any more
    PlaySound(open);
    return;
  }
  if (!Under(gem.Get(), screen)) {
    // In the hole beside the gem: the gem wobbles, so the next tap finds it.
    if (Under(hatchOpen.Get(), screen)) RefusedTap::Answer(gem.Get(), engine::MotionKind::Shake, beside);
    return;
  }
  // OnFrame returns early from now on, so no later tap can call the win again.
  isWin = true;
  PlaySound(right);
  // The gem is taken: its picture pops and is gone.
  if (auto* image = gem->Get<engine::UIImage>()) image->SetEnabled(false);
  if (auto* motion = gem->Get<engine::UIMotion>()) motion->Play(engine::MotionKind::Pop);
  CallService(LevelUIManager::Instance, &LevelUIManager::win);
}

void RugToWin::PlaySound(const std::shared_ptr<engine::SoundClip>& clip) {
  CallService(AudioManager::Instance, &AudioManager::PlayCustomSound, clip);
}

}  // namespace game
