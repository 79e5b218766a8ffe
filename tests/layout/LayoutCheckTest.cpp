// Every screen of the game, at every shape of screen it is made for, read from its tree dump:
// every button and every play object of a level lies wholly inside the view (and its safe
// area), clear of the level bar, and no two buttons overlap. In Chinese on every shape; in each
// other language, whose words size the hint panel (in design points, whatever the shape), on the
// shape the scenes are drawn for with the player's large text (a few of them under the
// sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/TreeDump.h"
#include "game/share/manager/DisplaySettings.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "support/Sanitizers.h"
#include "support/ScreenWalk.h"
#include "support/TestApp.h"

namespace {
using Json = nlohmann::json;

// A screen rectangle may miss the view or the bar by a rounding of the layout.
constexpr float Slack = 0.5f;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  float XMax() const { return x + w; }
  float YMax() const { return y + h; }
  bool Inside(const Box& o) const {
    return x >= o.x - Slack && y >= o.y - Slack && XMax() <= o.XMax() + Slack && YMax() <= o.YMax() + Slack;
  }
  bool Overlaps(const Box& o) const {
    return std::min(XMax(), o.XMax()) - std::max(x, o.x) > Slack &&
           std::min(YMax(), o.YMax()) - std::max(y, o.y) > Slack;
  }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "]";
}

/// One shown object of the dump with what the check needs.
struct Seen {
  std::string scene, path;
  Box rect;
  std::vector<std::string> enabled;  // types of its enabled components
  int clip = -1;                     // the nearest shown ancestor with a UIClip
  bool Has(const char* type) const { return std::find(enabled.begin(), enabled.end(), type) != enabled.end(); }
  bool Under(const std::string& prefix) const { return path.rfind(prefix, 0) == 0; }
};

void Collect(const Json& o, const std::string& scene, int clip, std::vector<Seen>& out) {
  if (!o.value("activeInHierarchy", false)) return;
  Seen s;
  s.scene = scene;
  s.path = o.value("path", "");
  s.clip = clip;
  for (const Json& c : o.value("components", Json::array()))
    if (c.value("enabled", false)) s.enabled.push_back(c.value("type", ""));
  const bool hasRect = o.contains("rect");
  if (hasRect) {
    const Json& r = o["rect"];
    s.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
  }
  int here = static_cast<int>(out.size());
  bool clips = hasRect && s.Has("UIClip");
  out.push_back(s);
  for (const Json& c : o.value("children", Json::array())) Collect(c, scene, clips ? here : clip, out);
}

std::vector<Seen> Look() {
  Json dump = Json::parse(engine::TreeDump::Build());
  std::vector<Seen> seen;
  for (const Json& scene : dump["scenes"])
    for (const Json& o : scene["objects"]) Collect(o, scene.value("name", ""), -1, seen);
  for (const Json& o : dump["persistent"]) Collect(o, "", -1, seen);
  return seen;
}

struct Shape {
  std::string name;
  int width, height;
  engine::EdgeInsets insets;
  bool largeText = false;
  std::string language = "zh";
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape Shapes[] = {
    {"Phone9x16", 540, 960, {}},
    {"Phone9x19_5", 540, 1170, {}},
    {"Phone9x20", 540, 1200, {}},
    {"Phone9x21", 540, 1260, {}},
    {"Tablet3x4", 768, 1024, {}},
    {"Desktop16x9", 1280, 720, {}},
    // A phone's notch and gesture bar, at its real pixels.
    {"Phone9x20WithNotch", 1080, 2400, {110, 0, 60, 0}},
    // The player's large text: panels sized to their words grow, and still keep to the view.
    {"Phone9x16LargeText", 540, 960, {}, true},
    {"Phone9x20LargeText", 1080, 2400, {110, 0, 60, 0}, true},
};

std::vector<Shape> ShapesAndLanguages() {
  std::vector<Shape> out(std::begin(Shapes), std::end(Shapes));
  for (const auto& language : game::LanguageRegistry::All()) {
    if (std::string(language.code) == "zh") continue;
    // Under the sanitizers, where a run is forty times as slow, a few languages.
    if (test::Sanitized && std::find_if(std::begin(test::SanitizedLanguages), std::end(test::SanitizedLanguages),
                                        [&](const char* code) { return code == std::string(language.code); }) ==
                               std::end(test::SanitizedLanguages))
      continue;
    std::string name;
    for (char c : std::string(language.code))
      if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    // With large text: the hint panel sized to its words at its tallest.
    auto large = std::find_if(std::begin(Shapes), std::end(Shapes), [](const Shape& s) { return s.largeText; });
    Shape s = *large;
    s.name = name + s.name;
    s.language = language.code;
    out.push_back(s);
  }
  return out;
}

class LayoutCheck : public ::testing::TestWithParam<Shape> {
 protected:
  LayoutCheck() : app(true, Config()) {}

