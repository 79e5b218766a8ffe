/*
 * Sends touches and mouse clicks at screen positions and checks which elements are hit and which
 * handlers run. The fixture supplies the canvas, whose centre is (270, 480), and Down, MoveTo and
 * Up act out one finger's gesture. A press goes to the frontmost element hit, or to an ancestor
 * that handles it, and ends in a click or a drag. Elements are told apart by name in hit lists and
 * by separate counters for clicks.
 */
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIScrollView.h"
#include "ui/UITestKit.h"

namespace {
using engine::PointerEventType;
using engine::SceneObject;
using engine::UIRect;
using Names = std::vector<std::string>;

class UIEventDispatcherTest : public uitest::UIFixture {};

// The hit list runs opposite to the drawing order: higher canvases first, later siblings before
// earlier ones, and children before their parent. Images that are hidden, disabled or have hitTest
// off are left out.
TEST_F(UIEventDispatcherTest, HitTestGoesFrontToBackOverCanvasesAndSiblings) {
  // Made first but drawn last: the higher sorting order is in front.
  SceneObject* front = MakeCanvas("Front", 5);
  MakeImage(front, "Popup", {200, 200});
  auto* back = canvas;
  auto* panel = MakeImage(back, "Panel", {400, 400});
  auto* first = MakeImage(panel->Owner(), "First", {300, 300});
  MakeImage(first->Owner(), "FirstChild", {100, 100});
  MakeImage(panel->Owner(), "Second", {300, 300});
  MakeImage(panel->Owner(), "NoHit", {300, 300})->hitTest = false;
  MakeImage(panel->Owner(), "Hidden", {300, 300})->Owner()->SetShown(false);
  MakeImage(panel->Owner(), "Disabled", {300, 300})->SetEnabled(false);
  MakeImage(panel->Owner(), "Elsewhere", {50, 50}, {170, 170});

  EXPECT_EQ(HitNames(270, 480), (Names{"Popup", "Second", "FirstChild", "First", "Panel"}));
  // At x 390 the point has left Popup (170..370) and FirstChild (220..320) but is still within
  // First and Second (120..420).
  EXPECT_EQ(HitNames(270 + 120, 480), (Names{"Second", "First", "Panel"}));
  // The point (440, 650) is the centre of Elsewhere, and lies outside First and Second, which end
  // at y 630.
  EXPECT_EQ(HitNames(270 + 170, 480 + 170), (Names{"Elsewhere", "Panel"}));
  EXPECT_EQ(HitNames(10, 10), Names{});

  // Reordering siblings reorders the hits from the next frame on.
  first->Owner()->MoveToLast();
  app->Frame();
  EXPECT_EQ(HitNames(270 + 120, 480), (Names{"First", "Second", "Panel"}));
}

TEST_F(UIEventDispatcherTest, AClipHidesWhatLiesOutsideItFromTheHitTest) {
  auto* viewport = MakeImage(canvas, "Viewport", {200, 100});
  viewport->Owner()->Add<engine::UIClip>();
  // Long spans x -30..570 while its clipping parent spans 170..370, so x 320 hits both and x 470
  // hits neither.
  MakeImage(viewport->Owner(), "Long", {600, 100});
  EXPECT_EQ(HitNames(270 + 50, 480), (Names{"Long", "Viewport"}));
  EXPECT_EQ(HitNames(270 + 200, 480), Names{});  // inside Long, outside its clip
}

TEST_F(UIEventDispatcherTest, AnInvisiblePanelInFrontSwallowsTheTap) {
  int clicks = 0;
  MakeButton(canvas, "Button", {200, 100}, {0, 0}, clicks);
  auto* blocker = MakeImage(canvas, "Blocker", {540, 960});
  // A clear image draws nothing but still takes part in the hit test. Having no handler does not
  // let the tap through to the button, because the button is a sibling behind it and not its
  // ancestor.
  blocker->color = engine::Color::Clear();
  app->Tap(270, 480);
  EXPECT_EQ(clicks, 0);
  blocker->Owner()->SetShown(false);
  app->Tap(270, 480);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventDispatcherTest, AClickNeedsPressAndReleaseOnTheSameElement) {
  int a = 0, b = 0;
  engine::UIButton* buttonA = MakeButton(canvas, "A", {100, 100}, {-100, 0}, a);
  MakeButton(canvas, "B", {100, 100}, {100, 0}, b);
  auto* label = MakeImage(buttonA->Owner(), "Label", {80, 40});  // no handler: the press goes to A

  Down(170, 480);
  EXPECT_TRUE(buttonA->IsPressed());
  EXPECT_EQ(buttonA->tintTarget->DrawColor(), buttonA->pressedColor);
  // Pressed on A (x 120..220) and released over B (x 320..420): A goes back to its plain tint and
  // neither counts a click.
  Up(370, 480);
  EXPECT_FALSE(buttonA->IsPressed());
  EXPECT_EQ(buttonA->tintTarget->DrawColor(), engine::Color::White());
  EXPECT_EQ(a + b, 0);

  // The label lies on top of A and is what gets hit, but the click is counted by its parent A.
  app->Tap(label->Owner()->GetTransform().Position().x, 480);
  EXPECT_EQ(a, 1);

  // Sliding off and back onto the button before letting go still clicks it.
  Down(170, 480);
  MoveTo(370, 480);
  MoveTo(175, 485);
  Up(175, 485);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 0);

