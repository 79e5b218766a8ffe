#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SoundSource;
class TypeInfo;
class UIButton;
class UICanvas;
class UIRect;
class UIScrollView;
class UIText;
}  // namespace engine

namespace game {

/// The home scene's manager: the level list (sixteen buttons to a page, pages swiped sideways
/// and snapped to the nearest one on release), the page indicator, the settings panel and the
/// background music. Set up from the scene layout under the canvas "HomeCanvas".
class HomeManager : public engine::Component {
 public:
  static void Describe(engine::TypeInfo& type);
  /// The live home manager while the home scene is loaded; absent otherwise.
  static engine::Ref<HomeManager> Instance;

  static constexpr int MaxLevelCountPerList = 16;
  /// Share of the remaining distance to the target page covered per second of glide.
  static constexpr float SnapSpeed = 12.0f;

  std::shared_ptr<engine::SoundClip> bgMusic;
  /// Template of one level button; carries a LevelButton.
  engine::Ref<engine::SceneObject> levelButton;
  /// Template of one page.
  engine::Ref<engine::SceneObject> levelList;

  engine::Ref<engine::UICanvas> homeCanvas;
  engine::Ref<engine::SceneObject> scrollViewContent;
  engine::Ref<engine::UIRect> scrollViewContentRect;
  engine::Ref<engine::UIScrollView> scrollRect;
  engine::Ref<engine::SceneObject> dot1;
  engine::Ref<engine::SceneObject> dot2;
  engine::Ref<engine::SceneObject> dot3;
  engine::Ref<engine::SceneObject> dot4;
  engine::Ref<engine::UIText> levelNumText;

 private:
  int pageCount = 0;
  int currentPage = 0;
  int targetPage = 0;
  bool isSnapping = false;
  bool wasPointerDown = false;

 public:
  engine::Ref<engine::UIButton> settingButton;
  engine::Ref<engine::SceneObject> settingPanel;
  engine::Ref<engine::UIText> settingName;
  engine::Ref<engine::UIText> soundName;
  engine::Ref<engine::UIText> shakeName;
  engine::Ref<engine::UIText> languageName;
  engine::Ref<engine::UIButton> closeSettingBtn;
  engine::Ref<engine::SceneObject> soundeOnBtn;
  engine::Ref<engine::SceneObject> soundeOffBtn;
  engine::Ref<engine::SceneObject> shakeOnBtn;
  engine::Ref<engine::SceneObject> shakeOffBtn;

 private:
  bool soundEnabled = false;
  bool shakeEnabled = false;

 public:
  engine::Ref<engine::SceneObject> chinaSelectBtn;
  engine::Ref<engine::SceneObject> chinaUnselectBtn;
  engine::Ref<engine::SceneObject> englishSelectBtn;
  engine::Ref<engine::SceneObject> englishUnselectBtn;

 private:
  std::string currentLanguage;
  int32_t loadedPassedLevelCount = 0;

 public:
  engine::Ref<engine::SoundSource> bgMusicAudioSource;

  /// The language row's button ("Language"/"Choice", showing the language in use) opens the list
  /// of languages ("Language"/"List", with every choice of the row, such as "Language"/"China"
  /// and "English", over it: a child with a "Select" and an "Unselect"); a choice, the list's
  /// close button or the back key closes it.
  engine::Ref<engine::SceneObject> languageRow;
  engine::Ref<engine::UIButton> languageChoiceBtn;
  engine::Ref<engine::UIText> languageChoiceText;
  engine::Ref<engine::SceneObject> languageList;
  engine::Ref<engine::UIButton> closeLanguageListBtn;
  /// The choice of each language besides Chinese and English, each a row of the list by the
  /// language's English name ("Language"/"Japanese" ...), as shown chosen and not chosen.
  struct LanguageChoice {
    std::string code;
    engine::Ref<engine::SceneObject> select, unselect;
  };
  std::vector<LanguageChoice> otherLanguageChoices;

  /// The back key: closes the open list of languages or settings panel (true), or leaves it to
  /// the caller to quit (false).
  bool HandleBackKey();
  /// Plays the music when sound and music are on, stops it otherwise.
  void RefreshBgMusicState();
  bool IsLanguageListOpen() const;
  /// A language's name in its own script, as the panel shows it.
  static std::string OwnName(const std::string& language);
  /// Builds the level list from scratch from the build's levels and the stored progress, then
  /// stands on the page of the next level to play (the lowest level not passed), or on the last
  /// page when every level is passed.
  void InitLevelList();
  /// Builds the list again only when the stored passed count has risen since the last build.
  void RefreshLevelListIfPassedLevelIncreased();

  int PageCount() const { return pageCount; }
  /// 0-based page the indicator shows.
  int CurrentPage() const { return currentPage; }
  /// 0-based page the list glides to.
  int TargetPage() const { return targetPage; }
  bool IsSnapping() const { return isSnapping; }
  bool SoundEnabled() const { return soundEnabled; }
  bool ShakeEnabled() const { return shakeEnabled; }
  const std::string& CurrentLanguage() const { return currentLanguage; }
  /// The passed count the list was last built with (clamped to the number of levels).
  int32_t LoadedPassedLevelCount() const { return loadedPassedLevelCount; }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnTeardown() override;

 private:
  engine::UICanvas* FindHomeCanvas() const;
  engine::SceneObject* Need(engine::SceneObject* parent, const std::string& name) const;
  engine::UIText* NeedText(engine::SceneObject* object) const;
  engine::UIButton* NeedButton(engine::SceneObject* object) const;
  void FindPageDots(engine::SceneObject* panel);
  void FindSettingObjects(engine::SceneObject* canvas, engine::SceneObject* panel);

  static int32_t GetMaxPassedLevel(const std::unordered_set<int32_t>& passedLevelList);
  void RefreshScrollContentSize();
  /// The 0-based page holding the lowest level not passed; the last page when all are passed.
  int PageOfNextLevel(const std::unordered_set<int32_t>& passedLevelList, int32_t levelCount) const;
  /// Stands on `page` at once (clamped to the pages there are), without a glide.
  void JumpToPage(int page);
  /// Tells the trace the page the list came to rest on (automation waits for it).
  void TracePage() const;
  void SnapToPage(int page);
  void UpdateCurrentPageByScrollPosition();
  int GetNearestPage() const;
  float GetNormalizedPosition(int page) const;
  static bool IsPointerDown();
  void RefreshPageState();
  void RefreshDots();
  static void SetDotActive(engine::SceneObject* dot, bool active);
  float GetPageWidth() const;

  void BindSettingButtons();
  void BindButton(engine::SceneObject* buttonObject, void (HomeManager::*action)(), const char* name);
  void PlayButtonClickFeedback();
  void InitSettingState();
  void RefreshSettingButtons();
  static void SetButtonActive(engine::SceneObject* buttonObject, bool active);
  void ChangeLanguage(const std::string& language);
  void RefreshLanguageState();
  static void RefreshAllLanguageTextsWithoutManager();
  void PlayBgMusic();
  void StopBgMusic();
  void ShowLanguageList(bool shown);

  void OnClickSetting();
  void OnClickCloseSetting();
  void OnClickSoundOn();
  void OnClickSoundOff();
  void OnClickShakeOn();
  void OnClickShakeOff();
  void OnClickChinaUnselect();
  void OnClickEnglishUnselect();
  void OnClickLanguageChoice();
  void OnClickLanguageUnselect(const std::string& language);
  void OnClickCloseLanguageList();
};

}  // namespace game
