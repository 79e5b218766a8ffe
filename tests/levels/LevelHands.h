#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace leveltest {

/// A level played by hand through the input pipeline, at screen points, with the mouse or a
/// finger: taps and straight drags of a few pixels a frame.
struct Hands : WorldLevel {
  using WorldLevel::WorldLevel;

  /// Opens level `n` as a player reaches it (OpenLevel): its puzzle component T, or null.
  template <typename T>
  T* Open(int n) {
    return OpenLevel<T>(*app, n);
  }
  /// The centre of an object's UI rectangle on screen.
  engine::Vec2 At(const std::string& path) {
    engine::Vec2 p{-1, -1};
    app->ScreenCentre(path, p.x, p.y);
    return p;
  }
  engine::Rect Box(const std::string& path) {
    engine::SceneObject* o = app->Find(path);
    auto* rect = o ? o->Get<engine::UIRect>() : nullptr;
    return rect ? rect->ScreenRect(rect->PointerCamera()) : engine::Rect{};
  }
  void Tap(Via v, engine::Vec2 p) {
    if (v == Via::Mouse) Move(v, p);
    Down(v, p);
    app->Frame();
    Up(v, p);
    app->Frame();
  }
  /// Presses at `from`, moves to `to` in steps of at most 20 pixels, and lets go there unless
  /// `release` is false.
  void Drag(Via v, engine::Vec2 from, engine::Vec2 to, bool release = true) {
    if (v == Via::Mouse) Move(v, from);
    Down(v, from);
    app->Frame();
    engine::Vec2 d = to - from;
    int steps = std::max(1, static_cast<int>(std::ceil(glm::length(d) / 20)));
    for (int i = 1; i <= steps; ++i) {
      Move(v, from + d * (static_cast<float>(i) / steps));
      app->Frame();
    }
    if (!release) return;
    Up(v, to);
    app->Frame();
  }
};

}  // namespace leveltest
