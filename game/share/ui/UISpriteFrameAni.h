#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"

namespace game {

/// Swaps the sprite of the UI image on its own object through a list of frames at a fixed
/// rate, once or in a loop. It runs while the component is enabled.
class UISpriteFrameAni : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::vector<std::shared_ptr<engine::Sprite>> frames;
  float fps = 10;
  bool loop = true;
  bool autoPlay = true;

  /// Enables the component and starts over from frame 0 (the shown sprite is not changed).
  void Play();
  /// Disables the component; the image keeps its sprite, the timer and frame index stay.
  void Stop();
  int CurrentFrame() const { return _curFrame; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::UIImage> _img;
  float _timer = 0;
  int32_t _curFrame = 0;
};

}  // namespace game
