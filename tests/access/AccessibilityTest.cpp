// Every screen of the game as a player who sees less well, sees fewer colours or has big
// fingertips meets it, read from what is drawn: in Chinese and in English, on a 9:16 and a 9:20
// phone and a 3:4 tablet, the title, home, the settings and the list of languages, and each
// level at its start and with each of its panels open:
// - every text stands out from the pixels behind it: 4.5:1, or 3:1 for large text (24 dp, or
//   19 dp bold);
// - every cue a player must see (a goal line, the outline of a target, a bar that fills) stands
//   out 3:1 from what is behind it;
// - every state a screen asks a player to tell apart (a switch, the language chosen, a lit lamp
//   or lantern, a pipe with water) differs from its other look by 3:1 in lightness over part of
//   it, also as a person without red, green or blue cones sees it;
// - every control and every piece a level asks a player to tap or drag is 48 dp each way.
// Each failure names the screen, the element and the figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/AppConfig.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/TreeDump.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIMotion.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "game/levels/level_11/SpreadToWin.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/ui/LevelButton.h"
#include "support/ColourVision.h"
#include "support/ScreenWalk.h"
#include "support/TestApp.h"

namespace {
using engine::Rect;
using engine::SceneObject;
using Json = nlohmann::json;

// A 412-dp-wide phone shows the 540 points of the layout's width: 0.763 dp a point.
constexpr float DpPerPoint = 412.0f / 540.0f;
constexpr float TargetDp = 48;
// The home list's level numbers, the game's smallest text once, at least this size.
constexpr float TileNumberDp = 24;
constexpr float TextContrast = 4.5f, LargeTextContrast = 3.0f, CueContrast = 3.0f, StateContrast = 3.0f;
// Large text, in dp: WCAG's 18 pt, or 14 pt bold.
constexpr float LargeDp = 24, LargeBoldDp = 19;
// The share of a state's picture that must change by StateContrast: a mark, not a speck.
constexpr float StateShare = 0.02f;

struct Setup {
  const char* name;
  const char* language;
  int width, height;
};

void PrintTo(const Setup& s, std::ostream* os) { *os << s.name; }

const Setup Setups[] = {
    {"Chinese9x16", "zh", 540, 960},  {"English9x16", "en", 540, 960}, {"Chinese9x20", "zh", 540, 1200},
    {"English9x20", "en", 540, 1200}, {"Chinese3x4", "zh", 720, 960},  {"English3x4", "en", 720, 960},
};

// ---- colour ---------------------------------------------------------------------------------

using test::Vision;

/// WCAG's relative luminance of a drawn pixel (RGBA) as someone with `v` sees it.
float Luminance(const unsigned char* p, Vision v = Vision::Typical) {
  return static_cast<float>(test::Luminance(p[0], p[1], p[2], v));
}

float Ratio(float a, float b) { return static_cast<float>(test::Contrast(a, b)); }

std::string Figure(float ratio) {
  char s[16];
  std::snprintf(s, sizeof s, "%.2f:1", ratio);
  return s;
}

/// The view as drawn: RGBA, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  /// The pixel at view point (x, y), origin bottom left.
  const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4]; }
};

