#pragma once
#include <memory>
#include <vector>

namespace engine {

class SceneObject;
class Tween;

/// Owns every tween and advances them at the tween step of the frame.
class TweenManager {
 public:
  /// The one manager; the frame advances it at step 8.
  static TweenManager& Get();

  /// Takes a new tween. One added while the tweens advance (from an WhenDone) first moves
  /// in the next step.
  void Add(std::shared_ptr<Tween> tween);
  /// Frame step: moves every tween on by `seconds` and drops the ones that are over.
  void Advance(float seconds);
  /// Kills every tween of `target`; the number killed.
  int Stop(const SceneObject* target, bool complete = false);
  /// Tweens that are active now.
  int RunningCount() const;
  /// Drops every tween without completing any (shutdown, a new app).
  void Reset();

 private:
  TweenManager() = default;
  void Sweep();

  std::vector<std::shared_ptr<Tween>> _tweens;
  std::vector<std::shared_ptr<Tween>> _added;
  bool _advancing = false;
};

}  // namespace engine
