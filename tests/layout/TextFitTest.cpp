// Every text of every scene and of the level UI, in each of the ten languages, as the game shows
// it: its lines fit its box (drawn smaller where they must, but never much smaller), and the
// level's title in the bar stays clear of the bar's buttons for any level number; with the
// player's large text too, where every text is drawn a quarter larger than without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/runtime/AppConfig.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISizeToText.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/share/manager/DisplaySettings.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/SaveManager.h"
#include "support/ScreenWalk.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::SceneObject;
using engine::UIText;

// A text may be drawn smaller to fit, down to this share of its size; below it the box is wrong.
constexpr float LeastShare = 0.8f;

struct Setup {
  std::string name;
  std::string language;
  int width, height;
  bool largeText = false;
};

void PrintTo(const Setup& s, std::ostream* os) { *os << s.name; }

// Each language on the 9:16 screen the scenes are drawn for and on a tall 9:20 phone at its
// pixels, and each with the player's large text: every text a quarter larger, still in its box.
std::vector<Setup> Setups() {
  std::vector<Setup> setups;
  for (bool large : {false, true})
    for (const auto& language : game::LanguageRegistry::All()) {
      std::string name;
      for (char c : std::string(language.code))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      const std::string suffix = large ? "LargeText" : "";
      setups.push_back({name + "Phone9x16" + suffix, language.code, 540, 960, large});
      setups.push_back({name + "Phone9x20" + suffix, language.code, 1080, 2400, large});
    }
  return setups;
}

/// The level bar's title in the setup's language.
std::string LevelTitle(const std::string& language, int number) {
  return game::LanguageManager::TextIn(language, "第 " + std::to_string(number) + " 关",
                                       "Level " + std::to_string(number));
}

/// Where a text's lines are drawn, on screen.
Rect LinesOnScreen(UIText& text) {
  const UIText::Layout& layout = text.LayOut();
  Rect box = text.Rect()->LocalRect();
  engine::Vec2 size = layout.size;
  float x = box.x + (box.width - size.x) * (text.alignment == engine::TextAlign::Left ? 0.0f : 0.5f);
  float y = box.y + (box.height - size.y) * 0.5f;
  engine::Vec3 lo = text.GetTransform().ToWorld({x, y, 0}),
               hi = text.GetTransform().ToWorld({x + size.x, y + size.y, 0});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.XMax(), b.XMax()) > std::max(a.x, b.x) && std::min(a.YMax(), b.YMax()) > std::max(a.y, b.y);
}

class TextFit : public ::testing::TestWithParam<Setup> {
 protected:
  TextFit() : app(true, Config()) {}

  static engine::AppConfig Config() {
    engine::AppConfig c;
    c.width = GetParam().width;
    c.height = GetParam().height;
    return c;
  }

  /// Checks every text shown now; `where` names the screen.
  void CheckShownTexts(const std::string& where) {
    int seen = 0;
    for (UIText* text : engine::SceneManager::Get().FindAll<UIText>(true)) {
      if (!text->IsEnabledInTree() || text->text.empty() || !text->Rect()) continue;
      ++seen;
      engine::UICanvas* canvas = engine::UISystem::RootCanvasOf(text->Owner());
      float full = text->FullSize() * (canvas ? canvas->ScaleFactor() : 1.0f);
      const UIText::Layout layout = text->LayOut();
      std::string what = where + ": " + text->Owner()->Path() + " \"" + text->text + "\"";
      EXPECT_TRUE(layout.fits) << what << " overflows its box even at " << layout.pixelSize << " px";
      EXPECT_GE(layout.pixelSize, full * LeastShare - 0.5f)
          << what << " needs shrinking from " << full << " to " << layout.pixelSize << " px";
      if (GetParam().largeText) {
        // Drawn a quarter larger than at the normal size, a pixel of rounding aside.
        UIText::SetReadingScale(1);
        const int normal = text->LayOut().pixelSize;
        UIText::SetReadingScale(game::SaveManager::LargeTextScale);
        EXPECT_GE(layout.pixelSize, normal * game::SaveManager::LargeTextScale - 1.0f)
            << what << " is drawn at " << layout.pixelSize << " px with large text, " << normal << " px without";
      }
    }
    EXPECT_GT(seen, 0) << where;
  }