int Difference(const unsigned char* a, const unsigned char* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

/// The pixels of a view rectangle that lie in the view.
template <class F>
void ForEachPixel(const Picture& p, const Rect& r, F f) {
  const int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
  const int x1 = std::min(p.width, static_cast<int>(std::ceil(r.x + r.width)));
  const int y1 = std::min(p.height, static_cast<int>(std::ceil(r.y + r.height)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f(x, y);
}

float Percentile(std::vector<float> v, float share) {
  if (v.empty()) return 1;
  size_t k = std::min(v.size() - 1, static_cast<size_t>(share * static_cast<float>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

/// How far what `drawn` shows over `behind` stands out inside `r`: over the pixels that changed
/// (by at least half the largest change), the ratio of each one as drawn to the same pixel
/// without it, at the share `worst` of them from the lowest (0.5: the middle one). 1 when
/// nothing shows.
float Standout(const Picture& drawn, const Picture& behind, const Rect& r, float worst) {
  int most = 0;
  ForEachPixel(drawn, r, [&](int x, int y) { most = std::max(most, Difference(drawn.At(x, y), behind.At(x, y))); });
  if (most < 8) return 1;
  std::vector<float> ratios;
  ForEachPixel(drawn, r, [&](int x, int y) {
    if (Difference(drawn.At(x, y), behind.At(x, y)) * 2 >= most)
      ratios.push_back(Ratio(Luminance(drawn.At(x, y)), Luminance(behind.At(x, y))));
  });
  return Percentile(ratios, worst);
}

/// How far a text stands out: its colour where a glyph covers a pixel whole (the pixel that
/// changed most) against every pixel behind its glyphs, at the tenth of them that stand out
/// least, so that a text over a picture is read where the picture is at its closest to it.
float TextStandout(const Picture& drawn, const Picture& behind, const Rect& r) {
  int most = 0, mx = 0, my = 0;
  ForEachPixel(drawn, r, [&](int x, int y) {
    int d = Difference(drawn.At(x, y), behind.At(x, y));
    if (d > most) most = d, mx = x, my = y;
  });
  if (most < 8) return 1;
  const float ink = Luminance(drawn.At(mx, my));
  std::vector<float> ratios;
  ForEachPixel(drawn, r, [&](int x, int y) {
    if (Difference(drawn.At(x, y), behind.At(x, y)) * 2 >= most)
      ratios.push_back(Ratio(ink, Luminance(behind.At(x, y))));
  });
  return Percentile(ratios, 0.1f);
}

// ---- what each screen asks a player to see, tell apart and touch ----------------------------

/// Cues a player must see, by level: paths of objects (a '*' stands for a number; a '|' joins
/// the pictures of one thing).
const std::map<int, std::vector<std::string>> Cues = {
    {7, {"Canvas/Slider/Fill", "Canvas/Slider"}},
    {8, {"Canvas/Places/Place_*"}},
    {9, {"Scope", "TrashCan|TrashCanInside"}},
    {15, {"Canvas/Flower"}},
    {18, {"Goal"}},
};

/// A state to tell apart: two looks of one object.
struct State {
  const char* screen;  ///< "home settings", "home languages", "level N"
  const char* path;
  enum Kind { Siblings, Child, Sprite } kind;
  const char* a;  ///< Siblings: the child shown in one look (the other in the other); Child: the child
                  ///< shown or not; Sprite: the picture of one look
  const char* b;  ///< Siblings: the other child; Sprite: the picture of the other look
};

const State States[] = {
    {"home settings", "HomeCanvas/SettingPanel/BgImage/Sound", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/Music", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/Effects", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/Shake", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/TextSize", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/Motion", State::Siblings, "OnBtn", "OffBtn"},
    {"home settings", "HomeCanvas/SettingPanel/BgImage/HoldAssist", State::Siblings, "OnBtn", "OffBtn"},
    {"home languages", "HomeCanvas/SettingPanel/BgImage/Language/China", State::Siblings, "Select", "Unselect"},
    {"home languages", "HomeCanvas/SettingPanel/BgImage/Language/English", State::Siblings, "Select", "Unselect"},
    {"level 12", "Canvas/Lamps/Lamp_1", State::Child, "Glow", nullptr},
    {"level 12", "Canvas/Lamps/Lamp_2", State::Child, "Glow", nullptr},
    {"level 12", "Canvas/Lamps/Lamp_3", State::Child, "Glow", nullptr},
    {"level 12", "Canvas/Lamps/Lamp_4", State::Child, "Glow", nullptr},
    {"level 12", "Canvas/Rounds/Round_1", State::Child, "Done", nullptr},
    {"level 14", "Canvas/Lanterns/Lantern_0_0", State::Sprite, "Assets/Art/level14/lantern_on.svg",
     "Assets/Art/level14/lantern_off.svg"},
    {"level 15", "Canvas/Pipes/Pipe_0_0", State::Sprite, "Assets/Art/level15/pipe_straight.svg",
     "Assets/Art/level15/pipe_straight_wet.svg"},
    {"level 15", "Canvas/Pipes/Pipe_1_1", State::Sprite, "Assets/Art/level15/pipe_corner.svg",
     "Assets/Art/level15/pipe_corner_wet.svg"},
    {"level 15", "Canvas/Flower", State::Child, "Bloom", nullptr},
};

/// Pieces a level asks a player to drag or tap that are not buttons, by level.
const std::map<int, std::vector<const char*>> Pieces = {
    {2, {"Canvas/Board"}},
    {3, {"Canvas/Stickers/Sticker_*"}},
    {4, {"Cleaner"}},
    {5, {"Board_*/lock"}},
    {6, {"Hand"}},
    {8, {"Canvas/Items/Item_*"}},
    {9, {"PopCan"}},
    {16, {"Canvas/Rug"}},
    {17, {"Canvas/Scale/Weight_*"}},
    {18, {"Block_*"}},
};

bool Matches(const std::string& pattern, const std::string& path) {
  size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == path;
  std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  if (path.size() < head.size() + tail.size() + 1 || path.compare(0, head.size(), head) != 0 ||
      path.compare(path.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  std::string middle = path.substr(head.size(), path.size() - head.size() - tail.size());
  return !middle.empty() && middle.find_first_not_of("0123456789") == std::string::npos;
}

// ---- the walk -------------------------------------------------------------------------------

class Accessibility : public ::testing::TestWithParam<Setup> {
 protected:
  Accessibility() : app(true, Config()) {}

  static engine::AppConfig Config() {
    engine::AppConfig c;
    c.width = GetParam().width;
    c.height = GetParam().height;
    c.headlessDraw = true;
    return c;
  }

  /// A frame drawn without time passing: what was shown stays where it was.
  Picture Still() {
    engine::Time::CapNextFrame(0);
    app.Frame();
    Picture p;
    std::string error;
    engine::Renderer* renderer = app.App().GetBackend().GetRenderer();
    EXPECT_TRUE(renderer && renderer->ReadPixels(p.rgba, error)) << error;
    p.width = engine::Screen::Width();
    p.height = engine::Screen::Height();
    if (p.rgba.size() != static_cast<size_t>(p.width) * p.height * 4) p.rgba.assign(p.width * p.height * 4, 0);
    return p;
  }

  /// The shown objects in drawing order from the tree dump, from the last full-view backdrop on
  /// (an open panel's backdrop hides what is behind it from reading and from taps).
  std::vector<std::string> InFront() {
    Json dump = Json::parse(engine::TreeDump::Build());
    struct Seen {
      std::string path;
      bool backdrop;
    };
    std::vector<Seen> seen;
    const Rect view{0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    std::function<void(const Json&)> walk = [&](const Json& o) {
      if (!o.value("activeInHierarchy", false)) return;
      bool image = false;
      for (const Json& c : o.value("components", Json::array()))
        if (c.value("enabled", false) && c.value("type", "") == "UIImage") image = true;
      bool covers = false;
      if (image && o.contains("rect")) {
        const Json& r = o["rect"];
        covers = r[0].get<float>() <= view.x + 0.5f && r[1].get<float>() <= view.y + 0.5f &&
                 r[0].get<float>() + r[2].get<float>() >= view.width - 0.5f &&
                 r[1].get<float>() + r[3].get<float>() >= view.height - 0.5f;
      }
      seen.push_back({o.value("path", ""), covers});
      for (const Json& c : o.value("children", Json::array())) walk(c);
    };
    for (const Json& scene : dump["scenes"])
      for (const Json& o : scene["objects"]) walk(o);
    size_t front = 0;
    for (size_t i = 0; i < seen.size(); ++i)
      if (seen[i].backdrop) front = i;
    std::vector<std::string> out;
    for (size_t i = front; i < seen.size(); ++i) out.push_back(seen[i].path);
    return out;
  }

  /// Not scrolled out of view or out of its clip (the home list's other pages).
  static bool OnScreen(const SceneObject& o) {
    Rect r = ScreenRectOf(o);
    float left = 0, right = static_cast<float>(engine::Screen::Width());
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
      if (p->Get<engine::UIClip>()) {
        Rect clip = ScreenRectOf(*p);
        left = std::max(left, clip.x);
        right = std::min(right, clip.x + clip.width);
      }
    return r.x + r.width > left + 0.5f && r.x < right - 0.5f;
  }

  static Rect ScreenRectOf(const SceneObject& o) {
    engine::ObjectReport report = engine::TreeDump::ReportOf(o);
    return report.rect ? *report.rect : Rect{0, 0, 0, 0};
  }

  /// View pixels per layout point on this screen.
  static float PointScale(const SceneObject& o) {
    engine::UICanvas* canvas = engine::UISystem::RootCanvasOf(&o);
    if (canvas && canvas->ScaleFactor() > 0) return canvas->ScaleFactor();
    // A world object: the level's UI canvas gives the scale of its playfield.
    for (engine::UICanvas* c : engine::SceneManager::Get().FindAll<engine::UICanvas>(false))
      if (c->ScaleFactor() > 0) return c->ScaleFactor();
    return 1;
  }

  /// Where a text's lines are drawn, on screen.
  static Rect LinesOnScreen(engine::UIText& text) {
    const engine::UIText::Layout& layout = text.LayOut();
    Rect box = text.Rect()->LocalRect();
    engine::Vec2 size = layout.size;
    float x = box.x + (box.width - size.x) * (text.alignment == engine::TextAlign::Left ? 0.0f : 0.5f);
    float y = box.y + (box.height - size.y) * 0.5f;
    engine::Vec3 lo = text.GetTransform().ToWorld({x, y, 0}),
                 hi = text.GetTransform().ToWorld({x + size.x, y + size.y, 0});
    return {lo.x - 2, lo.y - 2, hi.x - lo.x + 4, hi.y - lo.y + 4};
  }

  /// Every text in front: against the picture without any text.
  void CheckTexts(const std::string& screen, const std::vector<std::string>& front) {
    std::vector<engine::UIText*> texts;
    for (engine::UIText* t : engine::SceneManager::Get().FindAll<engine::UIText>(false))
      if (t->IsEnabledInTree() && !t->text.empty() && t->color.a > 0 && t->Rect() &&
          std::find(front.begin(), front.end(), t->Owner()->Path()) != front.end() && OnScreen(*t->Owner()))
        texts.push_back(t);
    ASSERT_FALSE(texts.empty()) << screen << ": no text";
    Picture drawn = Still();
    std::vector<float> alphas;
    for (engine::UIText* t : texts) {
      alphas.push_back(t->color.a);
      t->color.a = 0;
    }
    Picture behind = Still();
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->color.a = alphas[i];
    for (engine::UIText* t : texts) {
      const float scale = PointScale(*t->Owner());
      const float dp = static_cast<float>(t->LayOut().pixelSize) / scale * DpPerPoint;
      const bool large = dp >= LargeDp || (t->bold && dp >= LargeBoldDp);
      smallestTextDp = std::min(smallestTextDp, dp);
      const float need = large ? LargeTextContrast : TextContrast;
      const float got = TextStandout(drawn, behind, LinesOnScreen(*t));
      ++checked;
      if (t->Owner()->Name() == "Text" && t->Owner()->Parent() && t->Owner()->Parent()->Name() == "LevelButton") {
        EXPECT_GE(dp, TileNumberDp - 0.05f) << screen << ": the level number " << t->Owner()->Path() << " \"" << t->text
                                            << "\" is " << std::lround(dp) << " dp, needs " << TileNumberDp;
      }
      EXPECT_GE(got, need) << screen << ": text " << t->Owner()->Path() << " \"" << t->text << "\" (" << std::lround(dp)
                           << " dp" << (t->bold ? " bold" : "") << ") stands out " << Figure(got)
                           << " from what is behind it, needs " << Figure(need);
      worstText = std::min(worstText, got / need);
      (large ? lowestLargeText : lowestText) = std::min(large ? lowestLargeText : lowestText, got);
    }
  }

  /// Hides everything an object draws (its own picture and its children's), or shows it again.
  static void Conceal(SceneObject& o, std::vector<std::pair<engine::Color*, float>>& kept) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
      engine::Color* c = nullptr;
      if (auto* g = dynamic_cast<engine::UIGraphic*>(o.ComponentAt(i))) c = &g->color;
      if (auto* s = dynamic_cast<engine::SpriteRenderer*>(o.ComponentAt(i))) c = &s->color;
      if (c) {
        kept.push_back({c, c->a});
        c->a = 0;
      }
    }
    for (int i = 0; i < o.ChildCount(); ++i) Conceal(*o.Child(i), kept);
  }

  std::vector<SceneObject*> FindAll(const std::string& pattern) {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
      if (!o->IsShownInTree()) return;
      if (Matches(pattern, o->Path())) out.push_back(o);
      for (int i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    auto& scenes = engine::SceneManager::Get();
    for (int s = 0; s < scenes.LoadedSceneCount(); ++s)
      for (SceneObject* root : scenes.LoadedScene(s)->Roots()) walk(root);
    return out;
  }

  void CheckCues(const std::string& screen, int level) {
    auto it = Cues.find(level);
    if (it == Cues.end()) return;
    // A bar that fills shows its fill half way.
    engine::UISlider* slider = nullptr;
    if (SceneObject* o = app.Find("Canvas/Slider")) slider = o->Get<engine::UISlider>();
    float value = slider ? slider->Value() : 0;
    if (slider) slider->SetValue(0.5f);
    for (const std::string& cue : it->second) {
      // The parts of one thing, concealed together; each found object is one cue.
      std::vector<std::vector<SceneObject*>> things;
      for (size_t start = 0; start <= cue.size();) {
        size_t bar = std::min(cue.find('|', start), cue.size());
        std::vector<SceneObject*> found = FindAll(cue.substr(start, bar - start));
        EXPECT_FALSE(found.empty()) << screen << ": no cue " << cue.substr(start, bar - start);
        if (things.empty())
          for (SceneObject* o : found) things.push_back({o});
        else if (!found.empty())
          things.front().insert(things.front().end(), found.begin(), found.end());
        start = bar + 1;
      }
      for (const std::vector<SceneObject*>& parts : things) {
        Picture drawn = Still();
        std::vector<std::pair<engine::Color*, float>> kept;
        Rect r = ScreenRectOf(*parts.front());
        for (SceneObject* o : parts) {
          Conceal(*o, kept);
          Rect q = ScreenRectOf(*o);
          float x0 = std::min(r.x, q.x), y0 = std::min(r.y, q.y);
          r = {x0, y0, std::max(r.x + r.width, q.x + q.width) - x0, std::max(r.y + r.height, q.y + q.height) - y0};
        }
        Picture behind = Still();
        for (auto& [c, a] : kept) c->a = a;
        // Its outline, or any part of it that a player must see: a tenth of what it draws.
        const float got = Standout(drawn, behind, r, 0.9f);
        ++checked;
        lowestCue = std::min(lowestCue, got);
        EXPECT_GE(got, CueContrast) << screen << ": cue " << cue << " stands out " << Figure(got)
                                    << " from what is behind it, needs " << Figure(CueContrast);
      }
    }
    if (slider) slider->SetValue(value);
    Still();
  }

  void CheckStates(const std::string& screen) {
    for (const State& s : States) {
      if (screen != s.screen) continue;
      SceneObject* o = app.Find(s.path);
      ASSERT_TRUE(o && o->IsShownInTree()) << screen << ": no " << s.path;
      // Both looks: the one shown now and the other.
      std::function<void(bool)> look;
      if (s.kind == State::Siblings) {
        SceneObject *a = o->FindChild(s.a), *b = o->FindChild(s.b);
        ASSERT_TRUE(a && b) << s.path;
        bool was = a->IsShown();
        look = [=](bool first) {
          a->SetShown(first ? was : !was);
          b->SetShown(first ? !was : was);
        };
      } else if (s.kind == State::Child) {
        SceneObject* a = o->FindChild(s.a);
        ASSERT_TRUE(a) << s.path;
        bool was = a->IsShown();
        look = [=](bool first) { a->SetShown(first ? was : !was); };
      } else {
        auto* image = o->Get<engine::UIImage>();
        ASSERT_TRUE(image) << s.path;
        std::string error;
        auto one = engine::Sprite::Load(s.a, error), other = engine::Sprite::Load(s.b, error);
        ASSERT_TRUE(one && other) << error;
        look = [=](bool first) { image->sprite = first ? one : other; };
      }
      look(true);
      engine::UICanvas::LayoutAll();
      Rect r = ScreenRectOf(*o);
      Picture one = Still();
      look(false);
      Picture other = Still();
      look(true);
      Still();
      for (Vision v : test::Visions) {
        int apart = 0, all = 0;
        ForEachPixel(one, r, [&](int x, int y) {
          ++all;
          if (Ratio(Luminance(one.At(x, y), v), Luminance(other.At(x, y), v)) >= StateContrast) ++apart;
        });
        const float share = all ? static_cast<float>(apart) / static_cast<float>(all) : 0;
        lowestShare = std::min(lowestShare, share);
        ++checked;
        EXPECT_GE(share, StateShare) << screen << ": the two looks of " << s.path << " differ by "
                                     << Figure(StateContrast) << " over " << std::lround(share * 1000) / 10.0
                                     << " % of it under " << test::Name(v) << ", need " << StateShare * 100 << " %";
      }
    }
  }

  /// Every button in front and every piece of the level: 48 dp each way.
  void CheckTargets(const std::string& screen, int level, const std::vector<std::string>& front) {
    std::vector<SceneObject*> targets;
    for (auto* b : engine::SceneManager::Get().FindAll<engine::UIButton>(false))
      if (b->IsEnabledInTree() && b->clickable &&
          std::find(front.begin(), front.end(), b->Owner()->Path()) != front.end())
        targets.push_back(b->Owner());
    auto it = Pieces.find(level);
    if (it != Pieces.end() && screen.find("at its start") != std::string::npos)
      for (const char* pattern : it->second) {
        std::vector<SceneObject*> found = FindAll(pattern);
        EXPECT_FALSE(found.empty()) << screen << ": no piece " << pattern;
        targets.insert(targets.end(), found.begin(), found.end());
      }
    // The tiny picture's key does not answer until the picture is spread (checked then).
    if (screen.find("at its start") != std::string::npos)
      targets.erase(std::remove_if(targets.begin(), targets.end(),
                                   [](SceneObject* o) { return o->Path() == "Canvas/Photo/Key"; }),
                    targets.end());
    for (SceneObject* o : targets) {
      if (!OnScreen(*o)) continue;
      Rect r = ScreenRectOf(*o);
      const float k = PointScale(*o);
      const float w = r.width / k * DpPerPoint, h = r.height / k * DpPerPoint;
      smallestDp = std::min({smallestDp, w, h});
      ++checked;
      EXPECT_TRUE(w >= TargetDp - 0.05f && h >= TargetDp - 0.05f)
          << screen << ": " << o->Path() << " takes taps over " << std::lround(w) << " x " << std::lround(h)
          << " dp, needs " << TargetDp << " x " << TargetDp;
    }
  }

  /// All checks of the screen as it shows now. Motions show their end at once during the walk
  /// (their end is what a player reads), so a frame or two settles a screen.
  void Check(const std::string& screen, int level = 0) {
    SCOPED_TRACE(screen);
    engine::UIMotion::SetReduced(true);
    app.Frame(3);
    std::vector<std::string> front = InFront();
    CheckTexts(screen, front);
    CheckTargets(screen, level, front);
    if (screen.find("at its start") != std::string::npos) CheckCues(screen, level);
    CheckStates(level ? "level " + std::to_string(level) : screen);
  }

  test::TestApp app;
  int checked = 0;
  // The tightest figures of the walk, printed at its end (docs/accessibility.md quotes them).
  float worstText = 100, lowestText = 100, lowestLargeText = 100, lowestCue = 100, lowestShare = 1, smallestDp = 1000,
        smallestTextDp = 1000;
};

TEST_P(Accessibility, EveryScreenReadsStandsApartAndTakesAFingertip) {
  app.Frame(2);
  ASSERT_TRUE(game::LanguageManager::Instance);
  game::LanguageManager::Instance->SetLanguage(GetParam().language);
  using Kind = test::WalkedScreen::Kind;
  const std::string stopped = test::WalkEveryScreen(app, [&](const test::WalkedScreen& screen) {
    if (screen.kind == Kind::Hinted) return;
    // A level's pieces and states are read at its start; its panels cover them.
    if (screen.kind != Kind::LevelStart) return Check(screen.name);
    Check(screen.name, screen.level);
    if (auto* spread = app.Find("Puzzle") ? app.Find("Puzzle")->Get<game::SpreadToWin>() : nullptr) {
      // The key of the tiny picture takes taps once it shows: from the reveal scale on.
      spread->Zoom(spread->revealScale / spread->Scale());
      Check("level " + std::to_string(screen.level) + " spread to where its key shows", screen.level);
    }
  });
  EXPECT_EQ(stopped, "");
  RecordProperty("checks", checked);
  std::printf(
      "accessibility: %d checks; lowest text %.2f:1 (large %.2f:1), tightest text %.2f times what it needs; lowest "
      "cue %.2f:1; least state change %.1f %%; smallest target %.1f dp; smallest text %.1f dp\n",
      checked, lowestText, lowestLargeText, worstText, lowestCue, lowestShare * 100, smallestDp, smallestTextDp);
}

INSTANTIATE_TEST_SUITE_P(, Accessibility, ::testing::ValuesIn(Setups),
                         [](const ::testing::TestParamInfo<Setup>& info) { return std::string(info.param.name); });

// Nothing flashes more than three times in any second (WCAG 2.3.1's general flash): over each
// quarter of the view, frame by frame, a pair of opposing changes of a tenth or more of the
// relative luminance (the darker below 0.8) is a flash. Every screen with motion as it is: the
// title, home and its settings, and each level from its start (level 12 shows its tune) through
// its win animation.
class Flashes {
 public:
  /// Takes in one frame's picture.
  void Add(const Picture& p, double time) {
    const int w = p.width / 2, h = p.height / 2;
    for (int wy = 0; wy < 3; ++wy)
      for (int wx = 0; wx < 3; ++wx) {
        // Windows of a quarter of the view, at the corners, the edges' middles and the centre.
        const int x0 = wx * w / 2, y0 = wy * h / 2;
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y0 + h; y += 3)
          for (int x = x0; x < x0 + w; x += 3, ++n) sum += Luminance(p.At(x, y));
        Track(windows[wy * 3 + wx], static_cast<float>(sum / n), time);
      }
  }
  int MostInASecond() const { return most; }

 private:
  struct Window {
    float extreme = -1;
    int direction = 0;            // of the last change counted
    std::vector<double> changes;  // times of the changes counted
  };
  void Track(Window& win, float l, double time) {
    if (win.extreme < 0) {
      win.extreme = l;
      return;
    }
    const int direction = l > win.extreme ? 1 : -1;
    if (direction == win.direction) {
      win.extreme = direction > 0 ? std::max(win.extreme, l) : std::min(win.extreme, l);
      return;
    }
    if (std::abs(l - win.extreme) < 0.1f || std::min(l, win.extreme) >= 0.8f) return;
    win.direction = direction;
    win.extreme = l;
    win.changes.push_back(time);
    size_t first = 0;
    while (win.changes[first] < time - 1.0) ++first;
    // Two opposing changes make a flash.
    most = std::max(most, static_cast<int>(win.changes.size() - first) / 2);
  }
  Window windows[9];
  int most = 0;
};

TEST(Flashing, NothingFlashesMoreThanThreeTimesASecond) {
  // The count itself, on made-up pictures twenty a second: a view that turns dark and light
  // five times a second flashes five times, twice a second twice, a slow fade not at all.
  for (auto [perSecond, want] : {std::pair{5, 5}, std::pair{2, 2}, std::pair{0, 0}}) {
    Flashes made;
    Picture p;
    p.width = 60;
    p.height = 60;
    for (int i = 0; i < 40; ++i) {
      double t = i / 20.0;
      bool light = perSecond ? static_cast<int>(t * perSecond * 2) % 2 == 1 : false;
      unsigned char v =
          perSecond ? (light ? 230 : 30) : static_cast<unsigned char>(30 + i);  // the fade: a level a picture
      p.rgba.assign(60 * 60 * 4, v);
      made.Add(p, t);
    }
    EXPECT_EQ(made.MostInASecond(), want) << perSecond << " a second";
  }

  engine::AppConfig config;
  config.headlessDraw = true;
  // A quarter's light needs few pixels: half the size, a quarter of the drawing.
  config.width = 270;
  config.height = 480;
  test::TestApp app(true, config);
  Flashes flashes;
  auto watch = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      app.Frame();
      // Twenty pictures a second see any flash of up to ten a second.
      if (i % 3) continue;
      Picture p;
      std::string error;
      ASSERT_TRUE(app.App().GetBackend().GetRenderer()->ReadPixels(p.rgba, error)) << error;
      p.width = engine::Screen::Width();
      p.height = engine::Screen::Height();
      flashes.Add(p, engine::Time::GameTime());
    }
  };
  auto tap = [&](const std::string& path) {
    float x = 0, y = 0;
    ASSERT_TRUE(app.ScreenCentre(path, x, y)) << path;
    app.Tap(x, y);
  };
  watch(2);
  ASSERT_TRUE(app.GoTo("Assets/Scenes/HomeScene.scene"));
  watch(1);
  tap("HomeCanvas/Panel/SettingButton");
  watch(0.5);
  tap("HomeCanvas/SettingPanel/BgImage/CloseButton");
  watch(0.5);
  const int levels = engine::SceneManager::Get().BuildSceneCount() - 2;
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(n) + ".scene"));
    watch(n == 12 ? 3.5 : 0.5);
    tap("LevelUI/ButtonPanel/BackButton");
    watch(0.3);
    tap("LevelUI/BackPanel/SkipButton");
    watch(1.3);
  }
  RecordProperty("mostFlashesInASecond", flashes.MostInASecond());
  EXPECT_LE(flashes.MostInASecond(), 3);
}

}  // namespace
