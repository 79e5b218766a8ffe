/*
 * Declares a level component that holds a list of pictures and a set of those already dealt with,
 * which the frame update works through until the win flag is set.
 */
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class UIImage;
class UIRect;
}  // namespace engine

namespace game {

/// Level 3: every picture touched by a pointer vanishes with a pop; all gone wins.
class RemoveToWin : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);

  std::vector<engine::Ref<engine::SceneObject>> gameObjects;
  std::shared_ptr<engine::SoundClip> popSound;

  bool IsWon() const { return isWin; }

 protected:
  void OnFirstFrame() override { isWin = false; }
  void OnFrame() override;

 private:
  void TryRemoveAtPosition(engine::Vec2 screenPosition);
  static const engine::Camera* GetEventCamera(const engine::UIRect& rect);
  void RemoveTarget(engine::SceneObject* target, engine::UIImage* image);
  void CheckWin();

  // The addresses serve as lookup keys only: the set owns nothing, and no object is reached
  // through it.
  std::set<const engine::SceneObject*> removedObjects;
  bool isWin = false;
};

}  // namespace game
