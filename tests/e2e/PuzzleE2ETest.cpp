// Each puzzle from level 2 on won by the player bot straight from a booted game, with the pointer
// its own tests always used (WholeGame plays every level with the other kind). What the bot must
// see before and after a level is checked here, from the screen as the bot reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/PlayerBot.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/AppConfig.h"
#include "game/share/manager/SaveManager.h"
#include "support/TestApp.h"

namespace {
using e2e::PlayerBot;
using e2e::Pointer;
using e2e::SceneView;
using e2e::SeenObject;

constexpr const char* WinAnimation = "LevelUI/UI_FrameAni";

/// How far a degree angle is from upright, in (-180, 180].
float OffUpright(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d > 180 ? d - 360 : d <= -180 ? d + 360 : d;
}

const SeenObject* Card(const SceneView& view, int n) {
  return view.Find("Canvas/PockerList/PockerItem_" + std::to_string(n));
}

bool ChildShown(const SeenObject* o, const std::string& child) {
  const SeenObject* c = o ? o->Child(child) : nullptr;
  return c && c->shown;
}

// ---- what a level shows before the bot plays it --------------------------------------------

void BoardStartsCrooked(const SceneView& view) {
  const SeenObject* board = view.Find("Canvas/Board");
  ASSERT_TRUE(board);
  EXPECT_GT(std::fabs(OffUpright(board->angle)), 10);
}

void EveryCardLiesFaceDown(const SceneView& view) {
  for (int n = 1; n <= 16; ++n) {
    const SeenObject* card = Card(view, n);
    ASSERT_TRUE(card) << "card " << n;
    EXPECT_TRUE(ChildShown(card, "BG")) << "card " << n;
    EXPECT_FALSE(ChildShown(card, "Poker")) << "card " << n;
  }
}

void BalloonsAreUp(const SceneView& view) {
  auto balloons = view.RootsNamed("Balloon_");
  ASSERT_FALSE(balloons.empty());
  for (const SeenObject* b : balloons) EXPECT_TRUE(b->Enabled("SpriteRenderer")) << b->name;
}

// ---- what the win leaves on screen ---------------------------------------------------------

void BoardStandsUpright(const SceneView& view) {
  const SeenObject* board = view.Find("Canvas/Board");
  ASSERT_TRUE(board);
  EXPECT_NEAR(OffUpright(board->angle), 0, 0.01f);
}

void NoStickerLeft(const SceneView& view) {
  const SeenObject* stickers = view.Find("Canvas/Stickers");
  ASSERT_TRUE(stickers);
  ASSERT_FALSE(stickers->children.empty());
  for (const SeenObject& s : stickers->children) EXPECT_FALSE(s.Enabled("UIImage")) << s.name;
}

void NoStainLeft(const SceneView& view) {
  for (const SeenObject* stain : view.RootsNamed("Stain_")) ADD_FAILURE() << stain->name << " is still on the plate";
}

// A burst balloon loses its picture and, once it has fallen away, goes altogether.
void EveryBalloonBurst(const SceneView& view) {
  for (const SeenObject* b : view.RootsNamed("Balloon_")) EXPECT_FALSE(b->Enabled("SpriteRenderer")) << b->name;
}

void EveryItemOnItsPlace(const SceneView& view) {
  const SeenObject* items = view.Find("Canvas/Items");
  ASSERT_TRUE(items);
  ASSERT_FALSE(items->children.empty());
  for (const SeenObject& item : items->children) {
    const SeenObject* place = view.Find("Canvas/Places/Place_" + item.name.substr(item.name.find('_') + 1));
    ASSERT_TRUE(place) << item.name;
    EXPECT_NEAR(item.CentreX(), place->CentreX(), 0.01f) << item.name;
    EXPECT_NEAR(item.CentreY(), place->CentreY(), 0.01f) << item.name;
  }
}

void CanWentIntoTheBin(const SceneView& view) { EXPECT_EQ(view.Find("PopCan"), nullptr); }

void NoCardLeft(const SceneView& view) {
  for (int n = 1; n <= 16; ++n) {
    EXPECT_FALSE(ChildShown(Card(view, n), "BG")) << "card " << n;
    EXPECT_FALSE(ChildShown(Card(view, n), "Poker")) << "card " << n;
  }
}

void PictureIsTiny(const SceneView& view) {
  const SeenObject* photo = view.Find("Canvas/Photo");
  ASSERT_TRUE(photo && photo->hasRect);
  EXPECT_LT(photo->width, 160) << "the picture starts small";
  EXPECT_FALSE(view.Shown("Canvas/Photo/Key/Shine"));
}

void KeyFoundInTheBigPicture(const SceneView& view) {
  const SeenObject* photo = view.Find("Canvas/Photo");
  ASSERT_TRUE(photo && photo->hasRect);
  EXPECT_GT(photo->width, 400);
  EXPECT_TRUE(view.Shown("Canvas/Photo/Key/Shine"));
}

void NoRoundRepeatedYet(const SceneView& view) {
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(view.Shown("Canvas/Rounds/Round_" + std::to_string(n) + "/Done")) << n;
}

void EveryRoundRepeated(const SceneView& view) {
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(view.Shown("Canvas/Rounds/Round_" + std::to_string(n) + "/Done")) << n;
}

void PictureIsMissingAPiece(const SceneView& view) { EXPECT_FALSE(view.Shown("Canvas/Board/Piece_9")); }

// Each piece in its cell, row by row, the missing one back in the corner.
void PictureIsWhole(const SceneView& view) {
  const SeenObject* first = view.Find("Canvas/Board/Piece_1");
  ASSERT_TRUE(first);
  const float step = view.Find("Canvas/Board/Piece_2")->CentreX() - first->CentreX();
  ASSERT_GT(step, 10);
  for (int n = 1; n <= 9; ++n) {
    const SeenObject* piece = view.Find("Canvas/Board/Piece_" + std::to_string(n));
    ASSERT_TRUE(piece && piece->shown) << n;
    EXPECT_NEAR(piece->CentreX(), first->CentreX() + step * ((n - 1) % 3), 0.5f) << n;
    EXPECT_NEAR(piece->CentreY(), first->CentreY() - step * ((n - 1) / 3), 0.5f) << n;
  }
}

int DarkLanterns(const SceneView& view) {
  const SeenObject* all = view.Find("Canvas/Lanterns");
  int dark = 0;
  for (const SeenObject& l : all ? all->children : std::vector<SeenObject>{})
    dark += l.sprite.find("lantern_off") != std::string::npos;
  return dark;
}
void SomeLanternsDark(const SceneView& view) { EXPECT_GT(DarkLanterns(view), 0); }
void EveryLanternLit(const SceneView& view) { EXPECT_EQ(DarkLanterns(view), 0); }

void FlowerIsDry(const SceneView& view) { EXPECT_FALSE(view.Shown("Canvas/Flower/Bloom")); }
void FlowerBlooms(const SceneView& view) { EXPECT_TRUE(view.Shown("Canvas/Flower/Bloom")); }
void RugCoversTheTrapdoor(const SceneView& view) {
  const SeenObject* rug = view.Find("Canvas/Rug");
  const SeenObject* hatch = view.Find("Canvas/Hatch");
  ASSERT_TRUE(rug && hatch);
  EXPECT_TRUE(rug->Contains(hatch->x, hatch->y) && rug->Contains(hatch->x + hatch->width, hatch->y + hatch->height));
  EXPECT_FALSE(view.Shown("Canvas/HatchOpen"));
}

void TrapdoorStandsOpen(const SceneView& view) { EXPECT_TRUE(view.Shown("Canvas/HatchOpen")); }

float BeamTilt(const SceneView& view) {
  const SeenObject* beam = view.Find("Canvas/Scale/Beam");
  return beam ? OffUpright(beam->angle) : 999;
}

void BeamLeansToTheMelon(const SceneView& view) { EXPECT_GT(BeamTilt(view), 10); }

void BeamHangsLevel(const SceneView& view) { EXPECT_NEAR(BeamTilt(view), 0, 0.5f); }

/// The highest top of the blocks against the line's middle: below it (negative) or at it.
float TowerAgainstTheLine(const SceneView& view) {
  const SeenObject* goal = view.Find("Goal");
  float top = -1e9f;
  for (const SeenObject* b : view.RootsNamed("Block_")) top = std::max(top, b->y + b->height);
  return goal ? top - goal->CentreY() : -1e9f;
}

void BlocksLieUnderTheLine(const SceneView& view) { EXPECT_LT(TowerAgainstTheLine(view), 0); }

void TowerReachesTheLine(const SceneView& view) { EXPECT_GE(TowerAgainstTheLine(view), 0); }

std::string Display(const SceneView& view) {
  const SeenObject* digits = view.Find("Canvas/Display/Digits");
  return digits && digits->hasText ? digits->text : "?";
}

void DisplayIsEmpty(const SceneView& view) { EXPECT_EQ(Display(view), "-"); }

void DisplayShowsTheDucks(const SceneView& view) {
  const SeenObject* pond = view.Find("Canvas/Pond");
  ASSERT_TRUE(pond);
  EXPECT_EQ(Display(view), std::to_string(pond->children.size()));
}

int RingsShown(const SceneView& view) {
  int n = 0;
  for (const char* picture : {"Canvas/PictureA", "Canvas/PictureB"})
    if (const SeenObject* p = view.Find(picture))
      for (const SeenObject& spot : p->children) n += ChildShown(&spot, "Ring");
  return n;
}

void NoSpotRung(const SceneView& view) { EXPECT_EQ(RingsShown(view), 0); }

void EverySpotRungInBoth(const SceneView& view) { EXPECT_EQ(RingsShown(view), 6); }

struct Case {
  int level;
  Pointer pointer;
  void (*before)(const SceneView&);
  void (*after)(const SceneView&);
  int height = 960;  ///< of a 540 wide screen
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "level " << c.level << (c.pointer == Pointer::Touch ? " by touch" : " by mouse") << " at 540x" << c.height;
}

const Case Cases[] = {
    {2, Pointer::Touch, BoardStartsCrooked, BoardStandsUpright},
    {3, Pointer::Mouse, nullptr, NoStickerLeft},
    {4, Pointer::Touch, nullptr, NoStainLeft},
    {5, Pointer::Mouse, nullptr, nullptr},  // the bot itself sees each screw come loose in time
    {6, Pointer::Touch, BalloonsAreUp, EveryBalloonBurst},
    {7, Pointer::Touch, nullptr, nullptr},
    {8, Pointer::Mouse, nullptr, EveryItemOnItsPlace},
    {9, Pointer::Mouse, nullptr, CanWentIntoTheBin},
    {10, Pointer::Touch, EveryCardLiesFaceDown, NoCardLeft},
    {11, Pointer::Mouse, PictureIsTiny, KeyFoundInTheBigPicture},  // the wheel; WholeGame spreads two fingers
    {12, Pointer::Touch, NoRoundRepeatedYet, EveryRoundRepeated},
    {13, Pointer::Mouse, PictureIsMissingAPiece, PictureIsWhole},
    {14, Pointer::Touch, SomeLanternsDark, EveryLanternLit},
    {15, Pointer::Mouse, FlowerIsDry, FlowerBlooms},
    {16, Pointer::Touch, RugCoversTheTrapdoor, TrapdoorStandsOpen},
    {17, Pointer::Mouse, BeamLeansToTheMelon, BeamHangsLevel},
    {18, Pointer::Touch, BlocksLieUnderTheLine, TowerReachesTheLine},
    {19, Pointer::Mouse, DisplayIsEmpty, DisplayShowsTheDucks},
    {20, Pointer::Touch, NoSpotRung, EverySpotRungInBoth},
};

// Every case on the 9:16 screen the scenes are drawn for and on a 9:19.5 phone.
std::vector<Case> OnEveryPhone() {
  std::vector<Case> all;
  for (int height : {960, 1170})
    for (Case c : Cases) {
      c.height = height;
      all.push_back(c);
    }
  return all;
}

engine::AppConfig Screen(int height) {
  engine::AppConfig config;
  config.height = height;
  return config;
}

class PuzzleE2E : public ::testing::TestWithParam<Case> {
 protected:
  PuzzleE2E() : app(true, Screen(HeightOfThisTest())) {}
  void SetUp() override { app.Frame(2); }