  buttonA->clickable = false;
  // The disabled tint is looked for after a frame has run, not straight after the flag is changed.
  app->Frame();
  EXPECT_EQ(buttonA->tintTarget->DrawColor(), buttonA->disabledColor);
  app->Tap(170, 480);
  EXPECT_EQ(a, 2);
}

TEST_F(UIEventDispatcherTest, TheMouseClicksWhenNoFingerIsDown) {
  int clicks = 0;
  MakeButton(canvas, "Button", {200, 100}, {0, 0}, clicks);
  app->Click(270, 480);
  EXPECT_EQ(clicks, 1);
  // A click outside the button, which covers x 170..370 and y 430..530, leaves the count at 1.
  app->Click(10, 10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventDispatcherTest, ADragInAScrollViewCancelsTheButtonClickAndScrolls) {
  auto* viewRect = MakeImage(canvas, "Viewport", {400, 200});
  viewRect->Owner()->Add<engine::UIClip>();
  auto* scroll = viewRect->Owner()->Add<engine::UIScrollView>();
  UIRect* content = MakeRect(viewRect->Owner(), "Content", {1200, 200});
  // Pinned by its left end to the viewport's left end, the content has an offset of 0 when
  // unscrolled, and scrolling towards its right part makes the offset negative.
  content->anchorLow = content->anchorHigh = content->pivot = {0, 0.5f};
  content->SetOffset({0, 0});
  scroll->content = content;
  scroll->viewport = viewRect->Rect();
  scroll->glide = false;  // so that the content stops where the finger let go
  int clicks = 0;
  engine::UIButton* button = MakeButton(content->Owner(), "Item", {150, 150}, {0, 0}, clicks);
  UIRect* itemRect = button->Get<UIRect>();
  itemRect->anchorLow = itemRect->anchorHigh = {0, 0.5f};
  itemRect->SetOffset({100, 0});
  app->Frame();
  // The item's centre is 100 from the viewport's left end (x 70).
  const float x = 170, y = 480;

  // A small wobble stays a click.
  Down(x, y);
  // Five pixels are too few to start a drag, so the release still clicks and the content stays at
  // 0.
  MoveTo(x - 5, y);
  Up(x - 5, y);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->Offset().x, 0);

  Down(x, y);
  EXPECT_TRUE(button->IsPressed());
  // Small steps with a frame's input each let the drag begin partway. Starting at the second step,
  // 20 from the press, and ending at 60, it moves the content by 40.
  for (int i = 1; i <= 6; ++i) MoveTo(x - 10 * i, y);
  EXPECT_FALSE(button->IsPressed());  // the drag took the pointer: Up, and no click to come
  EXPECT_TRUE(scroll->IsDragging());
  Up(x - 60, y);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(scroll->IsDragging());
  // It follows the finger from where the drag began: the second step crossed the threshold.
  EXPECT_NEAR(content->Offset().x, -40, 1e-3f);
}

