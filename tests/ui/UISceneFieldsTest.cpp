#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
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
#include "support/TestApp.h"

namespace {
namespace fs = std::filesystem;
using engine::SceneManager;

// Scene files written into a folder that is the asset root while the test runs.
class UISceneFields : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldRoot = engine::AssetStore::Root();
    _folder = (fs::temp_directory_path() / ("riddlebox-ui-" + std::to_string(getpid()))).string();
    fs::remove_all(_folder);
    fs::create_directories(fs::path(_folder) / "Assets" / "Scenes");
    engine::AssetStore::SetRoot(_folder);
    app = std::make_unique<test::TestApp>();
  }
  void TearDown() override {
    app.reset();
    engine::AssetStore::SetRoot(_oldRoot);
    fs::remove_all(_folder);
  }
  bool Load(const std::string& name, const std::string& json) {
    std::string path = "Assets/Scenes/" + name + ".scene";
    std::ofstream(fs::path(_folder) / path) << json;
    SceneManager::Get().SetBuildList({path});
    if (!SceneManager::Get().LoadSceneAsync(path)) return false;
    app->Frame(2);
    return SceneManager::Get().FindLoaded(path) != nullptr;
  }

  std::unique_ptr<test::TestApp> app;
  std::string _folder, _oldRoot;
};

TEST_F(UISceneFields, EveryUIFieldReadsFromASceneFile) {
  ASSERT_TRUE(Load("Menu", R"({"objects": [
    {"name": "EventSystem", "components": [{"type": "UIEventDispatcher", "dragThreshold": 20}]},
    {"name": "Canvas", "components": [{"type": "UICanvas", "renderMode": "ScreenOverlay", "referenceResolution": [540, 960],
                                       "match": 0.5, "sortingOrder": 3}],
     "children": [
      {"name": "Play", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                "sizeDelta": [200, 80], "anchoredPosition": [0, 100]},
       "components": [{"type": "UIImage", "color": "#ff000080", "hitTest": true, "preserveAspect": true, "grayscale": true},
                      {"type": "UIButton", "interactable": true, "targetGraphic": "Canvas/Play",
                       "pressedColor": "#808080", "disabledColor": [0.5, 0.5, 0.5, 0.25]},
                      {"type": "PointerEventRelay", "entries": [{"eventType": "Down"}, {"eventType": "EndDrag"}]}],
       "children": [
        {"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "components": [{"type": "UIText", "text": "Play", "fontSize": 40, "alignment": "LowerRight",
                         "bold": true, "wrap": false, "hitTest": false}]}]},
      {"name": "Volume", "rect": {"sizeDelta": [300, 20]}, "components": [
        {"type": "UISlider", "minValue": 0, "maxValue": 10, "value": 2.5, "fillRect": "Canvas/Volume/Fill"}],
       "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5], "sizeDelta": [0, 0]}}]}
    ]}
  ]})"));
  auto* canvasObject = app->Find("Canvas");
  ASSERT_NE(canvasObject, nullptr);
  EXPECT_EQ(canvasObject->GetComponent<engine::UICanvas>()->sortingOrder, 3);
  EXPECT_EQ(app->Find("EventSystem")->GetComponent<engine::UIEventDispatcher>()->dragThreshold, 20);

  auto* play = app->Find("Canvas/Play");
  auto* rect = play->GetComponent<engine::UIRect>();
  EXPECT_EQ(rect->ScreenRect(nullptr), (engine::Rect{170, 100, 200, 80}));
  EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(0, 100));
  auto* image = play->GetComponent<engine::UIImage>();
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-4f);
  EXPECT_TRUE(image->preserveAspect && image->grayscale);
  auto* button = play->GetComponent<engine::UIButton>();
  EXPECT_EQ(button->targetGraphic.Get(), image);
  EXPECT_NEAR(button->disabledColor.a, 0.25f, 1e-6f);
  auto* relay = play->GetComponent<engine::PointerEventRelay>();
  ASSERT_EQ(relay->entries.size(), 2u);
  EXPECT_EQ(relay->entries[1].eventType, engine::PointerEventType::EndDrag);

  auto* text = app->Find("Canvas/Play/Label")->GetComponent<engine::UIText>();
  EXPECT_EQ(text->alignment, engine::TextAlign::LowerRight);
  EXPECT_TRUE(text->bold);
  EXPECT_FALSE(text->wrap);
  EXPECT_FALSE(text->hitTest);
  engine::ObjectReport report;
  text->Report(report);
  EXPECT_EQ(report.text, std::optional<std::string>("Play"));
  EXPECT_EQ(report.rect, (engine::Rect{170, 100, 200, 80}));

  auto* slider = app->Find("Canvas/Volume")->GetComponent<engine::UISlider>();
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  auto* fill = app->Find("Canvas/Volume/Fill")->GetComponent<engine::UIRect>();
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_NEAR(fill->ScreenRect(nullptr).width, 75, 1e-3f);
  float changed = -1;
  slider->onValueChanged.AddListener([&](float v) { changed = v; });
  slider->SetValue(12);
  EXPECT_FLOAT_EQ(changed, 10);
  changed = -1;
  slider->SetValue(10);
  EXPECT_FLOAT_EQ(changed, -1);  // no change, no event
  app->Frame();
  EXPECT_NEAR(fill->ScreenRect(nullptr).width, 300, 1e-3f);
  EXPECT_NEAR(fill->ScreenRect(nullptr).x, 120, 1e-3f);
}

TEST_F(UISceneFields, ABadRelayEntryIsAnErrorLine) {
  engine::Log::Capture cap;
  EXPECT_FALSE(Load("Bad", R"({"objects": [{"name": "X", "rect": {}, "components": [
    {"type": "PointerEventRelay", "entries": [{"eventType": "Tap"}]}]}]})"));
  EXPECT_TRUE(cap.Has(engine::LogLevel::Error, "entries"));
}

}  // namespace