  /// The parameter's height, or the default for a test without one.
  static int HeightOfThisTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info && info->value_param() ? GetParam().height : 960;
  }

  /// Goes straight to the level from the title, as a level list would, and checks it is fresh.
  void Enter(int level) {
    ASSERT_TRUE(app.GoTo("Assets/Scenes/Levels/Level_" + std::to_string(level) + ".scene"));
    app.Frame();
    SceneView view = SceneView::Take();
    EXPECT_TRUE(view.Shown("LevelUI/ButtonPanel"));
    EXPECT_FALSE(view.Shown("LevelUI/WinPanel"));
    EXPECT_FALSE(view.Shown(WinAnimation));
  }

  /// The level ends as a player sees it: the win panel over the win animation, the level buttons
  /// gone, and the level and all below it stored as passed.
  void ExpectWonAndStored(int level) {
    SceneView view = SceneView::Take();
    EXPECT_TRUE(view.Shown("LevelUI/WinPanel"));
    EXPECT_TRUE(view.Shown(WinAnimation));
    EXPECT_FALSE(view.Shown("LevelUI/ButtonPanel"));
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), level);
    std::string list;
    for (int n = 1; n <= level; ++n) list += (n > 1 ? "," : "") + std::to_string(n);
    EXPECT_EQ(engine::Preferences::Shared().Text("PassedLevelList"), list);
  }

  test::TestApp app;
};

