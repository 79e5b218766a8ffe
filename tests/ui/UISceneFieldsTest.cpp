/*
 * Loads small scene files and checks that what they say reaches the UI components, and that a bad
 * one is refused with an error line. Each test writes its JSON into a temporary asset root and
 * loads it by way of the scene manager, as a game's scene would be. The good scene is then checked
 * by its fields and by what follows from them, such as laid-out rectangles and the slider's fill.
 * For the bad ones a log capture is opened before the load, and its lines are compared with the
 * expected message.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/SceneReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventDispatcher.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "support/TempAssetRoot.h"
#include "support/TestApp.h"

namespace {
using engine::SceneManager;

// Scene files written into a folder that is the asset root while the test runs.
class UISceneFields : public ::testing::Test {
 protected:
  // The asset root comes before the app, so the folder is in place when the app starts.
  void SetUp() override {
    _root = std::make_unique<test::TempAssetRoot>();
    app = std::make_unique<test::TestApp>();
  }
  // The app goes first, while its asset root still stands. Left to the members' own destruction it
  // would be the other way round, as _root is declared last.
  void TearDown() override {
    app.reset();
    _root.reset();
  }
  // Writes the scene, makes it the sole entry of the build list and steps two frames for the load
  // to finish. It returns false both when the load is refused at the start and when the scene is
  // not among the loaded ones afterwards.
  bool Load(const std::string& name, const std::string& json) {
    std::string path = "Assets/Scenes/" + name + ".scene";
    _root->Write(path, json);
    SceneManager::Get().SetBuildList({path});
    if (!SceneManager::Get().BeginLoad(path)) return false;
    app->Frame(2);
    return SceneManager::Get().FindLoaded(path) != nullptr;
  }

  std::unique_ptr<test::TestApp> app;
  std::unique_ptr<test::TempAssetRoot> _root;
};

TEST_F(UISceneFields, EveryUIFieldReadsFromASceneFile) {
  // References are written as object paths. The slider names its fill before that child appears in
  // the file, so paths have to be resolved once the objects exist.
  ASSERT_TRUE(Load("Menu", R"({"objects": [
    {"name": "UIDispatcher", "components": [{"type": "UIEventDispatcher", "dragThreshold": 20}]},
    {"name": "Canvas", "components": [{"type": "UICanvas", "space": "Screen", "designSize": [540, 960],
                                       "heightWeight": 0.5, "drawOrder": 3}],
     "children": [
      {"name": "Play", "rect": {"anchorLow": [0.5, 0], "anchorHigh": [0.5, 0], "pivot": [0.5, 0],
                                "extraSize": [200, 80], "offset": [0, 100]},
       "components": [{"type": "UIImage", "color": "#ff000080", "hitTest": true, "keepAspect": true, "grayscale": true},
                      {"type": "UIButton", "clickable": true, "tintTarget": "Canvas/Play",
                       "pressedColor": "#808080", "disabledColor": [0.5, 0.5, 0.5, 0.25]},
                      {"type": "PointerEventRelay", "entries": [{"eventType": "Down"}, {"eventType": "DragEnd"}]}],
       "children": [
        {"name": "Label", "rect": {"anchorLow": [0, 0], "anchorHigh": [1, 1], "extraSize": [0, 0]},
         "components": [{"type": "UIText", "text": "Play", "fontSize": 40, "alignment": "BottomRight",
                         "bold": true, "wrap": false, "hitTest": false}]}]},
      {"name": "Volume", "rect": {"extraSize": [300, 20]}, "components": [
        {"type": "UISlider", "minimum": 0, "maximum": 10, "value": 2.5, "fill": "Canvas/Volume/Fill"}],
       "children": [{"name": "Fill", "rect": {"anchorLow": [0, 0], "anchorHigh": [1, 1], "pivot": [0, 0.5], "extraSize": [0, 0]}}]}
    ]}
  ]})"));
  auto* canvasObject = app->Find("Canvas");
  ASSERT_NE(canvasObject, nullptr);
  EXPECT_EQ(canvasObject->Get<engine::UICanvas>()->drawOrder, 3);
  EXPECT_EQ(app->Find("UIDispatcher")->Get<engine::UIEventDispatcher>()->dragThreshold, 20);

  auto* play = app->Find("Canvas/Play");
  auto* rect = play->Get<engine::UIRect>();
  // Anchored at the bottom centre with its pivot there too: x is 270 - 200 / 2 = 170, and the
  // offset lifts it to y 100.
  EXPECT_EQ(rect->ScreenRect(nullptr), (engine::Rect{170, 100, 200, 80}));
  EXPECT_EQ(rect->Offset(), engine::Vec2(0, 100));
  auto* image = play->Get<engine::UIImage>();
  // The last two hex digits are the alpha, 0x80 = 128 of 255.
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-4f);
  EXPECT_TRUE(image->keepAspect && image->grayscale);
  auto* button = play->Get<engine::UIButton>();
  // The file names an object, and the reference ends up at the image component on it.
  EXPECT_EQ(button->tintTarget.Get(), image);
  EXPECT_NEAR(button->disabledColor.a, 0.25f, 1e-6f);
  auto* relay = play->Get<engine::PointerEventRelay>();
  ASSERT_EQ(relay->entries.size(), 2u);
  EXPECT_EQ(relay->entries[1].eventType, engine::PointerEventType::DragEnd);

  auto* text = app->Find("Canvas/Play/Label")->Get<engine::UIText>();
  EXPECT_EQ(text->alignment, engine::TextAlign::BottomRight);
  EXPECT_TRUE(text->bold);
  EXPECT_FALSE(text->wrap);
  EXPECT_FALSE(text->hitTest);
  engine::ObjectReport report;
  text->Report(report);
  EXPECT_EQ(report.text, std::optional<std::string>("Play"));
  // The label is stretched over its parent with no extra size, so it reports the button's
  // rectangle.
  EXPECT_EQ(report.rect, (engine::Rect{170, 100, 200, 80}));

  auto* slider = app->Find("Canvas/Volume")->Get<engine::UISlider>();
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  auto* fill = app->Find("Canvas/Volume/Fill")->Get<engine::UIRect>();
  // The slider shows its value by moving the fill's upper anchor: 2.5 of 0 to 10 is 0.25, and a
  // quarter of the 300 wide track is 75.
  EXPECT_FLOAT_EQ(fill->anchorHigh.x, 0.25f);
  EXPECT_NEAR(fill->ScreenRect(nullptr).width, 75, 1e-3f);
  float changed = -1;
  slider->onChange.Add([&](float v) { changed = v; });
  // Above the maximum, so the value is held at 10, and the event carries that and not the 12 asked
  // for.
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(changed, 10);
  // -1 lies outside the slider's range, so finding it still there proves that the handler did not
  // run.
  changed = -1;
  slider->SetValue(10);
  EXPECT_FLOAT_EQ(changed, -1);  // no change, no event
  // The anchor has changed, but the rectangle follows at the next layout. Full width then starts
  // at the track's left edge, 270 - 150 = 120.
  app->Frame();
  EXPECT_NEAR(fill->ScreenRect(nullptr).width, 300, 1e-3f);
  EXPECT_NEAR(fill->ScreenRect(nullptr).x, 120, 1e-3f);
}

TEST_F(UISceneFields, ABadRelayEntryIsAnErrorLine) {
  // Must be open before the load, since the error is logged while the scene is read.
  engine::Log::Capture cap;
  // One unknown event type is enough to fail the whole scene; the entry is not just skipped.
  EXPECT_FALSE(Load("Bad", R"({"objects": [{"name": "X", "rect": {}, "components": [
    {"type": "PointerEventRelay", "entries": [{"eventType": "Tap"}]}]}]})"));
  EXPECT_TRUE(cap.Has(engine::LogLevel::Error, "entries"));
}

// Scene-file names the engine no longer uses are refused: one line naming the file, the object
// and the name, and the name to write instead where there is one (a button's click event was
// never a scene-file field, so it is only unknown).
TEST_F(UISceneFields, OlderNamesAreRefusedWithTheirNewNames) {
  // The two null pointers choose the wording: without a new name the message must not speak of
  // renaming, and without a component the old name is a key of the object and not a field.
  struct Case {
    const char* old;
    const char* now;        // nullptr: no new name to give
    const char* component;  // the component that carries it, or nullptr for a key of the object
  };
  // Each row carries a single old name, which is what lets the test ask for exactly one error
  // line.
  const Case cases[] = {
      {"sizeDelta", "extraSize", R"({"type": "UIRect", "sizeDelta": [10, 10]})"},
      {"anchorMin", "anchorLow", R"({"type": "UIRect", "anchorMin": [0, 0]})"},
      {"anchorMax", "anchorHigh", R"({"type": "UIRect", "anchorMax": [1, 1]})"},
      {"anchoredPosition", "offset", R"({"type": "UIRect", "anchoredPosition": [0, 0]})"},
      {"preserveAspect", "keepAspect", R"({"type": "UIImage", "preserveAspect": true})"},
      {"orthographicSize", "halfHeight", R"({"type": "Camera", "orthographicSize": 5})"},
      {"sortingOrder", "drawOrder", R"({"type": "UICanvas", "sortingOrder": 2})"},
      {"targetGraphic", "tintTarget", R"({"type": "UIButton", "targetGraphic": "X"})"},
      {"fillRect", "fill", R"({"type": "UISlider", "fillRect": "X"})"},
      {"controlSize", "stretchChildren", R"({"type": "UIRowLayout", "controlSize": true})"},
      {"isTrigger", "sensor", R"({"type": "BoxCollider", "isTrigger": true})"},
      {"onClick", nullptr, R"({"type": "UIButton", "onClick": []})"},
      {"prefab", "template", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    // An old placed template keeps its overrides: the one line is still about "prefab".
    const std::string json = c.component
                                 ? std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}"
                                 : R"({"objects": [{"name": "X", "prefab": "Assets/Prefabs/LevelUI.prefab",
                          "overrides": {"": {"active": true}}}]})";
    // Opened anew for each case, so the count below holds this load's errors and none from the
    // rows before. The scene file itself is written again under the same name.
    engine::Log::Capture cap;
    EXPECT_FALSE(Load("Old", json));
    EXPECT_EQ(cap.Count(engine::LogLevel::Error), 1);
    const std::string kind = c.component ? "field" : "key";
    // For the first row this is "Assets/Scenes/Old.scene: X: unknown field 'sizeDelta'", and the
    // same load must also log "(renamed: now 'extraSize')". The "prefab" row says key in place of
    // field.
    EXPECT_TRUE(cap.Has(engine::LogLevel::Error, "Assets/Scenes/Old.scene: X: unknown " + kind + " '" + c.old + "'"));
    if (c.now)
      EXPECT_TRUE(cap.Has(engine::LogLevel::Error, std::string("(renamed: now '") + c.now + "')"));
    else
      EXPECT_FALSE(cap.Has(engine::LogLevel::Error, "renamed"));
  }
}

}  // namespace