TEST_F(UIEventDispatcherTest, HandlersGetEnterExitAndTheDragSequence) {
  auto* item = MakeImage(canvas, "Item", {100, 100});
  auto* relay = item->Owner()->Add<engine::PointerEventRelay>();
  std::vector<std::string> seen;
  const std::pair<PointerEventType, const char*> types[] = {
      {PointerEventType::Down, "Down"},   {PointerEventType::Up, "Up"},
      {PointerEventType::Click, "Click"}, {PointerEventType::Enter, "Enter"},
      {PointerEventType::Exit, "Exit"},   {PointerEventType::DragStart, "DragStart"},
      {PointerEventType::Drag, "Drag"},   {PointerEventType::DragEnd, "DragEnd"}};
  for (auto& [type, name] : types) {
    engine::PointerEventRelay::Entry e;
    e.eventType = type;
    // The callback outlives this turn of the loop, so it holds its own copy of the name. The list
    // seen is held by reference, so events must fire while the test body is running.
    std::string n = name;
    e.callback.Add([&seen, n](engine::PointerEvent&) { seen.push_back(n); });
    relay->entries.push_back(std::move(e));  // a copy would keep scene listeners only
  }
  Down(270, 480);
  MoveTo(300, 480);
  MoveTo(330, 480);
  Up(330, 480);
  // The item covers x 220..320. The move to 300 starts the drag and also sends a first Drag; the
  // move to 330 leaves the item, yet Drag still reaches it. On release Up comes before DragEnd,
  // and there is no Click after a drag.
  EXPECT_EQ(seen, (Names{"Enter", "Down", "DragStart", "Drag", "Drag", "Exit", "Up", "DragEnd"}));

  seen.clear();
  Down(270, 480);
  // A cancelled touch still sends Up, so a handler can undo its pressed state, but no Click
  // follows.
  app->Touch(engine::InputEvent::Type::TouchCancel, 270, 480);
  app->Frame();
  EXPECT_EQ(seen, (Names{"Enter", "Down", "Up", "Exit"}));
}

TEST_F(UIEventDispatcherTest, AHandlerDestroyedMidPressIsSkipped) {
  int clicks = 0;
  engine::UIButton* button = MakeButton(canvas, "Button", {200, 100}, {0, 0}, clicks);
  Down(270, 480);
  // The button is the target of a press still going on when it goes. The release that follows must
  // not reach it, and the test itself no longer touches the button pointer.
  SceneObject::Destroy(button->Owner());
  app->Frame();
  Up(270, 480);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIEventDispatcherTest, TheDispatcherEnabledLastHandlesInput) {
  auto* first = engine::UIEventDispatcher::Current();
  auto* second = SceneObject::Create("Second")->Add<engine::UIEventDispatcher>();
  EXPECT_EQ(engine::UIEventDispatcher::Current(), second);
  // Hiding the newest dispatcher hands input back to the one enabled before it; with that one
  // disabled too, there is no current dispatcher at all.
  second->Owner()->SetShown(false);
  EXPECT_EQ(engine::UIEventDispatcher::Current(), first);
  first->SetEnabled(false);
  EXPECT_EQ(engine::UIEventDispatcher::Current(), nullptr);
  int clicks = 0;
  MakeButton(canvas, "Button", {200, 100}, {0, 0}, clicks);
  app->Tap(270, 480);
  EXPECT_EQ(clicks, 0);  // no dispatcher, no UI input
}

}  // namespace
