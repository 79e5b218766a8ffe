#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "game/levels/level_8/RecoverToWin.h"
#include "game/share/manager/SaveManager.h"
#include "levels/LevelTestKit.h"
#include "support/TestApp.h"

namespace {
using engine::InputEvent;
using engine::SceneObject;
using engine::Vec2;
using game::RecoverToWin;
using leveltest::AngleDelta;
using leveltest::Shown;

constexpr float CentreX = 270, CentreY = 480;  // the canvas centre on the 540 x 960 test screen
constexpr float Size = 96;                     // items and places are 96 square

struct Level {
  std::unique_ptr<test::TestApp> app = std::make_unique<test::TestApp>(true);
  RecoverToWin* puzzle = nullptr;

  bool Open() {
    puzzle = leveltest::OpenLevel<RecoverToWin>(*app, 8);
    return puzzle && puzzle->bottonImages.size() == 4 && puzzle->locations.size() == 4;
  }
  // Items and places by their 1-based scene names.
  SceneObject* Item(int n) { return app->Find("Canvas/Items/Item_" + std::to_string(n)); }
  SceneObject* Place(int n) { return app->Find("Canvas/Places/Place_" + std::to_string(n)); }
  Vec2 Centre(SceneObject* o) {
    Vec2 c{-1, -1};
    EXPECT_TRUE(app->ScreenCentre(o->Path(), c.x, c.y)) << o->Path();
    return c;
  }
  float Tilt(int n) { return AngleDelta(Item(n)->GetTransform().AngleZ(), 0); }
  void Put(SceneObject* o, Vec2 screen) {
    o->Get<engine::UIRect>()->SetOffset({screen.x - CentreX, screen.y - CentreY});
  }

