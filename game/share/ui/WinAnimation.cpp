/*
 * Cuts the sheet into sprites once, at creation; Play() then starts a routine that steps the image
 * through them until OnHidden() stops it. Hiding before the first pass ends drops the callback
 * uncalled.
 */
#include "game/share/ui/WinAnimation.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void WinAnimation::Describe(engine::TypeInfo& type) {
  type.Field("showImage", &WinAnimation::showImage)
      .Field("image_rabbit", &WinAnimation::image_rabbit)
      .Field("frameInterval", &WinAnimation::frameInterval);
}

void WinAnimation::OnCreate() {
  targetImage = showImage ? showImage->Get<engine::UIImage>() : nullptr;
  BuildFrames();
}

void WinAnimation::BuildFrames() {
  frames.clear();
  if (!image_rabbit) return;
  engine::Rect r = image_rabbit->GetRect();
  float w = r.width * 0.25f;
  float h = r.height / 3.0f;
  frames.resize(FrameCount);
  for (int row = 0; row < RowCount; ++row)
    for (int column = 0; column < ColumnCount; ++column) {
      // Row 0 takes the highest y: a 300-high sheet at y 0 has h = 100, so row 0 starts at 200 and
      // row 2 at 0.
      engine::Rect cell{r.x + w * column, r.y + r.height - h * (row + 1), w, h};
      frames[row * ColumnCount + column] =
          engine::Sprite::Cut(image_rabbit->GetTexture(), cell, {0.5f, 0.5f}, image_rabbit->PixelsPerUnit());
    }
}

void WinAnimation::Play(std::function<void()> onFirstLoopFinished) {
  // With nothing to animate the callback runs at once, so whatever waits on it still goes on.
  if (!targetImage || frames.empty()) {
    if (onFirstLoopFinished) onFirstLoopFinished();
    return;
  }
  // Two loops would both write the sprite; a replay also discards the earlier callback if still
  // pending.
  if (playCoroutine) StopRoutine(playCoroutine);
  showImage->SetShown(true);
  targetImage->keepAspect = false;
  playCoroutine = StartRoutine(PlayLoop(std::move(onFirstLoopFinished)));
}

engine::Routine WinAnimation::PlayLoop(std::function<void()> onFirstLoopFinished) {
  bool firstLoopFinished = false;
  size_t frameIndex = 0;
  float interval = std::max(frameInterval, 0.01f);
  while (true) {
    if (targetImage) targetImage->sprite = frames[frameIndex];
    co_await engine::WaitSeconds(interval);
    frameIndex += 1;
    // Wraps after the last frame has had its interval: at the default, about 12 x 0.08 = 0.96 s.
    if (frameIndex >= frames.size()) {
      frameIndex = 0;
      if (!firstLoopFinished) {
        firstLoopFinished = true;
        if (onFirstLoopFinished) onFirstLoopFinished();
      }
    }
  }
}

void WinAnimation::OnHidden() {
  if (playCoroutine) {
    StopRoutine(playCoroutine);
    playCoroutine.Reset();
  }
}

}  // namespace game