  /// The open hint panel: as tall as its words need, in lines that neither start with closing
  /// punctuation nor end the hint on a lone English word.
  void CheckHint(const std::string& level) {
    SceneObject* hint = app.Find("LevelUI/HintTextPanel/BgImage/HintText");
    ASSERT_TRUE(hint && hint->IsShownInTree()) << level;
    auto* text = hint->Get<UIText>();
    ASSERT_FALSE(text->text.empty()) << level;
    const UIText::Layout& layout = text->LayOut();
    // As tall as the words, or its least height when they are few.
    auto* sizer = hint->Parent()->Get<engine::UISizeToText>();
    ASSERT_TRUE(sizer) << level;
    float panel = hint->Parent()->Get<engine::UIRect>()->Height(), box = text->Rect()->Height();
    if (panel > sizer->minHeight + 0.5f)
      EXPECT_NEAR(layout.size.y, box, 1.5f) << level << ": the panel is not sized to its hint";
    else
      EXPECT_LE(layout.size.y, box + 0.5f) << level;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = layout.lines.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(layout.lines.substr(start, end - start));
    lines.push_back(layout.lines.substr(start));
    for (const std::string& line : lines)
      for (const char* mark : {"，", "。", "？", "！", "…", "、", "ー", "っ", "ッ", ",", ".", "!", "?"})
        EXPECT_NE(line.rfind(mark, 0), 0u) << level << ": \"" << line << "\" starts with " << mark;
    const std::string& last = lines.back();
    // Languages written in words: no hint ends on a lone one.
    if (lines.size() > 1 && lines[0].find(' ') != std::string::npos) {
      EXPECT_NE(last.find(' '), std::string::npos) << level << ": the hint ends on the lone word \"" << last << "\"";
    }
  }

  /// The bar with its hint button, and the title of this level and of any later one.
  void CheckBarTitle(int n) {
    const std::string level = "level " + std::to_string(n);
    SceneObject* title = app.Find("LevelUI/ButtonPanel/LevelName");
    ASSERT_TRUE(title && title->IsShownInTree()) << level;
    auto* text = title->Get<UIText>();
    std::vector<Rect> buttons;
    for (const char* b : {"BackButton", "HintButton", "QusButton"}) {
      SceneObject* button = app.Find(std::string("LevelUI/ButtonPanel/") + b);
      ASSERT_TRUE(button && button->IsShownInTree()) << level << ": " << b;
      buttons.push_back(button->Get<engine::UIRect>()->ScreenRect(nullptr));
    }
    EXPECT_EQ(text->text, LevelTitle(GetParam().language, n));
    const std::string shown = text->text;
    for (int number : {n, 10, 99, 100, 999}) {
      text->text = LevelTitle(GetParam().language, number);
      Rect lines = LinesOnScreen(*text);
      EXPECT_TRUE(text->LayOut().fits) << level << ": " << text->text;
      for (size_t b = 0; b < buttons.size(); ++b)
        EXPECT_FALSE(Overlap(lines, buttons[b])) << level << ": \"" << text->text << "\" drawn over button " << b;
    }
    text->text = shown;
  }

  test::TestApp app;
};

TEST_P(TextFit, EveryTextOfEveryScreenFitsItsBoxAndTheBarTitleKeepsClearOfTheButtons) {
  app.Frame(2);
  ASSERT_TRUE(game::LanguageManager::Instance);
  game::LanguageManager::Instance->SetLanguage(GetParam().language);
  if (GetParam().largeText) {
    game::SaveManager::SetLargeText(true);
    game::DisplaySettings::Apply();
  }
  app.Frame();
  using Kind = test::WalkedScreen::Kind;
  const std::string stopped = test::WalkEveryScreen(app, [&](const test::WalkedScreen& screen) {
    CheckShownTexts(screen.name);
    if (screen.kind == Kind::HintPanel) CheckHint(screen.name);
    if (screen.kind == Kind::Hinted) CheckBarTitle(screen.level);
  });
  EXPECT_EQ(stopped, "");
}

INSTANTIATE_TEST_SUITE_P(, TextFit, ::testing::ValuesIn(Setups()),
                         [](const ::testing::TestParamInfo<Setup>& info) { return std::string(info.param.name); });

}  // namespace
