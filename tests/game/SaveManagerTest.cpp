/*
 * Checks saved progress and settings together with the preference store below them, from first-run
 * defaults to damaged values. Tests work from both ends: some write through game::SaveManager and
 * inspect the raw keys, others plant raw values and read them back through it. The store is one
 * shared object; the fixture points it at a file in a temporary folder, and reopening that file
 * shows what really reached the disk. Loops over cases mostly clear the store first, so that one
 * round cannot feed the next. The fixture has the same name as the class under test, which is why
 * calls spell out game::.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DeviceLanguages.h"
#include "engine/prefs/Preferences.h"
#include "game/share/manager/SaveManager.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using Levels = std::unordered_set<int32_t>;

// The stored keys are the save format; a rename would lose every player's progress.
constexpr const char* CountKey = "PassedLevelCount";
// Holds the passed levels as numbers separated by commas, such as "1,2,3".
constexpr const char* ListKey = "PassedLevelList";

// One store for the whole process, so whatever a test leaves in it would be seen by the next.
engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// Each test has its own preference file in a temporary folder.
class SaveManager : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    // The file does not exist yet, so a test begins as a first run does.
    Prefs().Open(File());
  }
  // Moves the shared store off the file before the temporary folder is destroyed along with the
  // fixture.
  void TearDown() override { Prefs().OpenInMemory(); }
  std::string File() const { return _folder.File("prefs.json"); }
  /// As the game does at the next start.
  void Restart() { Prefs().Open(File()); }

 private:
  test::TempFolder _folder;
};

TEST_F(SaveManager, AFirstRunHasTheDefaults) {
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 0);
  EXPECT_TRUE(game::SaveManager::GetPassedLevelList().empty());
  EXPECT_TRUE(game::SaveManager::IsSoundEnabled());
  EXPECT_TRUE(game::SaveManager::IsShakeEnabled());
  EXPECT_EQ(game::SaveManager::GetLanguage(), "zh");
  EXPECT_FALSE(fs::exists(File())) << "reading writes nothing";
}

TEST_F(SaveManager, SavingAHigherLevelStoresTheCountAndTheListAndLogs) {
  // Starts at 2 so that the save has a gap to fill: levels 3 and 4 were never saved themselves but
  // must appear in the list.
  game::SaveManager::SetPassedLevelCount(2);
  // Capturing starts after the setup call, so the single line expected below belongs to the save.
  engine::Log::Capture capture;
  game::SaveManager::SavePassedLevelIfGreater(5);
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 5);
  EXPECT_EQ(Prefs().Text(ListKey), "1,2,3,4,5");
  EXPECT_EQ(game::SaveManager::GetPassedLevelList(), (Levels{1, 2, 3, 4, 5}));
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].text, "保存关卡5");
  // Nothing flushes the store explicitly before it is reopened, so the count survives only if the
  // save itself wrote the file.
  Restart();
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 5) << "written through at once";
}

TEST_F(SaveManager, SavingALevelThatIsNotHigherChangesNothing) {
  struct Case {
    const char* name;
    int stored;  // -1: a first run with nothing stored
    int level;
  };
  // A first run reads as 0, so saving level 0 is not an increase and must not even create the key.
  const Case cases[] = {{"lower", 5, 3}, {"equal", 5, 5}, {"zero on a first run", -1, 0}, {"negative", -1, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs().Clear();
    if (c.stored >= 0) game::SaveManager::SetPassedLevelCount(c.stored);
    std::string listBefore = Prefs().Text(ListKey, "<none>");
    bool hadCount = Prefs().Contains(CountKey);
    // Comparing flush counts also catches a write that would store the same values again.
    int64_t flushes = Prefs().FlushCount();
    engine::Log::Capture capture;

    game::SaveManager::SavePassedLevelIfGreater(c.level);

    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Prefs().Contains(CountKey), hadCount);
    EXPECT_EQ(Prefs().Text(ListKey, "<none>"), listBefore);
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), c.stored < 0 ? 0 : c.stored);
    EXPECT_EQ(Prefs().FlushCount(), flushes);
  }
}

TEST_F(SaveManager, ANegativeCountIsStoredAsZeroWithAnEmptyList) {
  game::SaveManager::SetPassedLevelCount(3);
  game::SaveManager::SetPassedLevelCount(-4);
  EXPECT_EQ(Prefs().Int(CountKey, 99), 0);
  EXPECT_EQ(Prefs().Text(ListKey, "<none>"), "");
  EXPECT_TRUE(game::SaveManager::GetPassedLevelList().empty());
}

TEST_F(SaveManager, TheListIsReadSensiblyWhenStoredWithGapsOrJunk) {
  struct Case {
    const char* stored;
    int count;
    Levels expected;
  };
  // Entries that are not positive numbers fitting 32 bits are dropped one by one: "3,abc,,5"
  // leaves 3 and 5, and "99999999999,2" leaves 2. Leading blanks and a plus sign are accepted. If
  // no entry is usable, the count takes over: "0,-2" with count 2 gives 1 and 2. If some are, the
  // count is ignored: "1,2,3" with count 1 stays three levels.
  const Case cases[] = {
      {"3,abc,,5", 0, {3, 5}}, {"0,-2", 2, {1, 2}},       {" 4", 0, {4}}, {"", 3, {1, 2, 3}}, {"1,2,3", 1, {1, 2, 3}},
      {"7, 8 ,x9", 0, {7, 8}}, {"99999999999,2", 0, {2}}, {",,,", 0, {}}, {"+6", 0, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.stored + "\"");
    Prefs().Clear();
    Prefs().SetInt(CountKey, c.count);
    Prefs().SetText(ListKey, c.stored);
    EXPECT_EQ(game::SaveManager::GetPassedLevelList(), c.expected);
  }
}

TEST_F(SaveManager, AHugeCountFromACorruptFileDoesNotHang) {
  // No game of ours has anywhere near this many levels; every real level reads as passed.
  for (int32_t count : {2000000000, INT32_MAX}) {
    SCOPED_TRACE(count);
    Prefs().Clear();
    Prefs().SetInt(CountKey, count);
    Levels levels = game::SaveManager::GetPassedLevelList();
    for (int32_t level = 1; level <= 10; ++level) EXPECT_EQ(levels.count(level), 1u) << level;
    // The set has to be capped; filling it up to the stored count would mean billions of entries.
    EXPECT_LE(levels.size(), 100000u);

    game::SaveManager::SetPassedLevelCount(count);
    // Only the list is limited. The count itself is kept in full.
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), count);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // without scanning a long text.
    EXPECT_EQ(Prefs().Text(ListKey).rfind("1,2,3,4,5,6,7,8,9,10,", 0), 0u);
  }
}

TEST_F(SaveManager, OnlyTheStoredOneMeansOn) {
  struct Case {
    int stored;  // -1000: nothing stored
    bool on;
  };
  for (Case c : {Case{-1000, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    Prefs().Clear();
    // The marker for "nothing stored" is -1000 because -1 is itself one of the stored values under
    // test. After Clear both keys are missing, and the default is on.
    if (c.stored != -1000) {
      Prefs().SetInt("SoundEnabled", c.stored);
      Prefs().SetInt("ShakeEnabled", c.stored);
    }
    EXPECT_EQ(game::SaveManager::IsSoundEnabled(), c.on);
    EXPECT_EQ(game::SaveManager::IsShakeEnabled(), c.on);
  }
  Prefs().Clear();
  Prefs().SetText("SoundEnabled", "1");  // a text is not the number one
  EXPECT_TRUE(game::SaveManager::IsSoundEnabled()) << "unreadable: the default";
}

TEST_F(SaveManager, TheLanguageIsOneOfTheTenCodesExactlyAsStoredElseChinese) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* language;
  };
  // A stored code has to match exactly. Other case ("zh-hant"), a trailing blank ("en "), an
  // underscore ("pt_BR") or an added region ("ja-JP") all lead to Chinese. Device languages in the
  // next test are matched more loosely.
  for (Case c : {Case{nullptr, "zh"}, Case{"en", "en"}, Case{"zh", "zh"}, Case{"EN", "zh"}, Case{"", "zh"},
                 Case{"en ", "zh"}, Case{"ja", "ja"}, Case{"ko", "ko"}, Case{"zh-Hant", "zh-Hant"}, Case{"es", "es"},
                 Case{"fr", "fr"}, Case{"de", "de"}, Case{"pt-BR", "pt-BR"}, Case{"ru", "ru"}, Case{"zh-hant", "zh"},
                 Case{"pt", "zh"}, Case{"pt_BR", "zh"}, Case{"ja-JP", "zh"}, Case{"eo", "zh"}}) {
    // A null pointer cannot be printed as text, so the case with nothing stored gets a label.
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    Prefs().Clear();
    if (c.stored) Prefs().SetText("Language", c.stored);
    EXPECT_EQ(game::SaveManager::GetLanguage(), c.language);
  }
}

TEST_F(SaveManager, UntilAChoiceIsStoredTheLanguageIsTheDevicesFirstOfTheTen) {
  struct Case {
    std::vector<std::string> device;  // most wanted first
    const char* language;
  };
  // The first device language with a match wins: in "eo", "de_AT", "en_US" the first has none, and
  // "de_AT" gives "de" without its region. For Chinese, the script Hant or the regions TW and HK
  // choose "zh-Hant", but a script that is spelled out outranks the region, so "zh-Hans-TW" stays
  // "zh". Portuguese of any listed region becomes "pt-BR". No match at all gives "zh".
  const Case cases[] = {
      {{}, "zh"},
      {{"ja_JP"}, "ja"},
      {{"eo", "de_AT", "en_US"}, "de"},
      {{"zh_TW"}, "zh-Hant"},
      {{"zh-Hant-HK"}, "zh-Hant"},
      {{"zh_HK"}, "zh-Hant"},
      {{"zh-Hans-TW"}, "zh"},
      {{"zh_SG"}, "zh"},
      {{"pt_PT"}, "pt-BR"},
      {{"ko-KR", "ja"}, "ko"},
      {{"eo", "tlh"}, "zh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.device));
    engine::DeviceLanguages::Set(c.device);
    // Removes the choice stored by the previous round, which would otherwise hide the device list.
    Prefs().Clear();
    EXPECT_EQ(game::SaveManager::GetLanguage(), c.language);
    // A choice, once stored, is what counts; a stored code that is none of the ten is Chinese.
    Prefs().SetText("Language", "ru");
    EXPECT_EQ(game::SaveManager::GetLanguage(), "ru");
    Prefs().SetText("Language", "EN");
    EXPECT_EQ(game::SaveManager::GetLanguage(), "zh");
  }
  // TearDown does not reset the device list, so it is emptied here to keep the last case from
  // reaching later tests.
  engine::DeviceLanguages::Set({});
}

TEST_F(SaveManager, ARestartKeepsEverything) {
  game::SaveManager::SavePassedLevelIfGreater(4);
  game::SaveManager::SetSoundEnabled(false);
  game::SaveManager::SetShakeEnabled(false);
  game::SaveManager::SetLanguage("en");

  Prefs().OpenInMemory();  // the process ends
  // The memory store knows nothing of the file, so a 0 here proves that the values after Restart
  // are read from disk.
  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 0);
  Restart();

  EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 4);
  EXPECT_EQ(game::SaveManager::GetPassedLevelList(), (Levels{1, 2, 3, 4}));
  EXPECT_EQ(Prefs().Text(ListKey), "1,2,3,4");
  EXPECT_FALSE(game::SaveManager::IsSoundEnabled());
  EXPECT_FALSE(game::SaveManager::IsShakeEnabled());
  EXPECT_EQ(game::SaveManager::GetLanguage(), "en");

  // The second round overwrites values that are already in the file. The shake setting is left
  // alone and must keep its earlier value.
  game::SaveManager::SetSoundEnabled(true);
  game::SaveManager::SetLanguage("zh");
  Restart();
  EXPECT_TRUE(game::SaveManager::IsSoundEnabled());
  EXPECT_FALSE(game::SaveManager::IsShakeEnabled());
  EXPECT_EQ(game::SaveManager::GetLanguage(), "zh");
}

// The settings a player may need to play at all, each under a key of its own beside the five.
struct NewSetting {
  const char* key;
  // Static member functions fit plain function pointers, so one test can run the same checks over
  // the whole table.
  bool (*read)();
  void (*write)(bool);
  // The value expected while the key is missing.
  bool byDefault;
};
// Every entry is stored as a number, TextSize included, where 1 stands for large text.
// Sound-related switches start on, the others off.
const NewSetting NewSettings[] = {
    {"MusicEnabled", &game::SaveManager::IsMusicEnabled, &game::SaveManager::SetMusicEnabled, true},
    {"EffectsEnabled", &game::SaveManager::IsEffectsEnabled, &game::SaveManager::SetEffectsEnabled, true},
    {"TextSize", &game::SaveManager::IsLargeText, &game::SaveManager::SetLargeText, false},
    {"ReduceMotion", &game::SaveManager::IsMotionReduced, &game::SaveManager::SetMotionReduced, false},
    {"HoldAssist", &game::SaveManager::IsHoldAssistEnabled, &game::SaveManager::SetHoldAssistEnabled, false},
};

TEST_F(SaveManager, EachNewSettingIsOnOnlyWhenStoredAsOneAndKeepsAcrossARestart) {
  for (const NewSetting& n : NewSettings) {
    SCOPED_TRACE(n.key);
    for (int stored : {-1000, 1, 0, 2, -1}) {
      Prefs().Clear();
      if (stored != -1000) Prefs().SetInt(n.key, stored);
      // The default applies only to a missing key. A stored 2 or -1 reads as off even for a
      // setting that is on by default.
      EXPECT_EQ(n.read(), stored == -1000 ? n.byDefault : stored == 1) << stored;
    }
    Prefs().Clear();
    // Writes the opposite of the default, so the value read after the restart cannot be the
    // default in disguise.
    n.write(!n.byDefault);
    // The fallback -7 is neither 0 nor 1, so a write that stored nothing would show.
    EXPECT_EQ(Prefs().Int(n.key, -7), n.byDefault ? 0 : 1);
    Prefs().OpenInMemory();  // the process ends
    Restart();
    EXPECT_EQ(n.read(), !n.byDefault) << "after a restart";
    n.write(n.byDefault);
    Restart();
    EXPECT_EQ(n.read(), n.byDefault);
  }
}

TEST_F(SaveManager, AFileFromBeforeTheNewSettingsReadsAsItDid) {
  struct Case {
    const char* name;
    int sound;
    bool music, effects;
  };
  for (const Case& c : {Case{"sound on", 1, true, true}, Case{"sound off", 0, false, false}}) {
    SCOPED_TRACE(c.name);
    // Takes the store off the file before the test replaces its contents by hand.
    Prefs().OpenInMemory();
    {
      std::FILE* f = std::fopen(File().c_str(), "w");
      ASSERT_TRUE(f);
      // Writes the stored format directly, with the five older keys and none of the newer ones.
      // The sound value is the one part that varies between the cases.
      std::fprintf(f,
                   "{\"values\": {\"Language\": {\"text\": \"en\"}, \"PassedLevelCount\": {\"int\": 3},"
                   " \"PassedLevelList\": {\"text\": \"1,2,3\"}, \"ShakeEnabled\": {\"int\": 1},"
                   " \"SoundEnabled\": {\"int\": %d}}, \"version\": 1}\n",
                   c.sound);
      std::fclose(f);
    }
    // Covers the reopening, so a complaint about the keys that are not there would be counted.
    engine::Log::Capture cap;
    Restart();
    EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
    EXPECT_EQ(game::SaveManager::IsSoundEnabled(), c.sound == 1);
    // Off meant every sound off; it still does, with the two new switches on as they come.
    EXPECT_EQ(game::SaveManager::PlaysMusic(), c.music);
    EXPECT_EQ(game::SaveManager::PlaysEffects(), c.effects);
    // The switches keep reading as on even in the case where nothing is heard, because the sound
    // setting silences them without changing them.
    EXPECT_TRUE(game::SaveManager::IsMusicEnabled());
    EXPECT_TRUE(game::SaveManager::IsEffectsEnabled());
    EXPECT_FALSE(game::SaveManager::IsLargeText());
    EXPECT_FALSE(game::SaveManager::IsMotionReduced());
    EXPECT_FALSE(game::SaveManager::IsHoldAssistEnabled());
    EXPECT_EQ(game::SaveManager::GetPassedLevelCount(), 3);
    EXPECT_EQ(game::SaveManager::GetLanguage(), "en");
  }
}

TEST_F(SaveManager, MusicAndEffectsAreHeardOnlyUnderTheSoundSwitch) {
  struct Case {
    bool sound, music, effects, playsMusic, playsEffects;
  };
  // A kind of sound plays when both the sound switch and its own switch are on. The rows turn off
  // one switch at a time, and the last shows that sound off silences both.
  for (const Case& c : {Case{true, true, true, true, true}, Case{true, false, true, false, true},
                        Case{true, true, false, true, false}, Case{false, true, true, false, false}}) {
    // All three switches are written in each round, so no clearing is needed in between.
    game::SaveManager::SetSoundEnabled(c.sound);
    game::SaveManager::SetMusicEnabled(c.music);
    game::SaveManager::SetEffectsEnabled(c.effects);
    EXPECT_EQ(game::SaveManager::PlaysMusic(), c.playsMusic) << c.sound << c.music << c.effects;
    EXPECT_EQ(game::SaveManager::PlaysEffects(), c.playsEffects) << c.sound << c.music << c.effects;
  }
}

}  // namespace