TEST_P(PuzzleE2E, WinsEachLevelByInput) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(c.level));
  PlayerBot bot(app, c.pointer);
  ASSERT_EQ(bot.CurrentLevel(), c.level);
  if (c.before) {
    ASSERT_NO_FATAL_FAILURE(c.before(bot.Look()));
  }
  ASSERT_TRUE(bot.WinLevel()) << bot.Trouble();
  ExpectWonAndStored(c.level);
  if (c.after) c.after(bot.Look());
}

INSTANTIATE_TEST_SUITE_P(, PuzzleE2E, ::testing::ValuesIn(OnEveryPhone()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "Level_" + std::to_string(info.param.level) +
                                  (info.param.pointer == Pointer::Touch ? "_Touch" : "_Mouse") +
                                  (info.param.height == 960 ? "" : "_540x" + std::to_string(info.param.height));
                         });

// The bot holds only until the bar is full; the rule is that five seconds of holding win, and a
// little less does not.
TEST_F(PuzzleE2E, LongPressWinsAfterFiveSecondsOfHoldingAndNotBefore) {
  ASSERT_NO_FATAL_FAILURE(Enter(7));
  PlayerBot bot(app, Pointer::Touch);
  SceneView view = bot.Look();
  const SeenObject* button = view.Find("Canvas/HoldButton");
  ASSERT_TRUE(button && button->shown);
  const float x = button->CentreX(), y = button->CentreY();
  bot.Press(x, y);
  bot.Wait(4.9);
  EXPECT_FALSE(bot.Look().Shown(WinAnimation));
  bot.Wait(0.2);
  bot.Release(x, y);
  EXPECT_TRUE(bot.WaitUntil([](const SceneView& v) { return v.Shown("LevelUI/WinPanel"); }, 90));
  ExpectWonAndStored(7);
}

}  // namespace
