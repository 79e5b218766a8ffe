/*
 * Steps a UI image through its frames by adding up frame time, with the component's enabled state
 * as the running switch: Play() sets it, Stop() clears it, and so does the end of a pass without
 * loop.
 */
#include "game/share/ui/UISpriteFrameAni.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void UISpriteFrameAni::Describe(engine::TypeInfo& type) {
  type.Field("frames", &UISpriteFrameAni::frames)
      .Field("fps", &UISpriteFrameAni::fps)
      .Field("loop", &UISpriteFrameAni::loop)
      .Field("autoPlay", &UISpriteFrameAni::autoPlay)
      .Method("Play", &UISpriteFrameAni::Play)
      .Method("Stop", &UISpriteFrameAni::Stop);
}

void UISpriteFrameAni::Play() {
  SetEnabled(true);
  _timer = 0;
  _curFrame = 0;
}

void UISpriteFrameAni::Stop() { SetEnabled(false); }

void UISpriteFrameAni::OnFirstFrame() {
  _img = Get<engine::UIImage>();
  if (autoPlay) Play();
}

void UISpriteFrameAni::OnFrame() {
  if (frames.empty()) return;
  _timer += engine::Time::FrameTime();
  // With fps 0 the interval is infinite and the sprite never changes.
  if (!(fps > 0) || _timer < 1.0f / fps) return;
  // Time beyond the interval is dropped, so one call advances at most one frame: at fps 10, a 0.25
  // s step moves one frame, not two.
  _timer = 0;
  _curFrame += 1;
  if (_curFrame >= static_cast<int32_t>(frames.size())) {
    if (loop) {
      _curFrame = 0;
    } else {
      // Back to the last valid index, since the sprite is still assigned below.
      _curFrame = static_cast<int32_t>(frames.size()) - 1;
      SetEnabled(false);
    }
  }
  if (_img) _img->sprite = frames[_curFrame];
}

}  // namespace game
