// The win animation of every level: it bursts over the spot its level names, on the playfield
// below the bar, changes its picture at least 24 times a second, and crowns the win panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/share/screens/LevelUIManager.h"
#include "game/share/screens/Playfield.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

Vec2 OnScreen(SceneObject& o) {
  if (auto* rect = o.Get<engine::UIRect>()) return Centre(rect->ScreenRect(rect->PointerCamera()));
  auto* collider = o.Get<engine::Collider>();
  engine::Vec3 s =
      engine::Camera::Main()->WorldToScreen(collider ? collider->Bounds().center : o.GetTransform().Position());
  return {s.x, s.y};
}

TEST(WinBurst, EveryLevelBurstsOverItsSpotOnThePlayfieldAtTwentyFourPicturesASecondOrMore) {
  test::TestApp app(true);
  app.Frame(2);
  const int levels = engine::SceneManager::Get().BuildSceneCount() - 2;
  ASSERT_GE(levels, 10);
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(n) + ".scene"));
    app.Frame();
    game::LevelUIManager* ui = game::LevelUIManager::Instance.Get();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->winSpot) << "the level names no spot for its win";
    Vec2 spot = OnScreen(*ui->winSpot);
    ui->win();
    app.Frame();
    SceneObject* burst = app.Find("LevelUI/UI_FrameAni");
    ASSERT_TRUE(burst && burst->IsShownInTree());
    Rect box = burst->Get<engine::UIRect>()->ScreenRect(nullptr), reach = game::Playfield::Reachable();
    EXPECT_TRUE(box.x >= reach.x - 0.5f && box.XMax() <= reach.XMax() + 0.5f && box.y >= reach.y - 0.5f &&
                box.YMax() <= reach.YMax() + 0.5f)
        << "off the playfield";
    // Over the spot, or as near it as the playfield lets it be.
    Vec2 at = Centre(box);
    Vec2 nearest{std::clamp(spot.x, reach.x + box.width / 2, reach.XMax() - box.width / 2),
                 std::clamp(spot.y, reach.y + box.height / 2, reach.YMax() - box.height / 2)};
    EXPECT_NEAR(at.x, nearest.x, 1);
    EXPECT_NEAR(at.y, nearest.y, 1);

    auto* image = burst->Get<engine::UIImage>();
    int changes = 0;
    auto shown = image->sprite;
    for (int frame = 0; frame < 60; ++frame) {
      app.Frame();
      if (image->sprite != shown) ++changes, shown = image->sprite;
    }
    EXPECT_GE(changes, 24) << "pictures in the first second";

    // With the win panel, the burst crowns the panel's banner.
    app.Frame(5);
    ASSERT_TRUE(app.Find("LevelUI/WinPanel")->IsShownInTree());
    Vec2 crown = Centre(burst->Get<engine::UIRect>()->ScreenRect(nullptr));
    Vec2 banner = Centre(app.Find("LevelUI/WinPanel/Frame/Banner")->Get<engine::UIRect>()->ScreenRect(nullptr));
    EXPECT_NEAR(crown.x, banner.x, 1);
    EXPECT_GT(crown.y, banner.y);
  }
}

}  // namespace
