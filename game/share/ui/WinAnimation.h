#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UIImage.h"

namespace game {

/// A looping twelve-frame animation cut from one sprite sheet of 4 columns and 3 rows. Play()
/// calls its callback once, after the first pass through all frames.
class WinAnimation : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  static constexpr int ColumnCount = 4;
  static constexpr int RowCount = 3;
  static constexpr int FrameCount = 12;

  engine::Ref<engine::SceneObject> showImage;
  std::shared_ptr<engine::Sprite> image_rabbit;
  float frameInterval = 0.08f;

  void Play(std::function<void()> onFirstLoopFinished);
  const std::vector<std::shared_ptr<engine::Sprite>>& Frames() const { return frames; }

 protected:
  void OnCreate() override;
  void OnHidden() override;

 private:
  void BuildFrames();
  engine::Routine PlayLoop(std::function<void()> onFirstLoopFinished);

  engine::Ref<engine::UIImage> targetImage;
  std::vector<std::shared_ptr<engine::Sprite>> frames;
  engine::RoutineHandle playCoroutine;
};

}  // namespace game