  static engine::AppConfig Config() {
    engine::AppConfig c;
    c.width = GetParam().width;
    c.height = GetParam().height;
    c.safeArea = GetParam().insets;
    return c;
  }

  /// Checks the screen as it shows now; `what` names it in failures. `puzzle`: a level at its
  /// start, whose bar and play objects are checked too.
  void Check(const std::string& what, bool puzzle) {
    SCOPED_TRACE(what);
    std::vector<Seen> seen = Look();
    const Box view{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    engine::Rect s = engine::Screen::SafeRect();
    const Box safe{s.x, s.y, s.width, s.height};
    const Seen* bar = nullptr;
    for (const Seen& o : seen)
      if (o.path == "LevelUI/ButtonPanel") bar = &o;
    if (puzzle) {
      ASSERT_TRUE(bar) << "no level bar";
    }
    if (bar) {
      EXPECT_TRUE(bar->rect.Inside(safe)) << "the level bar " << bar->rect << " leaves the safe area " << safe;
    }
    // An open panel's backdrop covers the whole view and takes every tap meant for what is
    // behind it (the dump lists objects in drawing order).
    size_t front = 0;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].Has("UIImage") && view.Inside(seen[i].rect)) front = i;
    std::vector<const Seen*> buttons;
    for (size_t i = front; i < seen.size(); ++i) {
      const Seen& o = seen[i];
      if (!o.Has("UIButton")) continue;
      // A button scrolled out of its clip is not on screen (the home list's other pages).
      if (o.clip >= 0 && !o.rect.Overlaps(seen[o.clip].rect)) continue;
      buttons.push_back(&o);
      EXPECT_TRUE(o.rect.Inside(view)) << o.path << " " << o.rect << " is not wholly in the view " << view;
      EXPECT_TRUE(o.rect.Inside(safe)) << o.path << " " << o.rect << " is not in the safe area " << safe;
      if (bar && !o.Under("LevelUI/")) {
        EXPECT_FALSE(o.rect.Overlaps(bar->rect)) << o.path << " " << o.rect << " is under the level bar";
      }
    }
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(buttons[i]->rect.Overlaps(buttons[j]->rect))
            << buttons[i]->path << " " << buttons[i]->rect << " overlaps " << buttons[j]->path << " "
            << buttons[j]->rect;
    if (!puzzle) return;
    // The puzzle: whatever the level scene itself shows, but its background.
    int play = 0;
    for (const Seen& o : seen) {
      if (o.scene.rfind("Level_", 0) != 0 || o.Under("LevelUI") || o.path == "Canvas/Background") continue;
      // A collider with nothing drawn is an unseen bound (walls that keep pieces on the
      // playfield), free to run past the view's edge.
      bool shows = o.Has("UIImage") || o.Has("UIText") || o.Has("SpriteRenderer");
      if (!shows || o.Has("UICanvas") || o.path == "Backdrop") continue;
      ++play;
      EXPECT_TRUE(o.rect.Inside(view)) << o.path << " " << o.rect << " is not wholly in the view " << view;
      EXPECT_TRUE(o.rect.Inside(safe)) << o.path << " " << o.rect << " is not in the safe area " << safe;
      EXPECT_FALSE(o.rect.Overlaps(bar->rect)) << o.path << " " << o.rect << " is under the level bar " << bar->rect;
    }
    EXPECT_GT(play, 0) << "no play object found";
  }

  test::TestApp app;
};

TEST_P(LayoutCheck, EveryScreenKeepsItsButtonsAndPuzzleInViewClearOfTheBarAndApart) {
  app.Frame(2);
  if (GetParam().largeText) {
    game::SaveManager::SetLargeText(true);
    game::DisplaySettings::Apply();
  }
  ASSERT_TRUE(game::LanguageManager::Instance);
  game::LanguageManager::Instance->SetLanguage(GetParam().language);
  app.Frame();
  using Kind = test::WalkedScreen::Kind;
  const std::string stopped = test::WalkEveryScreen(app, [&](const test::WalkedScreen& screen) {
    if (screen.kind != Kind::Hinted) Check(screen.name, screen.kind == Kind::LevelStart);
  });
  EXPECT_EQ(stopped, "");
}

INSTANTIATE_TEST_SUITE_P(, LayoutCheck, ::testing::ValuesIn(ShapesAndLanguages()),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

}  // namespace
