/*
 * Runs the home screen: it finds the objects by name, builds pages of level buttons, snaps the
 * scroll view to whole pages and applies the settings switches. OnCreate resolves the references
 * that OnFirstFrame then binds and fills. The list building, the snapping in OnFrame and the page
 * indicator share pageCount, currentPage and targetPage, so a rebuild must renew the count before
 * it picks a page. Setting changes go into a field and the store, and the buttons are then redrawn
 * from the fields.
 */
#include "game/share/screens/HomeManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRichText.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "game/share/core/CallService.h"
#include "game/share/manager/AudioManager.h"
#include "game/share/manager/LanguageManager.h"
#include "game/share/manager/LanguageRegistry.h"
#include "game/share/manager/LoopSound.h"
#include "game/share/manager/SaveManager.h"
#include "game/share/manager/SceneLoader.h"
#include "game/share/ui/LevelButton.h"
#include "game/share/ui/TMPLanguageText.h"
#include "game/share/ui/UILanguageText.h"

namespace game {
using engine::Log;
using engine::SceneObject;

// Set in OnCreate and cleared in OnTeardown, so callers such as BackKey must expect null.
engine::Ref<HomeManager> HomeManager::Instance;

namespace {
// Positions this close to a page count as standing on it.
constexpr float SnapDoneDistance = 0.001f;

/// The face a language's own name is drawn with.
std::shared_ptr<engine::Font> NameFont(const std::string& code) {
  const std::string path = LanguageRegistry::NameFontOf(code);
  std::string error;
  std::shared_ptr<engine::Font> font = LanguageManager::KeptFont(path, error);
  if (!font) Log::Error("HomeManager cannot open the font " + path + ": " + error);
  return font;
}
}  // namespace

void HomeManager::Describe(engine::TypeInfo& type) {
  type.Field("bgMusic", &HomeManager::bgMusic)
      .Field("levelButton", &HomeManager::levelButton)
      .Field("levelList", &HomeManager::levelList)
      .Method("InitLevelList", &HomeManager::InitLevelList)
      .Method("RefreshLevelListIfPassedLevelIncreased", &HomeManager::RefreshLevelListIfPassedLevelIncreased);
}

// ---- set-up ----------------------------------------------------------------------------------

void HomeManager::OnCreate() {
  Instance = this;

  bgMusicAudioSource = LoopSound::AddSource(Owner(), bgMusic);

  // The canvas, Panel, Scroll View and Content are required: if one is missing, the component
  // disables itself. Gaps among the objects looked up by the two Find calls at the end leave null
  // references, which the later code checks before use.
  engine::UICanvas* canvas = FindHomeCanvas();
  if (!canvas) {
    Log::Error("HomeManager cannot find HomeCanvas in current scene.");
    SetEnabled(false);
    return;
  }
  homeCanvas = canvas;
  SceneObject* canvasObject = canvas->Owner();
  SceneObject* panel = canvasObject->FindChild("Panel");
  if (!panel) {
    Log::Error("HomeManager cannot find Panel under HomeCanvas.");
    SetEnabled(false);
    return;
  }
  SceneObject* scrollView = panel->FindChild("Scroll View");
  if (!scrollView) {
    Log::Error("HomeManager cannot find Scroll View under Panel.");
    SetEnabled(false);
    return;
  }
  scrollRect = scrollView->Get<engine::UIScrollView>();
  SceneObject* viewport = scrollView->FindChild("Viewport");
  SceneObject* content = viewport ? viewport->FindChild("Content") : nullptr;
  if (!content) {
    Log::Error("HomeManager cannot find Viewport/Content under Scroll View.");
    SetEnabled(false);
    return;
  }
  scrollViewContent = content;
  scrollViewContentRect = content->Get<engine::UIRect>();

  FindPageDots(panel);
  FindSettingObjects(canvasObject, panel);
}

engine::UICanvas* HomeManager::FindHomeCanvas() const {
  engine::Scene* scene = Owner()->GetScene();
  if (!scene) return nullptr;
  // Only the home scene's own canvases count: a level loading beside it has canvases too.
  for (SceneObject* root : scene->Roots()) {
    // One canvas is taken from each root's tree, so HomeCanvas has to be the one GetInTree returns
    // for its root.
    auto* canvas = root->GetInTree<engine::UICanvas>(true);
    if (canvas && canvas->Owner()->Name() == "HomeCanvas") return canvas;
  }
  return nullptr;
}

// Null passes straight through, so lookups can be nested: a missing PageDots gives one error line,
// not one more for each dot and the number text below it.
SceneObject* HomeManager::Need(SceneObject* parent, const std::string& name) const {
  if (!parent) return nullptr;  // the missing parent was reported already
  SceneObject* child = parent->FindChild(name);
  if (!child) Log::Error("HomeManager cannot find " + name + " under " + parent->Name() + ".");
  return child;
}

engine::UIText* HomeManager::NeedText(SceneObject* object) const {
  if (!object) return nullptr;
  engine::UIText* text = nullptr;
  // The components are walked by hand because a UIRichText can also pass the cast to UIText and
  // must be turned down. A text already marked for destruction is passed over too.
  for (int i = 0; i < object->ComponentCount() && !text; ++i) {
    auto* candidate = dynamic_cast<engine::UIText*>(object->ComponentAt(i));
    if (candidate && !candidate->IsDestroyRequested() && !dynamic_cast<engine::UIRichText*>(candidate))
      text = candidate;  // plain texts only
  }
  if (!text) Log::Error("HomeManager cannot find a text on " + object->Path() + ".");
  return text;
}

engine::UIButton* HomeManager::NeedButton(SceneObject* object) const {
  if (!object) return nullptr;
  auto* button = object->Get<engine::UIButton>();
  if (!button) Log::Error("HomeManager cannot find a UI button on " + object->Path() + ".");
  return button;
}

void HomeManager::FindPageDots(SceneObject* panel) {
  SceneObject* pageDots = Need(panel, "PageDots");
  dot1 = Need(pageDots, "Dot1");
  dot2 = Need(pageDots, "Dot2");
  dot3 = Need(pageDots, "Dot3");
  dot4 = Need(pageDots, "Dot4");
  levelNumText = NeedText(Need(Need(pageDots, "NumText"), "Text"));
}

void HomeManager::FindSettingObjects(SceneObject* canvas, SceneObject* panel) {
  settingButton = NeedButton(Need(panel, "SettingButton"));
  settingPanel = Need(canvas, "SettingPanel");
  SceneObject* bg = Need(settingPanel.Get(), "BgImage");
  closeSettingBtn = NeedButton(Need(bg, "CloseButton"));
  settingName = NeedText(Need(bg, "Text"));

  SceneObject* sound = Need(bg, "Sound");
  soundName = NeedText(Need(sound, "Name"));
  soundeOnBtn = Need(sound, "OnBtn");
  soundeOffBtn = Need(sound, "OffBtn");

  SceneObject* shake = Need(bg, "Shake");
  shakeName = NeedText(Need(shake, "Name"));
  shakeOnBtn = Need(shake, "OnBtn");
  shakeOffBtn = Need(shake, "OffBtn");

  SceneObject* language = Need(bg, "Language");
  languageName = NeedText(Need(language, "Name"));
  SceneObject* china = Need(language, "China");
  SceneObject* english = Need(language, "English");
  languageChoiceBtn = NeedButton(Need(language, "Choice"));
  languageChoiceText = NeedText(Need(Need(language, "Choice"), "Text"));
  languageList = Need(language, "List");
  closeLanguageListBtn = NeedButton(Need(Need(languageList.Get(), "Card"), "CloseButton"));
  // Kept so that ShowLanguageList can walk its children and show or hide the language choices.
  languageRow = language;
  chinaSelectBtn = Need(china, "Select");
  chinaUnselectBtn = Need(china, "Unselect");
  englishSelectBtn = Need(english, "Select");
  englishUnselectBtn = Need(english, "Unselect");
  // The other eight languages' rows, where the scene has them.
  otherLanguageChoices.clear();
  for (const LanguageRegistry::Language& other : LanguageRegistry::All()) {
    // Chinese and English have fields of their own above. The other rows are looked up without
    // Need, so an absent one logs nothing, and an empty list later tells RefreshLanguageState that
    // only those two are offered.
    if (other.code == std::string(LanguageManager::ChineseLanguage) ||
        other.code == std::string(LanguageManager::EnglishLanguage))
      continue;
    if (SceneObject* row = language ? language->FindChild(other.choiceName) : nullptr)
      otherLanguageChoices.push_back({other.code, row->FindChild("Select"), row->FindChild("Unselect")});
  }

  // The switches that take taps; the two Select objects only show the choice.
  for (SceneObject* o : {soundeOnBtn.Get(), soundeOffBtn.Get(), shakeOnBtn.Get(), shakeOffBtn.Get(),
                         chinaUnselectBtn.Get(), englishUnselectBtn.Get()})
    NeedButton(o);
}

void HomeManager::OnFirstFrame() {
  BindSettingButtons();
  if (settingPanel) settingPanel->SetShown(false);
  ShowLanguageList(false);
  InitLevelList();
  InitSettingState();
  PlayBgMusic();
}

void HomeManager::OnTeardown() {
  // A new scene loads beside the old one, so another HomeManager may have taken Instance by now;
  // clearing it without this test would drop that one.
  if (Instance == this) Instance = nullptr;
}

// ---- the level list --------------------------------------------------------------------------

int32_t HomeManager::GetMaxPassedLevel(const std::unordered_set<int32_t>& passedLevelList) {
  int32_t best = 0;
  for (int32_t level : passedLevelList) best = std::max(best, level);
  return best;
}

void HomeManager::InitLevelList() {
  const int32_t levelCount = SceneLoader::GetMaxLevelInBuildSettings();
  const std::unordered_set<int32_t> passed = SaveManager::GetPassedLevelList();
  // The progress is the larger of the stored count and the highest passed level, capped at the
  // levels in the build. A stored count of 3 with levels 1 to 4 passed gives 4, and a negative
  // stored count is treated as 0.
  int32_t count = std::max<int32_t>(SaveManager::GetPassedLevelCount(), 0);
  count = std::max(count, GetMaxPassedLevel(passed));
  count = std::min(count, levelCount);
  loadedPassedLevelCount = count;
  Log::Info("已通关数");
  Log::Info(std::to_string(count));

  SceneObject* content = scrollViewContent.Get();
  if (content) {
    // Detached first so that the page count drops now; destruction waits for the frame's end.
    for (int i = content->ChildCount() - 1; i >= 0; --i) {
      // Counting down keeps the remaining indexes valid while each detached page leaves the child
      // list.
      SceneObject* page = content->Child(i);
      page->SetParent(nullptr, false);
      SceneObject::Destroy(page);
    }
    for (int32_t level = 1; level <= levelCount; ++level) {
      // Opens a new page at the first level of each group. If a page held 12 levels, that would be
      // at levels 1, 13 and 25.
      if ((level - 1) % MaxLevelCountPerList == 0 && levelList) SceneObject::Copy(*levelList, content);
      // Without a button to copy, or a page to put it on because levelList is unset, the level is
      // skipped and nothing is logged.
      if (!levelButton || content->ChildCount() == 0) continue;
      SceneObject* page = content->Child(content->ChildCount() - 1);
      SceneObject* copy = SceneObject::Copy(*levelButton, page);
      if (auto* button = copy->Get<LevelButton>()) {
        bool isPassed = passed.count(level) > 0;
        // Besides the passed levels, the one right after the progress count is open: with a count
        // of 4 that is level 5. When the count equals levelCount, no button matches count + 1.
        bool unlocked = isPassed || level == count + 1;
        button->InitLevelButton(level, isPassed, unlocked);
      }
    }
  }
  // This has to come before the jump: it renews pageCount, which both PageOfNextLevel and
  // JumpToPage use as their limit.
  RefreshScrollContentSize();
  JumpToPage(PageOfNextLevel(passed, levelCount));
}

// Rebuilds only when progress has passed what the last build used, for instance 5 against 4.
// Otherwise the list keeps its pages and scroll position.
void HomeManager::RefreshLevelListIfPassedLevelIncreased() {
  int32_t count = std::max<int32_t>(SaveManager::GetPassedLevelCount(), 0);
  int32_t maxPassed = GetMaxPassedLevel(SaveManager::GetPassedLevelList());
  // Not lowered to the number of levels: a count above it rebuilds every time, as intended.
  if (loadedPassedLevelCount < std::max(count, maxPassed)) InitLevelList();
}

void HomeManager::RefreshScrollContentSize() {
  pageCount = scrollViewContent ? scrollViewContent->ChildCount() : 0;
  engine::UIRect* rect = scrollViewContentRect.Get();
  // With no pages the rectangle keeps its old width, but pageCount is already 0, and that stops
  // the paging in OnFrame.
  if (!rect || pageCount == 0) return;
  const float width = GetPageWidth();
  // Pinned to the left edge and stretched over the parent's height, so only the width is given:
  // three pages of 1080 make 3240.
  rect->anchorLow = {0, 0};
  rect->anchorHigh = {0, 1};
  rect->pivot = {0, 1};
  rect->SetOffset({0, 0});
  rect->extraSize = {width * static_cast<float>(pageCount), 0};
  // Sizes and positions must hold within this frame: the scroll position is set right after.
  engine::UIRect::LayoutNow(rect);
  engine::UICanvas::LayoutAll();
}

// Prefers the viewport's measured width. While that is missing or not above zero, the page
// template's own extraSize stands in, and without a template the result is 0.
float HomeManager::GetPageWidth() const {
  SceneObject* viewport = scrollViewContent ? scrollViewContent->Parent() : nullptr;
  if (auto* rect = viewport ? viewport->Get<engine::UIRect>() : nullptr)
    if (rect->Width() > 0) return rect->Width();
  if (auto* rect = levelList ? levelList->Get<engine::UIRect>() : nullptr) return rect->extraSize.x;
  return 0;
}

// ---- paging ----------------------------------------------------------------------------------

float HomeManager::GetNormalizedPosition(int page) const {
  // Page 2 of 5 sits at 2 / 4 = 0.5. A single page has nowhere to scroll, and returning early also
  // avoids a division by zero.
  if (pageCount < 2) return 0;
  return std::clamp(static_cast<float>(page) / static_cast<float>(pageCount - 1), 0.0f, 1.0f);
}

int HomeManager::GetNearestPage() const {
  if (!scrollRect || pageCount < 2) return 0;
  const double x = static_cast<double>(scrollRect->ScrollFraction()) * (pageCount - 1);
  double whole = std::floor(x);
  const double rest = x - whole;
  // An exact half goes to the even neighbour, so a release midway has one fixed answer.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  return std::clamp(static_cast<int>(whole), 0, pageCount - 1);
}

// Only sets the goal; OnFrame moves the content there. The inner max keeps the upper limit at 0
// when there are no pages, because std::clamp needs a low bound that is not above the high one.
void HomeManager::SnapToPage(int page) {
  isSnapping = true;
  targetPage = std::clamp(page, 0, std::max(pageCount - 1, 0));
}

// Looks for the first level that is not passed and returns its page, counted from 0. With levels 1
// to 13 passed and 12 to a page, next is 14 and 13 / 12 gives page 1. With all levels passed it is
// the last page.
int HomeManager::PageOfNextLevel(const std::unordered_set<int32_t>& passedLevelList, int32_t levelCount) const {
  int32_t next = 1;
  while (next <= levelCount && passedLevelList.count(next) > 0) ++next;
  if (next > levelCount) return std::max(pageCount - 1, 0);
  return std::min((next - 1) / MaxLevelCountPerList, std::max(pageCount - 1, 0));
}

// Moves at once, without easing. The snap is cancelled and the velocity cleared so that no earlier
// movement carries on from the new position. The indicator is redrawn even if the page number is
// unchanged, since a rebuild may have changed pageCount.
void HomeManager::JumpToPage(int page) {
  isSnapping = false;
  currentPage = targetPage = std::clamp(page, 0, std::max(pageCount - 1, 0));
  if (scrollRect) {
    scrollRect->SetScrollFraction(GetNormalizedPosition(currentPage));
    scrollRect->SetVelocity({0, 0});
  }
  RefreshPageState();
  TracePage();
}

void HomeManager::UpdateCurrentPageByScrollPosition() {
  int nearest = GetNearestPage();
  // Runs on each frame of a drag or snap, so the number and dots are touched only when the nearest
  // page changes.
  if (nearest == currentPage) return;
  currentPage = nearest;
  RefreshPageState();
}

bool HomeManager::IsPointerDown() { return engine::Input::ButtonHeld(0) || !engine::Input::Touches().empty(); }

void HomeManager::OnFrame() {
  if (pageCount < 2 || !scrollRect) return;
  if (IsPointerDown()) {
    // The scroll view moves the content itself while the player drags.
    isSnapping = false;
    UpdateCurrentPageByScrollPosition();
    wasPointerDown = true;
  } else if (wasPointerDown) {
    // First frame after the release: the target is chosen once here, and clearing wasPointerDown
    // keeps it fixed while the snap runs.
    SnapToPage(GetNearestPage());
    wasPointerDown = false;
  }
  if (!isSnapping) return;
  const float target = GetNormalizedPosition(targetPage);
  // Each frame covers a share of the remaining distance. If SnapSpeed were 10, a frame of 0.02 s
  // would give 0.2, and a gap of 0.5 would shrink to 0.4. The upper limit of 1 keeps a long frame
  // from overshooting the page.
  const float k = std::clamp(engine::Time::FrameTime() * SnapSpeed, 0.0f, 1.0f);
  float x = scrollRect->ScrollFraction();
  x += (target - x) * k;
  scrollRect->SetVelocity({0, 0});  // its own glide would carry the content past the page
  const bool arrived = std::fabs(x - target) <= SnapDoneDistance;
  // Easing by shares only creeps closer to the target, so the last 0.001 is jumped and the snap
  // ends.
  if (arrived) {
    x = target;
    isSnapping = false;
  }
  scrollRect->SetScrollFraction(x);
  UpdateCurrentPageByScrollPosition();
  // Traced on arrival only, so a finished snap gives one event and not one per frame.
  if (arrived) TracePage();
}

void HomeManager::TracePage() const {
  engine::Trace::Emit(
      "home_page", {{"page", static_cast<long long>(currentPage + 1)}, {"pages", static_cast<long long>(pageCount)}});
}

// ---- page indicator --------------------------------------------------------------------------

void HomeManager::RefreshPageState() {
  if (levelNumText) levelNumText->SetText(std::to_string(currentPage + 1));
  RefreshDots();
}

void HomeManager::SetDotActive(SceneObject* dot, bool active) {
  if (dot) dot->SetShown(active);
}

void HomeManager::RefreshDots() {
  for (SceneObject* dot : {dot1.Get(), dot2.Get(), dot3.Get(), dot4.Get()}) SetDotActive(dot, false);
  // The dots tell only whether pages lie before (1, 2) or after (3, 4) the current one.
  if (pageCount < 2) return;
  // With two pages a single dot is lit: Dot3 on the first page, Dot2 on the second.
  if (pageCount == 2) {
    SetDotActive(currentPage == 0 ? dot3.Get() : dot2.Get(), true);
    return;
  }
  // With three pages or more, the first lights dots 3 and 4, a middle one dots 2 and 3, and the
  // last dots 1 and 2.
  const bool first = currentPage == 0;
  const bool last = currentPage == pageCount - 1;
  SetDotActive(dot1.Get(), last);
  SetDotActive(dot2.Get(), !first);
  SetDotActive(dot3.Get(), !last);
  SetDotActive(dot4.Get(), first);
}

// ---- settings --------------------------------------------------------------------------------

void HomeManager::BindSettingButtons() {
  // Added handlers are removed before each Add, here and below, so that binding a second time does
  // not make one tap run its handler twice.
  if (settingButton) {
    settingButton->onTap.RemoveAdded();
    settingButton->onTap.Add([this] { OnClickSetting(); }, this, "OnClickSetting");
  }
  if (closeSettingBtn) {
    closeSettingBtn->onTap.RemoveAdded();
    closeSettingBtn->onTap.Add([this] { OnClickCloseSetting(); }, this, "OnClickCloseSetting");
  }
  BindButton(soundeOnBtn.Get(), &HomeManager::OnClickSoundOn, "OnClickSoundOn");
  BindButton(soundeOffBtn.Get(), &HomeManager::OnClickSoundOff, "OnClickSoundOff");
  BindButton(shakeOnBtn.Get(), &HomeManager::OnClickShakeOn, "OnClickShakeOn");
  BindButton(shakeOffBtn.Get(), &HomeManager::OnClickShakeOff, "OnClickShakeOff");
  BindButton(chinaUnselectBtn.Get(), &HomeManager::OnClickChinaUnselect, "OnClickChinaUnselect");
  BindButton(englishUnselectBtn.Get(), &HomeManager::OnClickEnglishUnselect, "OnClickEnglishUnselect");
  for (const LanguageChoice& choice : otherLanguageChoices) {
    auto* button = choice.unselect ? choice.unselect->Get<engine::UIButton>() : nullptr;
    if (!button) continue;
    button->onTap.RemoveAdded();
    // The code is captured by value, so the handler does not refer to an element of
    // otherLanguageChoices, which a refill would replace.
    button->onTap.Add([this, code = choice.code] { OnClickLanguageUnselect(code); }, this, "OnClickLanguageUnselect");
  }
  for (auto [button, action, name] :
       {std::tuple{languageChoiceBtn.Get(), &HomeManager::OnClickLanguageChoice, "OnClickLanguageChoice"},
        std::tuple{closeLanguageListBtn.Get(), &HomeManager::OnClickCloseLanguageList, "OnClickCloseLanguageList"}})
    if (button) BindButton(button->Owner(), action, name);
}

// A missing object or button is passed over quietly, because the lookup in OnCreate has already
// logged it.
void HomeManager::BindButton(SceneObject* buttonObject, void (HomeManager::*action)(), const char* name) {
  auto* button = buttonObject ? buttonObject->Get<engine::UIButton>() : nullptr;
  if (!button) return;
  button->onTap.RemoveAdded();
  button->onTap.Add([this, action] { (this->*action)(); }, this, name);
}

void HomeManager::PlayButtonClickFeedback() { CallService(AudioManager::Instance, &AudioManager::PlayUIClick); }

// Copies the stored values into the fields that the refresh methods read. The click handlers must
// likewise set the field before they refresh.
void HomeManager::InitSettingState() {
  soundEnabled = SaveManager::IsSoundEnabled();
  shakeEnabled = SaveManager::IsShakeEnabled();
  currentLanguage = SaveManager::GetLanguage();
  RefreshSettingButtons();
  RefreshLanguageState();
}

// Both buttons of a pair follow one flag, so one shows while the other is hidden. The visible one
// tells the present state, and tapping it switches to the opposite.
void HomeManager::RefreshSettingButtons() {
  SetButtonActive(soundeOnBtn.Get(), soundEnabled);
  SetButtonActive(soundeOffBtn.Get(), !soundEnabled);
  SetButtonActive(shakeOnBtn.Get(), shakeEnabled);
  SetButtonActive(shakeOffBtn.Get(), !shakeEnabled);
}

void HomeManager::SetButtonActive(SceneObject* buttonObject, bool active) {
  if (buttonObject) buttonObject->SetShown(active);
}

void HomeManager::ChangeLanguage(const std::string& language) {
  // Set first, because RefreshLanguageState reads this field. If the call to the language manager
  // does not go through, the choice is written straight to the store.
  currentLanguage = language;
  if (!CallService(LanguageManager::Instance, &LanguageManager::SetLanguage, language))
    SaveManager::SetLanguage(language);
  RefreshLanguageState();
}

void HomeManager::RefreshLanguageState() {
  const bool zh = currentLanguage == LanguageManager::ChineseLanguage;
  SetButtonActive(chinaSelectBtn.Get(), zh);
  SetButtonActive(chinaUnselectBtn.Get(), !zh);
  // With the other languages beside them, English is chosen only when it is English.
  const bool en = currentLanguage == LanguageManager::EnglishLanguage || otherLanguageChoices.empty();
  // In a scene with only the two languages, each language other than Chinese marks English, so one
  // of the two always shows as chosen.
  SetButtonActive(englishSelectBtn.Get(), !zh && en);
  SetButtonActive(englishUnselectBtn.Get(), zh || !en);
  for (const LanguageChoice& choice : otherLanguageChoices) {
    SetButtonActive(choice.select.Get(), currentLanguage == choice.code);
    SetButtonActive(choice.unselect.Get(), currentLanguage != choice.code);
  }
  if (languageChoiceText) {
    // OwnName also passes the language through Known, so the name and its font belong to the same
    // registry entry.
    languageChoiceText->SetText(OwnName(currentLanguage));
    languageChoiceText->font = NameFont(LanguageRegistry::Known(currentLanguage));
  }
  if (!CallService(LanguageManager::Instance, &LanguageManager::RefreshAllTexts))
    RefreshAllLanguageTextsWithoutManager();
}

void HomeManager::RefreshAllLanguageTextsWithoutManager() {
  auto& scenes = engine::SceneManager::Get();
  // Hidden texts too, so that a panel opened later already speaks the new language.
  for (UILanguageText* text : scenes.FindAll<UILanguageText>(true)) text->RefreshLanguage();
  for (TMPLanguageText* text : scenes.FindAll<TMPLanguageText>(true)) text->RefreshLanguage();
}

// ---- background music ------------------------------------------------------------------------

void HomeManager::PlayBgMusic() { LoopSound::PlayMusic(bgMusicAudioSource.Get(), bgMusic); }

void HomeManager::StopBgMusic() { LoopSound::Stop(bgMusicAudioSource.Get()); }

void HomeManager::RefreshBgMusicState() {
  // Music needs both settings: turning sound on does not start it while music itself is off.
  if (soundEnabled && SaveManager::IsMusicEnabled())
    PlayBgMusic();
  else
    StopBgMusic();
}

// ---- click handlers: feedback first, so the tap that turns sound off still clicks ------------

void HomeManager::OnClickSetting() {
  PlayButtonClickFeedback();
  if (settingPanel) settingPanel->SetShown(true);
}

void HomeManager::OnClickCloseSetting() {
  PlayButtonClickFeedback();
  if (settingPanel) settingPanel->SetShown(false);
}

// Named after the button tapped, not the result: OnBtn is on show while sound is on, so tapping it
// turns sound off. The field is changed before the two refresh calls because both read it. The
// three handlers below are named the same way.
void HomeManager::OnClickSoundOn() {
  PlayButtonClickFeedback();
  soundEnabled = false;
  SaveManager::SetSoundEnabled(false);
  RefreshSettingButtons();
  RefreshBgMusicState();
}

void HomeManager::OnClickSoundOff() {
  PlayButtonClickFeedback();
  soundEnabled = true;
  SaveManager::SetSoundEnabled(true);
  RefreshSettingButtons();
  RefreshBgMusicState();
}

// Nothing has to be stopped here as with the music: VibrationManager asks the store before each
// vibration.
void HomeManager::OnClickShakeOn() {
  PlayButtonClickFeedback();
  shakeEnabled = false;
  SaveManager::SetShakeEnabled(false);
  RefreshSettingButtons();
}

void HomeManager::OnClickShakeOff() {
  PlayButtonClickFeedback();
  shakeEnabled = true;
  SaveManager::SetShakeEnabled(true);
  RefreshSettingButtons();
}

// Unselect is the side a row shows while its language is not chosen. A tap on it applies the
// language and closes the list in one go.
void HomeManager::OnClickChinaUnselect() {
  PlayButtonClickFeedback();
  ChangeLanguage(LanguageManager::ChineseLanguage);
  ShowLanguageList(false);
}

void HomeManager::OnClickEnglishUnselect() {
  PlayButtonClickFeedback();
  ChangeLanguage(LanguageManager::EnglishLanguage);
  ShowLanguageList(false);
}

void HomeManager::OnClickLanguageUnselect(const std::string& language) {
  PlayButtonClickFeedback();
  ChangeLanguage(language);
  ShowLanguageList(false);
}

void HomeManager::OnClickLanguageChoice() {
  PlayButtonClickFeedback();
  ShowLanguageList(true);
}

void HomeManager::OnClickCloseLanguageList() {
  PlayButtonClickFeedback();
  ShowLanguageList(false);
}

// Besides the list itself, this switches the children of the Language row that have both a Select
// and an Unselect child, such as China and English. Other children are left as they are.
void HomeManager::ShowLanguageList(bool shown) {
  if (languageList) languageList->SetShown(shown);
  SceneObject* row = languageRow.Get();
  for (int i = 0; row && i < row->ChildCount(); ++i) {
    SceneObject* choice = row->Child(i);
    if (choice->FindChild("Select") && choice->FindChild("Unselect")) choice->SetShown(shown);
  }
}

// Closing the settings panel does not reset the list's own flag, so the test covers the parents
// too: a list inside a hidden panel is not open.
bool HomeManager::IsLanguageListOpen() const { return languageList && languageList->IsShownInTree(); }

std::string HomeManager::OwnName(const std::string& language) {
  return LanguageRegistry::OwnNameOf(LanguageRegistry::Known(language));
}

// Closes one layer per press, using the buttons' own handlers so that the click feedback plays.
// With both open, the first press closes the language list, the second closes the settings, and
// the third returns false, on which BackKey quits.
bool HomeManager::HandleBackKey() {
  if (IsLanguageListOpen()) {
    OnClickCloseLanguageList();
    return true;
  }
  if (!settingPanel || !settingPanel->IsShown()) return false;
  OnClickCloseSetting();
  return true;
}

}  // namespace game
