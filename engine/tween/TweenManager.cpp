/*
 * Keeps the shared list of tweens and steps them once per Advance. Tweens added meanwhile wait in
 * a second list, which is merged after the sweep, so the list being walked does not grow or shift
 * under the loop.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return;
  (_advancing ? _added : _tweens).push_back(std::move(tween));
}

void TweenManager::Advance(float seconds) {
  _advancing = true;
  // Callbacks may kill or add tweens; additions wait in _added, so indices stay valid.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    std::shared_ptr<Tween> tween = _tweens[i];  // alive through its own WhenDone
    tween->Step(seconds);
  }
  _advancing = false;
  Sweep();
  _tweens.insert(_tweens.end(), _added.begin(), _added.end());
  _added.clear();
}

// IsRunning is also false for an active tween whose target is gone; End clears its flag, so the
// erase below removes it too.
void TweenManager::Sweep() {
  for (auto& tween : _tweens)
    if (!tween->IsRunning()) tween->End();
  _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->_active; }),
                _tweens.end());
}

int TweenManager::Stop(const SceneObject* target, bool complete) {
  if (!target) return 0;
  // Collect first: a completing tween's callback may add tweens of the same target.
  std::vector<std::shared_ptr<Tween>> doomed;
  // Waiting additions count as well, so a tween made earlier in the same step can be stopped.
  for (auto* list : {&_tweens, &_added})
    for (auto& tween : *list)
      if (tween->IsRunning() && tween->Target() == target) doomed.push_back(tween);
  for (auto& tween : doomed) tween->Stop(complete);
  // Erasing during Advance would shift its indices; it sweeps by itself after the loop.
  if (!_advancing) Sweep();
  return static_cast<int>(doomed.size());
}

int TweenManager::RunningCount() const {
  int count = 0;
  for (auto* list : {&_tweens, &_added})
    for (auto& tween : *list)
      if (tween->IsRunning()) ++count;
  return count;
}

void TweenManager::Reset() {
  std::vector<std::shared_ptr<Tween>> all;
  // Emptying _tweens also ends the loop in Advance if a callback calls Reset.
  all.swap(_tweens);
  all.insert(all.end(), _added.begin(), _added.end());
  _added.clear();
  for (auto& tween : all) tween->End();
}

}  // namespace engine