  void Press(Vec2 at, bool mouse, int finger = 0) {
    if (mouse) {
      app->Mouse(InputEvent::Type::MouseMove, at.x, at.y);
      app->Mouse(InputEvent::Type::MouseDown, at.x, at.y);
    } else {
      app->Touch(InputEvent::Type::TouchDown, at.x, at.y, finger);
    }
    app->Frame();
  }
  void MoveTo(Vec2 at, bool mouse, int finger = 0) {
    if (mouse)
      app->Mouse(InputEvent::Type::MouseMove, at.x, at.y);
    else
      app->Touch(InputEvent::Type::TouchMove, at.x, at.y, finger);
    app->Frame();
  }
  void Release(Vec2 at, bool mouse, int finger = 0) {
    if (mouse)
      app->Mouse(InputEvent::Type::MouseUp, at.x, at.y);
    else
      app->Touch(InputEvent::Type::TouchUp, at.x, at.y, finger);
    app->Frame();
  }
  /// Presses at `from`, moves to `to` in eight steps and lets go there.
  void Drag(Vec2 from, Vec2 to, bool mouse = true, bool release = true) {
    Press(from, mouse);
    for (int i = 1; i <= 8; ++i) MoveTo(from + (to - from) * (i / 8.0f), mouse);
    if (release) Release(to, mouse);
  }
  /// Drags item n by its centre so that its centre ends at `to`.
  void DragItem(int n, Vec2 to, bool mouse = true) { Drag(Centre(Item(n)), to, mouse); }
};

void ExpectAt(Level& level, int item, Vec2 at, const char* what) {
  Vec2 c = level.Centre(level.Item(item));
  EXPECT_NEAR(c.x, at.x, 0.01f) << what;
  EXPECT_NEAR(c.y, at.y, 0.01f) << what;
}

TEST(RecoverToWin, ADropSnapsFromHalfTheItemsScreenAreaOverAFreePlace) {
  struct Case {
    Vec2 offset;  // of the dropped item's centre from its place's centre
    Vec2 itemSize;
    bool snaps;
  };
  const Case cases[] = {
      {{48, 0}, {Size, Size}, true},   // exactly half
      {{49, 0}, {Size, Size}, false},  // 47/96
      {{0, -48}, {Size, Size}, true},
      {{0, 49}, {Size, Size}, false},
      {{24, 24}, {Size, Size}, true},  // 72 x 72 of 96 x 96
      {{34, 34}, {Size, Size}, false},
      // Below one square pixel the share is measured against 1.
      {{0, 0}, {0.8f, 0.5f}, false},
      {{0, 0}, {1.25f, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y << " size " << c.itemSize.x << "x"
                                    << c.itemSize.y);
    Level level;
    ASSERT_TRUE(level.Open());
    level.Item(1)->Get<engine::UIRect>()->extraSize = c.itemSize;
    level.app->Frame();
    leveltest::TraceLog trace;
    Vec2 place = level.Centre(level.Place(1));
    level.DragItem(1, place + c.offset);
    EXPECT_EQ(level.puzzle->PlacedIndexes().count(0), c.snaps ? 1u : 0u);
    EXPECT_EQ(trace.Count("sound", "right.wav"), c.snaps ? 1 : 0);
    ExpectAt(level, 1, c.snaps ? place : place + c.offset, "where it lies");
    EXPECT_NEAR(std::abs(level.Tilt(1)), c.snaps ? 0 : RecoverToWin::DropRotation, 1e-3f);
    // A placed item stays for good.
    if (c.snaps) {
      level.Drag(place, place + Vec2{0, -200});
      ExpectAt(level, 1, place, "after a try to move it");
    }
  }
}

TEST(RecoverToWin, AnOccupiedPlaceIsRefusedUntilItsItemIsDraggedAway) {
  Level level;
  ASSERT_TRUE(level.Open());
  Vec2 p1 = level.Centre(level.Place(1)), p2 = level.Centre(level.Place(2));
  level.DragItem(2, p1);  // into a foreign place: snapped, not placed
  ExpectAt(level, 2, p1, "item 2 snapped");
  EXPECT_TRUE(level.puzzle->PlacedIndexes().empty());
  EXPECT_EQ(level.puzzle->OccupiedLocations(), (std::map<int32_t, int32_t>{{1, 0}}));

  Vec2 beside = p1 + Vec2{10, -20};
  level.DragItem(1, beside);  // its own place is taken
  ExpectAt(level, 1, beside, "item 1 refused");
  EXPECT_NEAR(std::abs(level.Tilt(1)), RecoverToWin::DropRotation, 1e-3f);
  EXPECT_TRUE(level.puzzle->PlacedIndexes().empty());
  // Loose items are drawn over those in places.
  EXPECT_GT(level.Item(1)->IndexInParent(), level.Item(2)->IndexInParent());

  // Item 2, the higher index, is taken from under item 1 and frees the place.
  level.Drag(p1 + Vec2{-30, 30}, p2 + Vec2{-30, 30});
  ExpectAt(level, 2, p2, "item 2 placed");
  level.DragItem(1, p1 + Vec2{5, 5});
  ExpectAt(level, 1, p1, "item 1 placed");
  EXPECT_EQ(level.puzzle->PlacedIndexes(), (std::set<int32_t>{0, 1}));
  EXPECT_EQ(level.puzzle->OccupiedLocations(), (std::map<int32_t, int32_t>{{0, 0}, {1, 1}}));
}

TEST(RecoverToWin, EqualSharesGoToTheLowerIndex) {
  Level level;
  ASSERT_TRUE(level.Open());
  // Place 2 moved to touch place 1: an item centred on their seam covers half of each.
  Vec2 p1 = level.Centre(level.Place(1));
  level.Put(level.Place(2), p1 + Vec2{Size, 0});
  level.app->Frame();
  level.DragItem(2, p1 + Vec2{Size / 2, 0});
  ExpectAt(level, 2, p1, "item 2 in place 1");
  EXPECT_TRUE(level.puzzle->PlacedIndexes().empty());
  EXPECT_EQ(level.puzzle->OccupiedLocations(), (std::map<int32_t, int32_t>{{1, 0}}));
}

TEST(RecoverToWin, ThePressPicksTheHighestIndexUnderThePointer) {
  Level level;
  ASSERT_TRUE(level.Open());
  // Item 4 under item 1, which is drawn on top: item 4 is taken.
  Vec2 at = level.Centre(level.Item(1));
  level.Put(level.Item(4), at + Vec2{20, 0});
  level.Item(1)->MoveToLast();
  level.app->Frame();
  leveltest::TraceLog trace;
  level.Drag(at + Vec2{10, 0}, at + Vec2{10, -100}, true, false);
  ExpectAt(level, 4, at + Vec2{20, -100}, "item 4 follows, keeping its grab point");
  ExpectAt(level, 1, at, "item 1 stays");
  EXPECT_EQ(level.Item(4)->IndexInParent(), 3);  // drawn on top while dragged
  level.Release(at + Vec2{10, -100}, true);
  EXPECT_EQ(trace.Count("sound", "pickup.wav"), 2);

  // A placed item is skipped: the loose one lying over it is taken.
  Vec2 p3 = level.Centre(level.Place(3));
  level.DragItem(3, p3);
  ASSERT_EQ(level.puzzle->PlacedIndexes().count(2), 1u);
  level.DragItem(1, p3 + Vec2{0, -60});  // its own place is elsewhere: loose, half over place 3
  level.Drag(p3 + Vec2{0, -30}, p3 + Vec2{0, -260});
  ExpectAt(level, 1, p3 + Vec2{0, -290}, "item 1 taken off item 3");
  ExpectAt(level, 3, p3, "item 3 stays placed");
}

TEST(RecoverToWin, APressOverTheLevelUIPicksNothing) {
  Level level;
  ASSERT_TRUE(level.Open());
  Vec2 back = level.Centre(level.app->Find("LevelUI/ButtonPanel/BackButton"));
  level.Put(level.Item(1), back);
  level.app->Frame();
  for (bool mouse : {false, true}) {
    leveltest::TraceLog trace;
    level.Press(back, mouse);
    level.MoveTo(back + Vec2{0, -300}, mouse);
    if (mouse) {
      level.Release(back + Vec2{0, -300}, true);
    } else {
      level.app->Touch(InputEvent::Type::TouchCancel, back.x, back.y - 300);
      level.app->Frame();
    }
    ExpectAt(level, 1, back, mouse ? "mouse" : "touch");
    EXPECT_EQ(trace.Count("sound", "pickup.wav"), 0);
  }
}

TEST(RecoverToWin, PickUpAndDropSoundInOrderAndATiltedItemIsStraightWhenTakenAgain) {
  Level level;
  ASSERT_TRUE(level.Open());
  leveltest::TraceLog trace;
  Vec2 start = level.Centre(level.Item(1)), p1 = level.Centre(level.Place(1));
  level.Press(start, true);
  EXPECT_EQ(trace.Clips("sound"), (std::vector<std::string>{"Assets/Audio/pickup.wav"}));
  level.Release(start, true);  // nowhere near a place
  EXPECT_EQ(trace.Count("sound", "pickup.wav"), 2);
  EXPECT_NEAR(std::abs(level.Tilt(1)), RecoverToWin::DropRotation, 1e-3f);
  trace.Clear();
  level.Drag(start, p1, true, false);
  EXPECT_NEAR(level.Tilt(1), 0, 1e-3f);
  level.Release(p1, true);
  EXPECT_EQ(trace.Clips("sound"),
            (std::vector<std::string>{"Assets/Audio/pickup.wav", "Assets/Audio/pickup.wav", "Assets/Audio/right.wav"}));
  auto sounds = trace.Events("sound");
  EXPECT_EQ(sounds[1]["frame"], sounds[2]["frame"]);
}

TEST(RecoverToWin, TheLastNeededItemInItsPlaceWins) {
  for (size_t places : {4u, 3u}) {
    SCOPED_TRACE(testing::Message() << places << " places");
    Level level;
    ASSERT_TRUE(level.Open());
    level.puzzle->locations.resize(places);  // more items than places: the spare never counts
    engine::Log::Capture log;
    leveltest::TraceLog trace;
    for (size_t n = 1; n <= places; ++n) {
      EXPECT_FALSE(level.puzzle->IsWon());
      EXPECT_FALSE(Shown(*level.app, "LevelUI/UI_FrameAni"));
      trace.Clear();
      level.DragItem(static_cast<int>(n), level.Centre(level.Place(static_cast<int>(n))), n % 2 == 0);
    }
    // The last drop: its own sounds, then the win.
    EXPECT_EQ(trace.Clips("sound"), (std::vector<std::string>{"Assets/Audio/pickup.wav", "Assets/Audio/pickup.wav",
                                                              "Assets/Audio/right.wav", "Assets/Audio/win.wav"}));
    EXPECT_TRUE(level.puzzle->IsWon());
    EXPECT_TRUE(Shown(*level.app, "LevelUI/UI_FrameAni"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "保存关卡"), 1);
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 8);
    // Won: pointers are ignored.
    Vec2 spare = level.Centre(level.Item(4));
    level.Drag(spare, spare + Vec2{0, 100});
    if (places == 3) ExpectAt(level, 4, spare, "the spare item after the win");
  }
}

TEST(RecoverToWin, OnlyTheFirstTouchIsReadAndTheMouseWaitsWhileATouchIsActive) {
  Level level;
  ASSERT_TRUE(level.Open());
  Vec2 item = level.Centre(level.Item(1)), empty{500, 480};
  // Finger 0 on empty table, finger 1 on the item: the item stays.
  level.Press(empty, false, 0);
  level.Press(item, false, 1);
  for (int i = 1; i <= 4; ++i) level.MoveTo(item + Vec2{0, -25.0f * i}, false, 1);
  level.Release(item + Vec2{0, -100}, false, 1);
  ExpectAt(level, 1, item, "second finger");
  // The mouse while finger 0 stays down: the item stays.
  level.Press(item, true);
  for (int i = 1; i <= 4; ++i) level.MoveTo(item + Vec2{0, -25.0f * i}, true);
  level.Release(item + Vec2{0, -100}, true);
  ExpectAt(level, 1, item, "mouse under a touch");
  level.Release(empty, false, 0);
  // Alone, each moves it; the first finger leads while a second moves elsewhere.
  level.Drag(item, item + Vec2{-40, 0}, true);
  ExpectAt(level, 1, item + Vec2{-40, 0}, "mouse alone");
  item = item + Vec2{-40, 0};
  level.Press(item, false, 0);
  level.Press(empty, false, 1);
  for (int i = 1; i <= 4; ++i) {
    level.app->Touch(InputEvent::Type::TouchMove, empty.x, empty.y + 20 * i, 1);
    level.MoveTo(item + Vec2{0, 10.0f * i}, false, 0);
  }
  level.Release(empty, false, 1);
  level.Release(item + Vec2{0, 40}, false, 0);
  ExpectAt(level, 1, item + Vec2{0, 40}, "first finger");
}

}  // namespace
